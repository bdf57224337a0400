# The suite cross-built for 64-bit ARM Linux, run under qemu.
#
# The cross build for Linux on 64-bit ARM (preset aarch64),
# its suite, but label slow, run under qemu-aarch64.
# packages: cmake make g++-aarch64-linux-gnu googletest qemu-user
source .ci/lib.sh

suite aarch64
