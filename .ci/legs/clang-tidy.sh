# clang-tidy over every C++ file of the clang build; any finding fails.
#
# clang-tidy with the checks of .clang-tidy over every file of common,
# programs, bench and tests in the clang build's compile database
# (build/clang, configured here with the tests' precompiled header if the
# clang leg has not built it); any finding fails.
# after: clang
# packages: cmake make clang clang-tidy libgtest-dev libgmock-dev libbenchmark-dev
source .ci/lib.sh

[[ -f build/clang/compile_commands.json ]] || cmake --preset clang >/dev/null
# The tests' precompiled header, which their compile commands include, made
# here when the clang leg has not built it.
cmake --build build/clang -j "$JOBS" --target test_headers >/dev/null
run-clang-tidy -p build/clang -j "$JOBS" -quiet "$PWD/(common|programs|bench|tests)/" 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
