#!/usr/bin/env bash
# The speed guard: instruction counts within budgets, AVX-512 above a floor.
#
# Speed guard (bench/check-speed build/release): each divisor scan that
# valgrind runs, write_divisors with the scan it takes, over an even and an
# odd sample, and random-lcm's fold of a slow draw at a fixed clock, each held
# to a budget of instructions counted by callgrind, which load does not move;
# a scan that valgrind cannot run (AVX-512) to a floor on its speed-up over
# n % k for this CPU's family. Builds build/release, with its tests and the
# benchmark, first where it is not there or not up to date.
# after: gcc
# packages: valgrind cmake make g++ libgtest-dev libbenchmark-dev
source .ci/lib.sh
cmake --preset release
cmake --build build/release -j "$JOBS"
bench/check-speed build/release
