# The test suite built with clang++, but label slow.
#
# The test suite built with clang++ (build/clang), but the whole
# perfect-search run (label slow), which would only repeat what the gcc leg
# and the scans' own tests check.
# packages: cmake make clang libgtest-dev libgmock-dev libbenchmark-dev qemu-user
source .ci/lib.sh

suite clang --label-exclude slow
