# The suite cross-built for 32-bit ARM Linux (soft float), run under qemu.
#
# The cross build for Linux on 32-bit ARM with software floating point
# (EABI, preset armel), its suite, but label slow, run under qemu-arm. Like
# armhf's, the preset leaves out label plain, FactorizeLargestPrime with the
# lanes test (see armhf.sh).
# packages: cmake make g++-arm-linux-gnueabi googletest qemu-user
source .ci/lib.sh

suite armel
