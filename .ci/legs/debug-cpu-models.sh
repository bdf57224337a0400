# No instruction set's code in another's scan, in the debug build too.
#
# Whatever the build type, no scan may run another instruction set's code:
# the debug build's suite, less labels slow and long, whose CPU-model tests
# (CpuModelTest) run the scans' checks and choice and divisor-table under
# qemu-x86_64 on the CPU models of tests/divisors/cpu_models_test.cpp; and the
# release build's whole perfect-search under qemu-x86_64 -cpu qemu64 (neither
# SSE4.1 nor AVX2, so the portable scan), against the report it must print.
# after: gcc speed-guard scans-alone avx512-scan-alone
# packages: cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qemu-user
source .ci/lib.sh
source .ci/perfect-search-report.sh

# The emulated run, on one core for minutes, goes beside the debug build and
# suite, and each part runs even when the other fails. Label long holds the
# longest tests, which the other x86-64 builds run optimised
# (tests/CMakeLists.txt; doc/contributing.md gives their cost at -O0); each
# scan's test of every n below 2^20 stays, the -O0 scans' own check.
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target perfect-search
search_out=$CI_SCRATCH/perfect-search-qemu64.out
qemu-x86_64 -cpu qemu64 build/release/bin/perfect-search </dev/null >"$search_out" 2>&1 &
search=$!
stop_search() { kill "$search" 2>/dev/null || true; }
at_exit stop_search

cmake --preset debug
cmake --build --preset debug -j "$JOBS"
status=0
run_tests --preset debug --label-exclude '^(slow|long)$' || status=1

search_status=0
wait "$search" || search_status=$?
if [[ $search_status != 0 ]]; then
  echo "perfect-search under qemu-x86_64 -cpu qemu64 ended with status $search_status after:"
  cat "$search_out"
  echo
  status=1
elif [[ $(<"$search_out") != "$perfect_search_report" ]]; then
  echo "perfect-search under qemu-x86_64 -cpu qemu64 printed another report:"
  cat "$search_out"
  echo
  status=1
else
  echo "perfect-search under qemu-x86_64 -cpu qemu64: the whole report"
fi
exit "$status"
