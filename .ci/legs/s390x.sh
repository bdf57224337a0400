# The suite cross-built for 64-bit IBM Z Linux (big-endian), run under qemu.
#
# The cross build for Linux on 64-bit IBM Z (big-endian) (preset s390x),
# its suite, but label slow, run under qemu-s390x.
# packages: cmake make g++-s390x-linux-gnu googletest qemu-user
source .ci/lib.sh

suite s390x
