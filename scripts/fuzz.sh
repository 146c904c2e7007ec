#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan, in the sanitizer build build-asan/, which
# the test command shares with the sanitizer tests) and runs each for a bounded time, HV_JOBS
# targets side by side (all processors by default).
#   bash scripts/fuzz.sh            # about 20 s per target (what the test command runs)
#   bash scripts/fuzz.sh 1800       # a long local run: 30 minutes per target
#   bash scripts/fuzz.sh 60 fuzz_ConfItem   # one target
# A crash, a per-input timeout or a leak fails the run; the input is kept under
# build-asan/artifacts/<target>/ and its path printed. Every target runs even when another one
# failed; the script fails at the end, naming them.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
SECONDS_EACH="${1:-20}"
ONLY="${2:-}"
# libFuzzer reads anything but a positive number as "no time limit".
if ! [[ "$SECONDS_EACH" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: the seconds per target must be a positive whole number, not '$SECONDS_EACH'"
  exit 1
fi
BUILD="$HV_ROOT/build-asan"
hv_configure_asan || { echo "fuzz: configure failed"; exit 1; }
cmake --build "$BUILD" --target hv_fuzz_targets -j "$HV_JOBS" || { echo "fuzz: build failed"; exit 1; }
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$HV_ROOT/tests/support/lsan.supp"

# run_target <exe>: one target for SECONDS_EACH seconds; its verdict goes to <name>.result.
run_target() {
  local exe="$1" name; name=$(basename "$exe")
  local seeds="$HV_ROOT/fuzz/corpus/${name#fuzz_}"
  local work="$BUILD/corpus/$name" art="$BUILD/artifacts/$name"
  mkdir -p "$work" "$art"
  local dirs=("$work")
  [ -d "$seeds" ] && dirs+=("$seeds")
  # Inputs that run Lua may use their whole step budget: seconds on a loaded machine.
  if "$exe" -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$art/" "${dirs[@]}" >"$BUILD/$name.log" 2>&1; then
    # A run that ends before printing its stats has no count; that is not a failure.
    local runs; runs=$(grep -E '^stat::number_of_executed_units' "$BUILD/$name.log" | awk '{print $2}' || true)
    echo "ok ${runs:-?}" >"$BUILD/$name.result"
  else
    echo "FAILED" >"$BUILD/$name.result"
  fi
}

names=()
for exe in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  [ -n "$ONLY" ] && [ "$ONLY" != "$name" ] && continue
  names+=("$name")
  rm -f "$BUILD/$name.result"
  # Each target is one process on one core: as many run at once as there are jobs.
  while [ "$(jobs -rp | wc -l)" -ge "$HV_JOBS" ]; do wait -n; done
  run_target "$exe" &
done
wait
failed=()
for name in "${names[@]}"; do
  result=$(cat "$BUILD/$name.result" 2>/dev/null || echo "FAILED")
  if [[ "$result" == ok* ]]; then
    echo "fuzz $name: ok, ${result#ok } inputs in ${SECONDS_EACH} s"
  else
    echo "fuzz $name: FAILED; inputs kept in $BUILD/artifacts/$name:"
    ls "$BUILD/artifacts/$name"
    tail -40 "$BUILD/$name.log"
    failed+=("$name")
  fi
done
# A target stopped in the middle of an input (its time is up, a crash) leaves that input's
# scratch files behind: remove those whose process is gone.
for f in /dev/shm/hvfuzz-* /tmp/hvfuzz-*; do
  [ -e "$f" ] || continue
  pid=${f##*/hvfuzz-}
  pid=${pid%%[!0-9]*}
  [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null && rm -rf -- "$f"
done
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no target ran${ONLY:+ (no target named $ONLY)}"
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#names[@]} targets failed: ${failed[*]}"
  exit 1
fi
exit 0
