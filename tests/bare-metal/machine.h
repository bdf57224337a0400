// What the image's checks need of the bare machine: text out through port
// 0xE9 (bochs's port_e9_hack), cpuid and XCR0, and the end of the run.
#ifndef TESTS_BARE_METAL_MACHINE_H
#define TESTS_BARE_METAL_MACHINE_H

#include <cstdint>

void put(const char* text);
void put_decimal(std::int64_t value);
void put_hex(std::uint64_t value);

struct Cpuid {
  std::uint32_t eax;
  std::uint32_t ebx;
  std::uint32_t ecx;
  std::uint32_t edx;
};
Cpuid cpuid(std::uint32_t leaf, std::uint32_t subleaf);
std::uint64_t read_xcr0();

// Ends bochs ("Shutdown" to its port 0x8900), or halts elsewhere.
[[noreturn]] void shutdown();

#endif
