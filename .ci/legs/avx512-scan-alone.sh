#!/usr/bin/env bash
# The AVX-512 scan built alone, its object checked for its instructions.
#
# The AVX-512 divisor scan built alone (-DDIVISOR_KERNEL=avx512, used without
# a check): divisor-table and perfect-search build, and the scan's object
# holds its 512-bit loop, zmm multiplies whose zero tests go to mask
# registers (vptestnmd or vpcmpeqd into k, kortestw), and the list's
# compares into mask registers (vpcmpnleud or vpcmpud into k) and its shifts
# (vpsllvd). Where /proc/cpuinfo lists avx512f and avx512bw, divisor-table
# prints the default build's report and the whole perfect-search run prints
# its report; elsewhere these two are not run, and the leg says so. (The
# scan's own tests, and their refusal to be skipped on such a CPU, are in the
# test suite: divisor_kernels_test.)
# after: gcc speed-guard scans-alone
# packages: cmake make g++ binutils
source .ci/lib.sh

folder=build/release-avx512
cmake --preset release -B "$folder" -DDIVISOR_KERNEL=avx512 -DBUILD_TESTING=OFF \
  -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$folder" -j "$JOBS" --target divisor-table perfect-search

object=$(find "$folder/common" -name 'divisor_list_avx512.cpp.o' -print -quit)
[[ -n $object ]] || { echo "no object of divisor_list_avx512.cpp in $folder"; exit 1; }
objdump -d --no-show-raw-insn "$object" >"$CI_SCRATCH/avx512.s"
for pattern in 'vpmulld .*%zmm' 'vpminud .*%zmm' '(vptestnmd|vpcmpeqd) .*%zmm.*,%k[0-7]' \
  'kortestw' '(vpcmpnleud|vpcmpud) .*%zmm.*,%k[0-7]' 'vpsllvd .*%zmm'; do
  count=$(grep -Ec "$pattern" "$CI_SCRATCH/avx512.s" || true)
  if ((count == 0)); then
    echo "the AVX-512 scan's object has no instruction like '$pattern'"
    exit 1
  fi
  echo "the AVX-512 scan's object: $count instructions like '$pattern'"
done

flags=$(grep -m1 '^flags' /proc/cpuinfo || true)
if ! grep -qw avx512f <<<"$flags" || ! grep -qw avx512bw <<<"$flags"; then
  echo "this CPU has no AVX-512F and BW: the programs built with the AVX-512 scan alone are not run"
  exit 0
fi

cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target divisor-table
[[ $("$folder/bin/divisor-table" </dev/null) == $(build/release/bin/divisor-table </dev/null) ]] || {
  echo "divisor-table built with the AVX-512 scan alone prints another report"
  exit 1
}
search=" 6  28  496  8128 "
for mark in {1..49}; do
  search+=" * "
  [[ $mark != 33 ]] || search+=" 33550336 "
done
[[ $("$folder/bin/perfect-search" </dev/null) == "$search" ]] || {
  echo "perfect-search with the AVX-512 scan alone printed another report"
  exit 1
}
echo "divisor-table and the whole perfect-search with the AVX-512 scan alone: the reports"
