# The cross build for Linux on 32-bit ARM with hardware floating point
# (preset armhf), its suite, but label slow, run under qemu-arm.
# packages: cmake make g++-arm-linux-gnueabihf googletest qemu-user
source .ci/lib.sh

suite armhf
