// child_process.h's programs run as children: posix_spawn with pipes for the
// three standard streams, poll to read them as the program writes, the
// environment and stack limit the test asks for, and wait4's exit status and
// processor time.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's sigaddset and kill
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// POSIX has the program declare it; glibc declares it too, for _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace {

using Clock = std::chrono::steady_clock;

// The command that runs a program built for another CPU, word by word; empty
// for a native build.
#if defined(PROGRAM_EMULATOR)
constexpr const char* program_emulator[] = {PROGRAM_EMULATOR};
#else
constexpr std::array<const char*, 0> program_emulator{};
#endif

// How the emulator's command line takes a preloaded library and a stack size:
// qemu-user takes them as options of its own (an LD_PRELOAD in its
// environment would be loaded into the host's qemu), the dynamic loader run
// as a program takes --preload, and follows the stack limit as any program.
// wine, running Windows programs, takes the library in its environment, into
// itself, and has the programs' small-stack copies run in their place.
enum class Runner { direct, qemu, loader, wine };

Runner runner() {
#if defined(TESTING_WINDOWS_PROGRAMS)
  return Runner::wine;
#else
  std::string_view first;
  for (const char* word : program_emulator) {
    first = word;
    break;
  }
  const std::string_view base = first.substr(first.find_last_of('/') + 1);
  if (base.starts_with("qemu-")) {
    return Runner::qemu;
  }
  if (base.starts_with("ld-")) {
    return Runner::loader;
  }
  // No emulator, or one this harness does not know: the program's own
  // environment carries the preload.
  return Runner::direct;
#endif
}

// The loader splits a list of preloaded libraries at spaces as well as colons,
// so a library whose path has a space is given by its bare file name, and its
// folder is put on the library path, which is split at colons alone.
struct Preload {
  std::string folder;
  std::string name;
};

Preload split_preload(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return {".", path};
  }
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The child's environment: the test's, with the launch's settings added or
// put in place of the test's own.
std::vector<std::string> child_environment(const Launch& launch) {
  std::vector<std::string> settings = launch.environment;
  if (!launch.preload.empty()) {
    if (runner() == Runner::direct || runner() == Runner::wine) {
      const Preload preload = split_preload(launch.preload);
      settings.push_back("LD_PRELOAD=" + preload.name);
      std::string path = "LD_LIBRARY_PATH=" + preload.folder;
      if (const char* given = getenv("LD_LIBRARY_PATH"); given != nullptr && *given != '\0') {
        path += std::string(":") + given;
      }
      settings.push_back(path);
    }
    // AddressSanitizer insists on being the first library loaded; a
    // preloaded one comes before it, so that check is turned off.
    std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
    if (const char* given = getenv("ASAN_OPTIONS"); given != nullptr && *given != '\0') {
      asan += std::string(":") + given;
    }
    settings.push_back(asan);
  }
  std::vector<std::string> all;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const std::string_view name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& setting : settings) {
      replaced = replaced || std::string_view(setting).starts_with(name);
    }
    if (!replaced) {
      all.emplace_back(text);
    }
  }
  all.insert(all.end(), settings.begin(), settings.end());
  return all;
}

// The copy of a Windows program linked with a small_stack_kib stack.
std::string small_stack_copy(const std::string& path) {
#if defined(SMALL_STACK_DIR)
  return std::string(SMALL_STACK_DIR) + path.substr(path.find_last_of('/'));
#else
  throw std::runtime_error("no small-stack copy of " + path + " was built");
#endif
}

// The command that starts the program: through a shell that sets the stack
// limit first where one is asked for (posix_spawn cannot set it, and setting
// it on the child after the start would race with the program), then the
// emulator's words, then the program.
std::vector<std::string> command_line(const std::string& path, const Launch& launch) {
  std::vector<std::string> words;
  const Runner how = runner();
  if (launch.stack_kib > 0 && how != Runner::wine) {
    words = {"/bin/sh", "-c", "ulimit -s " + std::to_string(launch.stack_kib) + " && exec \"$@\"",
             "sh"};
  }
  const Preload preload = split_preload(launch.preload);
  // The loader run as a program takes one library path: the preload's folder
  // goes before the emulator's own.
  bool library_path_given = false;
  if (launch.runner.empty()) {
    for (const char* word : program_emulator) {
      if (!launch.preload.empty() && how == Runner::loader && !words.empty() &&
          words.back() == "--library-path") {
        words.push_back(preload.folder + ":" + word);
        library_path_given = true;
      } else {
        words.emplace_back(word);
      }
    }
  }
  words.insert(words.end(), launch.runner.begin(), launch.runner.end());
  // qemu-user keeps its guest stack at 8 MiB whatever lower limit it runs
  // under: it is given the size itself.
  if (launch.stack_kib > 0 && how == Runner::qemu) {
    words.insert(words.end(), {"-s", std::to_string(launch.stack_kib * 1024)});
  }
  if (!launch.preload.empty() && how == Runner::qemu) {
    words.insert(words.end(),
                 {"-E", "LD_PRELOAD=" + preload.name, "-E", "LD_LIBRARY_PATH=" + preload.folder});
  }
  if (!launch.preload.empty() && how == Runner::loader) {
    if (!library_path_given) {
      words.insert(words.end(), {"--library-path", preload.folder});
    }
    words.insert(words.end(), {"--preload", preload.name});
  }
  if (launch.stack_kib > 0 && how == Runner::wine) {
    if (launch.stack_kib != small_stack_kib) {
      throw std::runtime_error("only the programs' " + std::to_string(small_stack_kib) +
                               " KiB copies are built, not " + std::to_string(launch.stack_kib));
    }
    words.push_back(small_stack_copy(path));
  } else {
    words.push_back(path);
  }
  words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
  return words;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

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
    case Output::reader_gone:
      // Closed here, before the child exists, so that no write of the
      // program can come before it, however the two are scheduled.
      close_fd(out[0]);
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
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
  std::vector<std::string> words = command_line(path, launch);
  std::vector<std::string> environment = child_environment(launch);
  const std::vector<char*> argv = pointers_to(words);
  const std::vector<char*> envp = pointers_to(environment);
  RunningProgram program;
  const int failed =
      posix_spawnp(&program.pid, argv[0], &actions, &attributes, argv.data(), envp.data());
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

FinishedProgram finish_program(RunningProgram& program, std::chrono::milliseconds limit) {
  FinishedProgram result;
  const auto deadline = Clock::now() + limit;
  int status = 0;
  pid_t reaped = 0;
  rusage usage{};
  while (true) {
    reaped = wait4(program.pid, &status, WNOHANG, &usage);
    if (reaped != 0) {
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      kill(program.pid, SIGKILL);
      wait4(program.pid, &status, 0, &usage);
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
  const auto seconds = [](const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
  };
  result.cpu_time = seconds(usage.ru_utime) + seconds(usage.ru_stime);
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
  return std::string(PROGRAM_DIR) + "/" + std::string(name) + PROGRAM_SUFFIX;
}

std::string as_printed(std::string_view text) {
  std::string printed;
  for (const char c : text) {
    if (c == '\n') {
      printed += PROGRAM_LINE_END;
    } else {
      printed += c;
    }
  }
  return printed;
}

std::string own_process_name(std::string_view name) {
#if defined(TESTING_WEB_PROGRAMS)
  // node runs the module in its own process, named node.
  static_cast<void>(name);
  return "";
#else
  if (runner() != Runner::direct && runner() != Runner::wine) {
    return "";
  }
  // The kernel keeps 15 characters of it.
  return (std::string(name) + PROGRAM_SUFFIX).substr(0, 15);
#endif
}

bool programs_have_sigpipe() {
#if defined(TESTING_WEB_PROGRAMS)
  // WASI has no signals: node, which ignores SIGPIPE, gives the module the
  // failed write.
  return false;
#else
  return runner() != Runner::wine;
#endif
}

std::string broken_pipe_reason() {
  // The reason msvcrt gives, under wine, for a pipe without a reader.
  return runner() == Runner::wine ? "Invalid argument" : "Broken pipe";
}

std::string srand_draws_path() {
  return SRAND_DRAWS_PROGRAM;
}

std::string fixed_clock_library() {
#if defined(WINE_FIXED_CLOCK_DIR)
  // $LIB is the loader's: each wine process, 64-bit or 32-bit, loads its own.
  return WINE_FIXED_CLOCK_DIR "/$LIB/fixed_clock.so";
#else
  return FIXED_CLOCK_LIBRARY;
#endif
}
