// Runs a built program as a child process with its standard input, output and
// error on pipes, so that a test can watch the report arrive, see the program
// wait for a key, type one, and check the exit status.
#ifndef TESTS_SUPPORT_CHILD_PROCESS_H
#define TESTS_SUPPORT_CHILD_PROCESS_H

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// How long a test waits for what a working program does at once: long, so
// that an emulated program on a loaded machine still makes it; only a broken
// program waits it out. What a test checks never hangs on it.
constexpr std::chrono::milliseconds patience = 120s;

struct RunningProgram {
  pid_t pid = -1;
  int input = -1;  // write end of the child's standard input
  int output = -1;
  int errors = -1;
  std::string out;  // everything read from standard output so far
  std::string err;  // everything read from standard error so far
};

struct FinishedProgram {
  std::string out;
  std::string err;
  bool ended = false;    // ended by itself within the time allowed
  int exit_status = -1;  // exit status when it exited normally, -1 otherwise
  int signal = 0;        // the signal that ended it, 0 when it exited
  // The processor time it used, user and system: unlike the time it took,
  // a loaded machine does not stretch it.
  std::chrono::microseconds cpu_time{0};
};

// Where the child's standard output goes.
enum class Output {
  pipe,         // a pipe that the test reads (RunningProgram::output)
  full_device,  // /dev/full, where every write fails with ENOSPC
  closed,       // no standard output at all: writes fail with EBADF
  reader_gone,  // a pipe whose reader was closed before the program started,
                // so that its first write fails with EPIPE
};

struct Launch {
  Output output = Output::pipe;
  // SIGPIPE keeps its default action in the child unless this is set, as
  // some supervisors start their children.
  bool ignore_sigpipe = false;
  // A shared library built for the target, loaded before the program's own
  // (LD_PRELOAD, given to qemu as -E or to the loader as --preload, by its
  // file name with its folder on the library path).
  std::string preload;
  // NAME=value settings added to the program's environment.
  std::vector<std::string> environment;
  // The program's stack limit in KiB, 0 to keep the test's. A Windows
  // program takes its stack size from its .exe header, not from a limit: it
  // is run from a copy linked with that size (only small_stack_kib is built).
  int stack_kib = 0;
  // Words that start the program in place of the build's emulator, for
  // instance qemu-x86_64 -cpu Penryn, with no preload or stack limit; empty
  // for the build's own way.
  std::vector<std::string> runner;
  // The program's command-line arguments.
  std::vector<std::string> arguments;
};

// A stack limit far below the usual 8 MiB, which every program must work in.
constexpr int small_stack_kib = 256;

// A launch with the stack limited to small_stack_kib.
inline Launch with_small_stack() {
  Launch launch;
  launch.stack_kib = small_stack_kib;
  return launch;
}

// Starts the program at path with no arguments, through the build's emulator
// where it has one; its standard input stays an open pipe until close_input.
RunningProgram start_program(const std::string& path, const Launch& launch = {});

// Reads standard output until it holds at least `bytes` bytes, it is closed,
// or `limit` has passed. Returns whether the bytes arrived.
bool read_output_bytes(RunningProgram& program, std::size_t bytes, std::chrono::milliseconds limit);

// Reads standard output until `text` appears in it, or as above.
bool read_output_until(RunningProgram& program, std::string_view text,
                       std::chrono::milliseconds limit);

// Keeps reading for `period` and reports whether the program is still alive.
bool still_running_after(RunningProgram& program, std::chrono::milliseconds period);

void send_input(RunningProgram& program, std::string_view text);
void close_input(RunningProgram& program);

// Reads both streams to their end and reaps the program; one still running
// after `limit` is killed and reported as not ended.
FinishedProgram finish_program(RunningProgram& program, std::chrono::milliseconds limit);

// Starts the program, writes `input`, closes its standard input and finishes.
FinishedProgram run_program(const std::string& path, std::string_view input,
                            std::chrono::milliseconds limit);

// Where the build put the programs.
std::string program_path(std::string_view name);

// The text as the programs write it: on Windows each line feed reaches the
// output as a carriage return and a line feed, in text mode.
std::string as_printed(std::string_view text);

// The name (comm, at most 15 characters) that the kernel gives the process
// the harness starts for the program and waits for, where that process is
// the program's own: run directly or by wine. Empty under qemu-user or the
// loader, whose process bears the emulator's name.
std::string own_process_name(std::string_view name);

// Whether a pipe whose reader has gone can end the programs by SIGPIPE, and
// the reason their C library gives for a write to it while it cannot.
bool programs_have_sigpipe();
std::string broken_pipe_reason();

// The target program that prints the draws of the target's rand() after
// srand of each clock asked for (support/srand_draws.cpp).
std::string srand_draws_path();

// The library that, preloaded (Launch::preload), makes time() in the program
// read the seconds set in its environment as FIXED_CLOCK_SECONDS=N.
std::string fixed_clock_library();

#endif
