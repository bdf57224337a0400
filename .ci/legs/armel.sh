# The cross build for Linux on 32-bit ARM with software floating point
# (EABI, preset armel), its suite, but label slow, run under qemu-arm. The
# preset also leaves out FactorizeLargestPrime: its 2^31 trial divisions go
# through libgcc's division routine on 32-bit ARM, which has no divide
# instruction, and take 150 s of a core under qemu-arm; the armhf leg runs
# the same routine through the same division at the top of the range.
# packages: cmake make g++-arm-linux-gnueabi googletest qemu-user
source .ci/lib.sh

suite armel
