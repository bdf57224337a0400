// capture_stdout: standard output sent to a temporary file while the body
// runs, then read back, so that the routines' tests see what print wrote,
// with the same C stream the programs use.
#include "capture.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

std::string capture_stdout(const std::function<void()>& body) {
  std::FILE* sink = std::tmpfile();
  if (sink == nullptr) {
    throw std::runtime_error("tmpfile failed");
  }
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(fileno(sink), STDOUT_FILENO);
  body();
  // Flushed before the descriptor is restored, or text still buffered would reach the real output.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);

  std::string text;
  std::rewind(sink);
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, sink)) > 0) {
    text.append(buffer, got);
  }
  std::fclose(sink);
  return text;
}
