// Standard output for a report that a person reads as it is printed: every
// program writes through print, which reports a failed write and ends the
// program, so that no program passes a lost report for a success.
#ifndef COMMON_REPORT_OUTPUT_H
#define COMMON_REPORT_OUTPUT_H

// Makes standard output unbuffered, so that each print reaches the console at
// once (most prints end no line), and names the program for the message of a
// failed write. Called first in every main.
void start_report(const char* program_name);

// printf to standard output, checked. When the text cannot be written (a full
// device, a closed output, a pipe whose reader has gone while SIGPIPE is
// ignored) it writes "NAME: write error: REASON" on standard error and ends the
// program at once with status 1: a report nobody can read is not worth
// computing on, and a failure must not pass for success.
[[gnu::format(printf, 1, 2)]] void print(const char* format, ...);

#endif
