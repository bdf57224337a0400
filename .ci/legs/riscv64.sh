# The suite cross-built for 64-bit RISC-V Linux, run under qemu.
#
# The cross build for Linux on 64-bit RISC-V (preset riscv64),
# its suite, but label slow, run under qemu-riscv64.
# packages: cmake make g++-riscv64-linux-gnu googletest qemu-user
source .ci/lib.sh

suite riscv64
