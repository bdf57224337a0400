#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The command that runs a program built for another CPU, word by word; empty
// for a native build.
#if defined(PROGRAM_EMULATOR)
constexpr const char* program_emulator[] = {PROGRAM_EMULATOR};
#else
constexpr std::array<const char*, 0> program_emulator{};
#endif

void make_pipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
}

void close_fd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// Waits up to `limit` for data on the open output pipes and appends what is
// read; a pipe at end of file is closed. Returns false once both are closed.
bool pump(RunningProgram& program, std::chrono::milliseconds limit) {
  pollfd fds[2] = {{program.output, POLLIN, 0}, {program.errors, POLLIN, 0}};
  if (program.output < 0 && program.errors < 0) {
    return false;
  }
  const int ready = poll(fds, 2, static_cast<int>(limit.count()));
  if (ready < 0 && errno != EINTR) {
    throw std::runtime_error("poll failed");
  }
  int* ends[2] = {&program.output, &program.errors};
  std::string* sinks[2] = {&program.out, &program.err};
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
      continue;
    }
    char buffer[65536];
    const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
    if (got > 0) {
      sinks[i]->append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      close_fd(*ends[i]);
    }
  }
  return program.output >= 0 || program.errors >= 0;
}

template <typename Done>
bool pump_until(RunningProgram& program, std::chrono::milliseconds limit, Done done) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !pump(program, left)) {
      return done();
    }
  }
  return true;
}

}  // namespace

RunningProgram start_program(const std::string& path, const Launch& launch) {
  // A child that ends before it reads its input must not kill the test.
  signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  int err[2];
  make_pipe(in);
  make_pipe(out);
  make_pipe(err);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  switch (launch.output) {
    case Output::pipe:
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      break;
    case Output::full_device:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case Output::closed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

  // The test ignores SIGPIPE, and an ignored signal is inherited: give the
  // child the default action back unless it is to ignore it too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (!launch.ignore_sigpipe) {
    sigaddset(&defaults, SIGPIPE);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  // A foreign program runs as the emulator's first argument.
  std::vector<char*> argv;
  for (const char* word : program_emulator) {
    argv.push_back(const_cast<char*>(word));
  }
  argv.push_back(const_cast<char*>(path.c_str()));
  argv.push_back(nullptr);
  RunningProgram program;
  const int failed =
      posix_spawnp(&program.pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  program.input = in[1];
  program.output = out[0];
  program.errors = err[0];
  if (failed != 0) {
    close_fd(program.input);
    close_fd(program.output);
    close_fd(program.errors);
    throw std::runtime_error("cannot start " + path);
  }
  return program;
}

bool read_output_bytes(RunningProgram& program, std::size_t bytes,
                       std::chrono::milliseconds limit) {
  return pump_until(program, limit, [&] { return program.out.size() >= bytes; });
}

bool read_output_until(RunningProgram& program, std::string_view text,
                       std::chrono::milliseconds limit) {
  return pump_until(program, limit, [&] { return program.out.find(text) != std::string::npos; });
}

bool still_running_after(RunningProgram& program, std::chrono::milliseconds period) {
  pump_until(program, period, [] { return false; });
  int status = 0;
  return waitpid(program.pid, &status, WNOHANG) == 0;
}

void send_input(RunningProgram& program, std::string_view text) {
  // A child that has already ended leaves the rest unread: stop there.
  while (program.input >= 0 && !text.empty()) {
    const ssize_t sent = write(program.input, text.data(), text.size());
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent <= 0) {
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void close_input(RunningProgram& program) {
  close_fd(program.input);
}

void close_output(RunningProgram& program) {
  close_fd(program.output);
}

FinishedProgram finish_program(RunningProgram& program, std::chrono::milliseconds limit) {
  FinishedProgram result;
  const auto deadline = Clock::now() + limit;
  int status = 0;
  pid_t reaped = 0;
  while (true) {
    reaped = waitpid(program.pid, &status, WNOHANG);
    if (reaped != 0) {
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      kill(program.pid, SIGKILL);
      waitpid(program.pid, &status, 0);
      break;
    }
    // Keep the pipes drained so that the child never blocks on a full one;
    // once both are closed, wait in small steps for the exit.
    if (!pump(program, std::min(left, std::chrono::milliseconds(20)))) {
      usleep(1000);
    }
  }
  if (reaped > 0) {
    result.ended = true;
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  while (pump(program, 1000ms)) {
  }
  close_input(program);
  result.out = std::move(program.out);
  result.err = std::move(program.err);
  return result;
}

FinishedProgram run_program(const std::string& path, std::string_view input,
                            std::chrono::milliseconds limit) {
  RunningProgram program = start_program(path);
  send_input(program, input);
  close_input(program);
  return finish_program(program, limit);
}

std::string program_path(std::string_view name) {
  return std::string(PROGRAM_DIR) + "/" + std::string(name);
}
