# The whole test suite built with g++, as the README's test command runs it.
#
# The whole test suite built with g++ in build/release, as the README's test
# command runs it; its quick part also runs the scans' checks and
# divisor-table under qemu-x86_64 on the CPU models of
# tests/divisors/cpu_models_test.cpp (CpuModelTest).
# packages: cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qemu-user
source .ci/lib.sh

suite release
