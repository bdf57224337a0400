# The suite cross-built for 32-bit ARM Linux (hard float), run under qemu.
#
# The cross build for Linux on 32-bit ARM with hardware floating point
# (preset armhf), its suite, but label slow, run under qemu-arm. The preset
# leaves out label plain, FactorizeLargestPrime with the lanes test: 32-bit
# ARM has no divide instruction, so each of its 2^31 trial divisions is a
# call into libgcc, slow under qemu-arm (doc/contributing.md gives the cost).
# The routine is the same C++ everywhere, and the other architectures' legs
# run it. Like the other non-x86 presets it also leaves out label x86
# (doc/architectures.md).
# packages: cmake make g++-arm-linux-gnueabihf googletest qemu-user
source .ci/lib.sh

suite armhf
