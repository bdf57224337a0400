#!/usr/bin/env bash
# The speed guard: instruction counts within budgets, AVX-512 above a floor.
#
# bench/check-speed build/release: each divisor scan that valgrind runs,
# write_divisors and random-lcm's fold held to a budget of instructions
# counted by callgrind, which load does not move, and a scan that valgrind
# cannot run (AVX-512) to a floor on its speed-up over n % k for this CPU's
# family (bench/check-speed says what it measures; the limits are
# bench/speed-*.tsv).
# after: gcc
# packages: valgrind cmake make g++ libgtest-dev libbenchmark-dev python3
source .ci/lib.sh
# build/release is configured by the release preset only where it is not
# there yet; one that is (the gcc leg's, or the README's build) is brought up
# to date as it was configured, so that the leg is cheap after either and
# leaves the README's build as it was and up to date.
[[ -f build/release/CMakeCache.txt ]] || cmake --preset release
cmake --build build/release -j "$JOBS"
bench/check-speed build/release
