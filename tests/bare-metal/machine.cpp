// The machine under the image's checks: the C++ entry from start.S, which
// sets XCR0 as the command line asks, the stack protector's guard, the
// exception table and the static initialisers (the trial divisors' tables
// and the compiler's own CPU model), then runs image_checks; the exception
// report; and the few C routines that the compiled code calls.
#include "machine.h"

#include <cstddef>
#include <cstdint>

extern "C" {
extern const std::uint8_t fault_stubs[];
extern const std::uint8_t __avx512_text[];
extern const std::uint8_t __avx512_text_end[];
using Initialiser = void (*)();
extern const Initialiser __init_array_start[];
extern const Initialiser __init_array_end[];
}

void image_checks(const std::uint8_t* cases, std::size_t size);

namespace {

void out_byte(std::uint16_t port, std::uint8_t value) {
  __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

void write_msr(std::uint32_t msr, std::uint64_t value) {
  __asm__ volatile("wrmsr"
                   :
                   : "c"(msr), "a"(static_cast<std::uint32_t>(value)),
                     "d"(static_cast<std::uint32_t>(value >> 32)));
}

// What %fs:0x28 holds for the stack protector of the compiled code.
std::uint64_t thread_block[8];

struct [[gnu::packed]] IdtEntry {
  std::uint16_t offset_low;
  std::uint16_t selector;
  std::uint8_t stack_table;
  std::uint8_t type;
  std::uint16_t offset_middle;
  std::uint32_t offset_high;
  std::uint32_t reserved;
};
IdtEntry idt[32];

void load_exception_table() {
  for (std::size_t vector = 0; vector < 32; ++vector) {
    const auto address = reinterpret_cast<std::uintptr_t>(fault_stubs + 16 * vector);
    idt[vector] = {static_cast<std::uint16_t>(address),
                   0x08,
                   0,
                   0x8E,
                   static_cast<std::uint16_t>(address >> 16),
                   static_cast<std::uint32_t>(address >> 32),
                   0};
  }
  struct [[gnu::packed]] {
    std::uint16_t limit;
    std::uint64_t base;
  } pointer{sizeof idt - 1, reinterpret_cast<std::uintptr_t>(idt)};
  __asm__ volatile("lidt %0" : : "m"(pointer));
}

bool has_word(const char* text, const char* word) {
  for (const char* at = text; *at != '\0'; ++at) {
    if (at != text && at[-1] != ' ') {
      continue;
    }
    std::size_t i = 0;
    while (word[i] != '\0' && at[i] == word[i]) {
      ++i;
    }
    if (word[i] == '\0' && (at[i] == ' ' || at[i] == '\0')) {
      return true;
    }
  }
  return false;
}

const char* const fault_names[32] = {"divide error",
                                     "debug",
                                     "NMI",
                                     "breakpoint",
                                     "overflow",
                                     "bound range",
                                     "invalid opcode",
                                     "device not available",
                                     "double fault",
                                     "coprocessor segment",
                                     "invalid TSS",
                                     "segment not present",
                                     "stack fault",
                                     "general protection",
                                     "page fault",
                                     "reserved",
                                     "x87 error",
                                     "alignment check",
                                     "machine check",
                                     "SIMD floating point",
                                     "virtualisation",
                                     "control protection"};

}  // namespace

void put(const char* text) {
  for (; *text != '\0'; ++text) {
    out_byte(0xE9, static_cast<std::uint8_t>(*text));
  }
}

void put_decimal(std::int64_t value) {
  char digits[24];
  char* at = digits + sizeof digits;
  *--at = '\0';
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    *--at = '-';
  }
  put(at);
}

void put_hex(std::uint64_t value) {
  char digits[19] = "0x";
  int length = 2;
  for (int shift = 60; shift >= 0; shift -= 4) {
    const auto digit = static_cast<unsigned>(value >> shift) & 15;
    if (digit != 0 || length > 2 || shift == 0) {
      digits[length++] = "0123456789abcdef"[digit];
    }
  }
  digits[length] = '\0';
  put(digits);
}

Cpuid cpuid(std::uint32_t leaf, std::uint32_t subleaf) {
  Cpuid r{};
  __asm__ volatile("cpuid"
                   : "=a"(r.eax), "=b"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
                   : "a"(leaf), "c"(subleaf));
  return r;
}

std::uint64_t read_xcr0() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return std::uint64_t{high} << 32 | low;
}

void shutdown() {
  put("\nend of the image's run\n");
  for (const char* at = "Shutdown"; *at != '\0'; ++at) {
    out_byte(0x8900, static_cast<std::uint8_t>(*at));
  }
  for (;;) {
    __asm__ volatile("cli; hlt");
  }
}

// The multiboot information from GRUB: flags, then at offset 16 the command
// line's address where flag bit 2 is set.
extern "C" [[noreturn]] void image_main(std::uint32_t multiboot_info) {
  const auto* info = reinterpret_cast<const std::uint32_t*>(std::uintptr_t{multiboot_info});
  const char* command_line = "";
  if ((info[0] & 4) != 0) {
    command_line = reinterpret_cast<const char*>(std::uintptr_t{info[4]});
  }
  // The first module, at offset 24 where flag bit 3 is set: its start and
  // end.
  const std::uint8_t* cases = nullptr;
  std::size_t cases_size = 0;
  if ((info[0] & 8) != 0 && info[5] > 0) {
    const auto* module = reinterpret_cast<const std::uint32_t*>(std::uintptr_t{info[6]});
    cases = reinterpret_cast<const std::uint8_t*>(std::uintptr_t{module[0]});
    cases_size = module[1] - module[0];
  }
  put("image command line: ");
  put(command_line);
  put("\n");
  load_exception_table();
  // XCR0 as an OS sets it: every state that the CPU can save (x87, SSE,
  // AVX, and the opmask and ZMM registers where it has them), or, with
  // xcr0=no-zmm, those of an OS that saves no AVX-512 state.
  if ((cpuid(1, 0).ecx & (1U << 26)) != 0) {
    const std::uint32_t wanted = has_word(command_line, "xcr0=no-zmm") ? 0x07 : 0xE7;
    const std::uint32_t xcr0 = cpuid(0xD, 0).eax & wanted;
    __asm__ volatile("xsetbv" : : "c"(0), "a"(xcr0), "d"(0));
  }
  thread_block[5] = 0x2F8B3D9A6C41E507;
  write_msr(0xC0000100, reinterpret_cast<std::uintptr_t>(thread_block));  // FS base
  for (const Initialiser* at = __init_array_start; at != __init_array_end; ++at) {
    (*at)();
  }
  image_checks(cases, cases_size);
  shutdown();
}

// frame: vector, error code, then what the CPU pushed: RIP, CS, RFLAGS.
extern "C" [[noreturn]] void image_fault(const std::uint64_t* frame) {
  const std::uint64_t vector = frame[0];
  const auto* rip = reinterpret_cast<const std::uint8_t*>(frame[2]);
  put("\nfault: vector ");
  put_decimal(static_cast<std::int64_t>(vector));
  put(" (");
  put(vector < 32 && fault_names[vector] != nullptr ? fault_names[vector] : "reserved");
  put("), error code ");
  put_hex(frame[1]);
  put(", at ");
  put_hex(frame[2]);
  put(rip >= __avx512_text && rip < __avx512_text_end ? " in the AVX-512 scan's code\n"
                                                      : " outside the AVX-512 scan's code\n");
  shutdown();
}

// The routines that the compiled code may call. Written with string
// instructions, so that the compiler cannot make them calls of themselves.
extern "C" {
void* memset(void* to, int value, std::size_t size) {
  void* at = to;
  __asm__ volatile("rep stosb" : "+D"(at), "+c"(size) : "a"(value) : "memory");
  return to;
}
void* memcpy(void* to, const void* from, std::size_t size) {
  void* at = to;
  __asm__ volatile("rep movsb" : "+D"(at), "+S"(from), "+c"(size) : : "memory");
  return to;
}
void* memmove(void* to, const void* from, std::size_t size) {
  auto* t = static_cast<unsigned char*>(to);
  const auto* f = static_cast<const unsigned char*>(from);
  if (t <= f || t >= f + size) {
    return memcpy(to, from, size);
  }
  for (std::size_t i = size; i > 0; --i) {
    t[i - 1] = f[i - 1];
  }
  return to;
}
int memcmp(const void* a, const void* b, std::size_t size) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) {
      return x[i] < y[i] ? -1 : 1;
    }
  }
  return 0;
}
int strcmp(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}
double sqrt(double x) {
  __asm__("sqrtsd %1, %0" : "=x"(x) : "x"(x));
  return x;
}
[[noreturn]] void __stack_chk_fail() {
  put("\nthe stack protector found its guard overwritten\n");
  shutdown();
}
// Static locals: one thread, no exceptions.
int __cxa_guard_acquire(std::uint64_t* guard) {
  return *reinterpret_cast<std::uint8_t*>(guard) == 0 ? 1 : 0;
}
void __cxa_guard_release(std::uint64_t* guard) {
  *reinterpret_cast<std::uint8_t*>(guard) = 1;
}
void __cxa_guard_abort(std::uint64_t*) {}
// Named by the unwind tables of a static local's initialiser; nothing
// throws here.
int __gxx_personality_v0() {
  return 0;
}
[[noreturn]] void _Unwind_Resume() {
  put("\nunwinding reached\n");
  shutdown();
}
}
