# What the CI legs share: each leg (.ci/legs/NAME.sh) starts with
# `source .ci/lib.sh`, which sets -euo pipefail and the repository's root as
# working folder, and gives it JOBS (as many compilers and tests at once as
# the cores it may use), WARNINGS_AS_ERRORS=ON (exported: the presets read it,
# so that only CI fails on a new warning), CI_SCRATCH (a temporary folder,
# .ci/run's or made here by hand), at_exit, and add_tests, run_tests and
# suite, which count the leg's tests (each is described where it is defined).
# .ci/run runs each leg in a bash process of its own with no standard input
# and gives it CI_TEST_COUNT_FILE and CI_CPU_FILE, for its count of tests and
# its processor time; run by hand, a leg prints its count at the end.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The presets' fixed count of jobs is for a desktop; a leg takes the cores it
# is held to.
JOBS=$(nproc)
export WARNINGS_AS_ERRORS=ON

# at_exit COMMAND: runs COMMAND (one word, a function's name) when the leg
# ends, however it ends.
ci_exit_commands=()
at_exit() {
  ci_exit_commands+=("$1")
}
ci_on_exit() {
  local status=$? command
  for command in "${ci_exit_commands[@]}"; do
    "$command" || true
  done
  # The processor time of the leg and the children it waited for, user and
  # system, in seconds: what the leg costs whatever the number of cores.
  if [[ -n ${CI_CPU_FILE:-} ]]; then
    # (times in a pipeline would give the times of the pipeline's subshell.)
    times >"$CI_CPU_FILE"
    tr ' ' '\n' <"$CI_CPU_FILE" | awk -F'[ms]' '{ t += $1 * 60 + $2 } END { printf "%d\n", t }' \
      >"$CI_CPU_FILE.seconds"
    mv "$CI_CPU_FILE.seconds" "$CI_CPU_FILE"
  fi
  return "$status"
}
trap ci_on_exit EXIT

if [[ -z ${CI_SCRATCH:-} ]]; then
  CI_SCRATCH=$(mktemp -d)
  ci_remove_scratch() { rm -rf "$CI_SCRATCH"; }
  at_exit ci_remove_scratch
fi
export CI_SCRATCH
if [[ -z ${CI_TEST_COUNT_FILE:-} ]]; then
  CI_TEST_COUNT_FILE=$CI_SCRATCH/test-count
  : >"$CI_TEST_COUNT_FILE"
  ci_print_count() {
    echo "== $(basename "$0" .sh): $(awk '{ n += $1 } END { print n + 0 }' "$CI_TEST_COUNT_FILE") tests"
  }
  # Before the scratch folder, which holds the count, is removed.
  ci_exit_commands=(ci_print_count "${ci_exit_commands[@]}")
fi

# add_tests N: adds N tests to the leg's count.
add_tests() {
  echo "$1" >>"$CI_TEST_COUNT_FILE"
}

# run_tests ARGUMENTS...: ctest -j "$JOBS" with these arguments, its output
# shown and read for the number of tests it ran, added to the leg's count
# whether they pass or not; its status is ctest's.
run_tests() {
  local log status=0
  log=$(mktemp -p "$CI_SCRATCH")
  ctest -j "$JOBS" "$@" | tee "$log" || status=$?
  add_tests "$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")"
  rm -f "$log"
  return "$status"
}

# suite PRESET [CTEST_ARGUMENTS...]: configures, builds and tests one preset.
suite() {
  local preset=$1
  shift
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$JOBS"
  run_tests --preset "$preset" "$@"
}
