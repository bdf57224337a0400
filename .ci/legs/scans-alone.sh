# Each x86 scan built alone, its reports checked against the default's.
#
# Each x86 scan alone: the library, divisor-table and perfect-search built
# with that scan called directly (build/release-SCAN); divisor-table's report
# compared with the default build's (build/release, built here if the gcc leg
# has not built it), and the whole perfect-search run of each scan (the only
# whole runs of the SSE4.1 and portable scans) with the report it must print.
# The three runs go side by side.
# after: gcc speed-guard
# packages: cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev
source .ci/lib.sh
source .ci/perfect-search-report.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target divisor-table
expected=$(build/release/bin/divisor-table </dev/null)
runs=()
for scan in portable sse4.1 avx2; do
  folder=build/release-$scan
  cmake --preset release -B "$folder" -DDIVISOR_SCAN="$scan" -DBUILD_TESTING=OFF \
    -DBUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$folder" -j "$JOBS" --target divisor-table perfect-search
  if [[ $scan != portable ]] && ! grep -qw "${scan/./_}" /proc/cpuinfo; then
    echo "this CPU has no $scan: the programs built with it alone are not run"
    continue
  fi
  [[ $("$folder/bin/divisor-table" </dev/null) == "$expected" ]] || {
    echo "divisor-table built with the $scan scan alone prints another report"
    exit 1
  }
  "$folder/bin/perfect-search" </dev/null >"$folder/perfect-search.out" &
  runs+=("$scan:$!")
done
for run in "${runs[@]}"; do
  scan=${run%%:*}
  wait "${run##*:}" || { echo "perfect-search with the $scan scan alone failed"; exit 1; }
  [[ $(<"build/release-$scan/perfect-search.out") == "$perfect_search_report" ]] || {
    echo "perfect-search with the $scan scan alone printed another report"
    exit 1
  }
  echo "perfect-search with the $scan scan alone: the whole report"
done
