#!/usr/bin/env bash
# Sets up the machine, checks the sources against .clang-format, builds chartplug with
# warnings as errors and runs the whole suite.
# CHARTPLUG_FUZZ_CI=1 also builds the fuzz harnesses with clang and runs each briefly
# (FUZZ_SECONDS, default 60); CHARTPLUG_SANITIZE=1 adds a pass of the whole suite built
# with address and undefined-behaviour sanitizers, and a ThreadSanitizer pass over the
# tests of the backends that draw on threads of their own (the raster backend).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"
status=0
bash scripts/check-format.sh || status=$?

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHARTPLUG_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" || status=$?

if [ "${CHARTPLUG_FUZZ_CI:-0}" = "1" ]; then
  FUZZ_JOBS="$jobs" bash fuzz/run_ci.sh || status=$?
fi

if [ "${CHARTPLUG_SANITIZE:-0}" = "1" ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCHARTPLUG_SANITIZE=ON -DCHARTPLUG_WERROR=ON
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" || status=$?

  tsan=-fsanitize=thread
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHARTPLUG_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$tsan" -DCMAKE_EXE_LINKER_FLAGS="$tsan" \
    -DCMAKE_SHARED_LINKER_FLAGS="$tsan" -DCMAKE_MODULE_LINKER_FLAGS="$tsan"
  cmake --build build-tsan -j"$jobs" --target test_backends_raster test_perf-fidelity
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
    -R 'RasterBackend|ThinLineRasterizer|MarkerSprites|ParkedThreads|Fidelity' || status=$?
fi
exit "$status"
