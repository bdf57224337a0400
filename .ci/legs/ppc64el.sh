# The suite cross-built for 64-bit little-endian POWER Linux, run under qemu.
#
# The cross build for Linux on 64-bit little-endian POWER (preset ppc64el),
# its suite, but label slow, run under qemu-ppc64le.
# packages: cmake make g++-powerpc64le-linux-gnu googletest qemu-user
source .ci/lib.sh

suite ppc64el
