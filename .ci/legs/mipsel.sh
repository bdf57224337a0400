# The suite cross-built for 32-bit little-endian MIPS Linux, run under qemu.
#
# The cross build for Linux on 32-bit little-endian MIPS (preset mipsel),
# its suite, but label slow, run under qemu-mipsel.
# packages: cmake make g++-mipsel-linux-gnu googletest qemu-user
source .ci/lib.sh

suite mipsel
