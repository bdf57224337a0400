#!/usr/bin/env bash
# The AVX-512 scan built alone, its object checked for its instructions.
#
# The AVX-512 divisor scan built alone (-DDIVISOR_SCAN=avx512, used without a
# check): its object must hold its 512-bit loop, and where /proc/cpuinfo
# lists avx512f and avx512bw, divisor-table and the whole perfect-search run
# must print their reports. Then a feature dropped from the table of scans
# (common/divisors/CMakeLists.txt) in a scratch copy of the tree: the AVX2 and
# SSE4.1 rows without their one feature, and the AVX-512 row without
# avx512bw, must not compile.
# after: gcc speed-guard scans-alone
# packages: cmake make g++ binutils
source .ci/lib.sh
source .ci/perfect-search-report.sh

# The scan's own tests, and their refusal to be skipped on a CPU with
# AVX-512, are in the test suite (divisor_scans_test).
folder=build/release-avx512
cmake --preset release -B "$folder" -DDIVISOR_SCAN=avx512 -DBUILD_TESTING=OFF \
  -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$folder" -j "$JOBS" --target divisor-table perfect-search

object=$(find "$folder/common" -name 'divisor_list_avx512.cpp.o' -print -quit)
[[ -n $object ]] || { echo "no object of divisor_list_avx512.cpp in $folder"; exit 1; }
objdump -d --no-show-raw-insn "$object" >"$CI_SCRATCH/avx512.s"
# The 512-bit loop: zmm multiplies whose zero tests go to mask registers
# (vptestnmd or vpcmpeqd into k), each block's mask stored as its entry
# (kmovw), and the list's compares of 16-bit keys into mask registers
# (vpcmpnlew or vpcmpgtw into k) and its shifts (vpsllvd).
for pattern in 'vpmulld .*%zmm' 'vpminud .*%zmm' '(vptestnmd|vpcmpeqd) .*%zmm.*,%k[0-7]' \
  'kmovw +%k[0-7],' '(vpcmpnlew|vpcmpgtw) .*%zmm.*,%k[0-7]' 'vpsllvd .*%zmm'; do
  count=$(grep -Ec "$pattern" "$CI_SCRATCH/avx512.s" || true)
  if ((count == 0)); then
    echo "the AVX-512 scan's object has no instruction like '$pattern'"
    exit 1
  fi
  echo "the AVX-512 scan's object: $count instructions like '$pattern'"
done

# A scratch copy of the tree whose table row for SCAN reads ROW, configured
# to build SCAN alone in FOLDER; prints the build of SCAN's object.
build_scan_with_row() {
  local scan=$1 row=$2 folder=$3 table
  mkdir -p "$folder/source"
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$folder/source"
  table=$folder/source/common/divisors/CMakeLists.txt
  sed -i -E "s/^divisor_scan\($scan .*\)$/$row/" "$table"
  grep -qxF "$row" "$table" || { echo "no row for $scan in the table of scans"; exit 1; }
  cmake -S "$folder/source" -B "$folder/build" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
    -DDIVISOR_SCAN="$scan" -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$folder/build" --target "divisor_scan_${scan//./}" 2>&1
}

# A scan's file does not compile with a feature that it uses dropped from its
# row: each case is SCAN, the row less FEATURE, FEATURE.
for case in 'avx2|divisor_scan(avx2 FOR x86)|avx2' 'sse4.1|divisor_scan(sse4.1 FOR x86)|sse4.1' \
  'avx512|divisor_scan(avx512 FOR x86 CHECKS avx512f)|avx512bw'; do
  IFS='|' read -r scan row feature <<<"$case"
  if build_scan_with_row "$scan" "$row" "$CI_SCRATCH/without-$feature" \
    >"$CI_SCRATCH/without-$feature.log"; then
    echo "the $scan scan's file compiled with $feature dropped from its row"
    exit 1
  fi
  grep -Eq "target specific option mismatch|requires target feature '$feature'" \
    "$CI_SCRATCH/without-$feature.log" || {
    cat "$CI_SCRATCH/without-$feature.log"
    echo "the $scan scan's file failed to compile without $feature, but not for want of it"
    exit 1
  }
  echo "the $scan row without $feature: its file does not compile"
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
[[ $("$folder/bin/perfect-search" </dev/null) == "$perfect_search_report" ]] || {
  echo "perfect-search with the AVX-512 scan alone printed another report"
  exit 1
}
echo "divisor-table and the whole perfect-search with the AVX-512 scan alone: the reports"
