# The suite cross-built for 64-bit Windows, run under wine; the .exe checks.
#
# The cross build for 64-bit Windows with mingw-w64 (build/windows-x64): its
# suite under wine, then each .exe's header flags (ASLR with 64-bit
# addresses, DEP), imported DLLs, stack protector and small-stack reserve
# (.ci/windows-checks.sh).
# packages: cmake make g++-mingw-w64-x86-64-posix googletest wine wine64 wine32:i386 groff zip
# packages: binutils
source .ci/lib.sh
source .ci/wine.sh
source .ci/windows-checks.sh

windows_leg windows-x64 0x20
