# The speed guard, bench/check-speed, on the default build (build/release,
# built here if the gcc leg has not built it): each scan's speed-up over
# n % k held to its floor (doc/speed.md).
# packages: cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev
source .ci/lib.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target divisors_bench
bench/check-speed build/release
