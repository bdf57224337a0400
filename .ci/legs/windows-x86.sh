# The suite cross-built for 32-bit Windows, run under wine; the .exe checks.
#
# The cross build for 32-bit Windows with mingw-w64 (build/windows-x86): its
# suite under wine's 32-bit half, then each .exe's header flags (ASLR, DEP),
# imported DLLs, stack protector and small-stack reserve
# (.ci/windows-checks.sh).
# packages: cmake make g++-mingw-w64-i686-posix googletest wine wine64 wine32:i386 groff zip
# packages: binutils
source .ci/lib.sh
source .ci/wine.sh
source .ci/windows-checks.sh

windows_leg windows-x86 0
