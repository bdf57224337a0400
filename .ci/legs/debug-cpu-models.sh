#!/usr/bin/env bash
# The debug build on x86 CPUs without the vector scans' instructions: its
# CPU-model tests under qemu-x86_64 (qemu64, Penryn, Nehalem, SandyBridge,
# Haswell, max), where no call inlined away hides a function built for AVX2
# or SSE4.1, and the test that no scan built with such flags defines a symbol
# another file could link to; then the debug perfect-search under
# -cpu qemu64, whose first four perfect numbers must come out as on this CPU.
# packages: cmake g++ libgtest-dev libgmock-dev qemu-user
source .ci/lib.sh

cmake --preset debug >/dev/null
cmake --build build/debug -j "$JOBS" --target cpu_models_test cpu_choice_probe divisor-table \
  perfect-search
run_tests --test-dir build/debug -R 'CpuModelTest|DivisorScanObjects' --output-on-failure

# The whole run takes minutes under the emulator: its first 20 seconds
# reach 8128, past 496, where a popcnt in the portable scan stopped it.
status=0
timeout 20 qemu-x86_64 -cpu qemu64 build/debug/bin/perfect-search </dev/null \
  >"$CI_SCRATCH/qemu64.out" || status=$?
if [[ $status -ne 124 && $status -ne 0 ]]; then
  echo "perfect-search under qemu64 stopped with status $status" >&2
  exit 1
fi
if ! grep -q ' 6  28  496  8128 ' "$CI_SCRATCH/qemu64.out"; then
  echo "perfect-search under qemu64 printed: $(head -c 200 "$CI_SCRATCH/qemu64.out")" >&2
  exit 1
fi
add_tests 1
echo "perfect-search (debug) under qemu64: 6 28 496 8128 in 20 s, no signal"
