// What this CPU offers each divisor scan, read without the checks the scans
// themselves use: on x86 the cpuid instruction and xgetbv, on aarch64 the
// hardware capabilities the kernel reports. The tests compare the two.
#ifndef TESTS_DIVISORS_SUPPORT_CPU_READING_H
#define TESTS_DIVISORS_SUPPORT_CPU_READING_H

#include <string_view>

struct CpuReading {
  bool runs = false;          // the CPU has every instruction the scan needs
  const char* why = nullptr;  // what it lacks when it does not, as read
};

// The reading for the scan named as in divisor_scans(); a name with no
// reading here is reported as not running, so that a new scan needs one.
CpuReading read_cpu_for(std::string_view scan);

// What cpuid shows of one CPU feature, named as the scans' checks name it
// (divisor_scan_table.h), read from its own bit; unread for a name this file
// has no bit for, so that a check's new feature needs one here.
enum class FeatureReading { present, absent, unread };
FeatureReading read_cpu_feature(std::string_view feature);

#endif
