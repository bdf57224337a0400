#!/usr/bin/env bash
# The speed guard: instruction counts within budgets, AVX-512 above a floor.
#
# Speed guard (bench/check-speed build/release): each divisor scan that
# valgrind runs, write_divisors with the scan it takes, over an even and an
# odd sample, and random-lcm's fold of a slow draw at a fixed clock, each held
# to a budget of instructions counted by callgrind, which load does not move;
# a scan that valgrind cannot run (AVX-512) to a floor on its speed-up over
# n % k for this CPU's family. The limits are bench/speed-*.tsv.
# build/release is configured by the release preset only where it is not
# there yet; one that is (the gcc leg's, or the README's build) is brought up
# to date as it was configured, so that the leg is cheap after either and
# leaves the README's build as it was and up to date.
# after: gcc
# packages: valgrind cmake make g++ libgtest-dev libbenchmark-dev python3
source .ci/lib.sh
[[ -f build/release/CMakeCache.txt ]] || cmake --preset release
cmake --build build/release -j "$JOBS"
bench/check-speed build/release
