#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the fuzz targets for a short
# time each, the headless tests in an AddressSanitizer + UBSan build, then all tests under one
# Xvfb server.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$HV_ROOT/scripts/install-deps.sh"

t0=$(date +%s)
hv_configure "$HV_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$HV_ROOT/build" -j "$HV_JOBS"
hv_configure "$HV_ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_BUILD_BENCH=OFF
cmake --build "$HV_ROOT/build-asan" --target hv_headless_tests -j "$HV_JOBS"
t1=$(date +%s)
echo "Build took $((t1 - t0)) s"

# Every reader of outside input is fuzzed briefly (a longer run: bash scripts/fuzz.sh 1800).
bash "$HV_ROOT/scripts/fuzz.sh" "${HV_FUZZ_SECONDS:-20}"
t1b=$(date +%s)
echo "Fuzzing took $((t1b - t1)) s"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$HV_ROOT/tests/support/lsan.supp"
(cd "$HV_ROOT/build-asan" && ctest -L headless --output-on-failure -j "$HV_JOBS")
t2=$(date +%s)
echo "Sanitizer tests took $((t2 - t1b)) s"

export NO_AT_BRIDGE=1 LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true
(cd "$HV_ROOT/build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$HV_JOBS")
t3=$(date +%s)
echo "Tests took $((t3 - t2)) s"
