# The suite built for 32-bit x86, run natively and under qemu-i386.
#
# 32-bit x86 in one folder: the whole suite on this CPU through the target's
# loader, then the same build's suite, but label slow, under qemu-i386 -cpu
# qemu32 (neither SSE4.1 nor AVX2), less label plain, which the CPU-model
# presets leave out (cpu-models.sh). It runs in a clone whose path has a
# space, which the loader's and qemu's preloading must keep.
# packages: cmake make g++-i686-linux-gnu googletest qemu-user
source .ci/lib.sh

clone="$CI_SCRATCH/a folder with spaces/number-theory-programs"
git clone -q . "$clone"
cd "$clone"
suite i386
echo "== the same build under qemu-i386 -cpu qemu32"
suite i386-qemu32
