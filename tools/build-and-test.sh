#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize the build goes to build-asan with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
dir=build
# Line tables are all a test run needs (file and line of every frame of a failure's backtrace);
# full debug information would cost a third of the build. Configure build/ yourself for more.
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # Line tables here too: a sanitizer's report names file and line of every frame. The
  # benchmarks are not run here, so not built.
  flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DECU_SANITIZE=ON
    -DECU_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# The flags go to a new build folder only: a folder configured by hand keeps its own.
if [ -f "$dir/CMakeCache.txt" ]; then flags=(); fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
python3 tools/check_texts.py
# Most tests wait on the virtual unit's line or on a virtual clock, not on the processor (a run
# keeps two cores a quarter busy), so three run per core.
cd "$dir" && ctest --output-on-failure -j"$(( $(nproc) * 3 ))"
