#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for a bounded time.
#   bash scripts/fuzz.sh            # about 20 s per target (what the test command runs)
#   bash scripts/fuzz.sh 1800       # a long local run: 30 minutes per target
#   bash scripts/fuzz.sh 60 fuzz_ConfItem   # one target
# A crash, a per-input timeout or a leak fails the run; the input is kept under
# build-fuzz/artifacts/<target>/ and its path printed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
SECONDS_EACH="${1:-20}"
ONLY="${2:-}"
BUILD="$HV_ROOT/build-fuzz"
if [ ! -f "$BUILD/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$HV_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHV_FUZZ=ON -DHV_BUILD_TESTS=OFF -DHV_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" --target hv_fuzz_targets -j "$HV_JOBS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$HV_ROOT/tests/support/lsan.supp"
failed=0
for exe in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  [ -n "$ONLY" ] && [ "$ONLY" != "$name" ] && continue
  seeds="$HV_ROOT/fuzz/corpus/${name#fuzz_}"
  work="$BUILD/corpus/$name"
  art="$BUILD/artifacts/$name"
  mkdir -p "$work" "$art"
  dirs=("$work")
  [ -d "$seeds" ] && dirs+=("$seeds")
  # Inputs that run Lua may use their whole step budget: seconds on a loaded machine.
  if "$exe" -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$art/" "${dirs[@]}" >"$BUILD/$name.log" 2>&1; then
    runs=$(grep -E '^stat::number_of_executed_units' "$BUILD/$name.log" | awk '{print $2}')
    echo "fuzz $name: ok, ${runs:-?} inputs in ${SECONDS_EACH} s"
  else
    echo "fuzz $name: FAILED; inputs kept in $art:"
    ls "$art"
    tail -40 "$BUILD/$name.log"
    failed=1
  fi
done
exit $failed
