# The default build's suite, but label slow, under qemu on other x86 CPUs.
#
# The default build's suite, but label slow, under qemu-x86_64 on CPUs
# without what this one has: qemu64 (neither SSE4.1 nor AVX2), Nehalem
# (SSE4.1 without AVX2) and max. One folder (build/x86-64-cpu) that each CPU
# reconfigures: only the test harness is built again. The presets also leave
# out label plain (tests/CMakeLists.txt says why), which the native legs run.
# packages: cmake make g++ libgtest-dev libgmock-dev qemu-user
source .ci/lib.sh

for preset in qemu64 nehalem cpu-max; do
  echo "== qemu-x86_64, preset $preset"
  suite "$preset"
done
