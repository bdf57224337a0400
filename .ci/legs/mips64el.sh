# The suite cross-built for 64-bit little-endian MIPS Linux, run under qemu.
#
# The cross build for Linux on 64-bit little-endian MIPS (preset mips64el),
# its suite, but label slow, run under qemu-mips64el.
# packages: cmake make g++-mips64el-linux-gnuabi64 googletest qemu-user
source .ci/lib.sh

suite mips64el
