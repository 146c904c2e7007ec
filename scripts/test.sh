#!/usr/bin/env bash
# Installs what is missing, then runs these stages in this order:
#   1 build        the program, every test program and the benchmarks (build/)
#   2 asan build   with clang, AddressSanitizer + UBSan (build-asan/): the headless tests and the
#                  fuzz targets, made from the same objects
#   3 fuzz         every fuzz target for HV_FUZZ_SECONDS seconds each, default 20, HV_JOBS at a
#                  time (scripts/fuzz.sh)
#   4 asan tests   the headless tests of the sanitizer build
#   5 tsan         the headless tests of the folders that run worker threads (CORE, SIMDATA,
#                  MODIFIER, PARAMETER, SCENEOBJ, SCENEOBJ/DATAVIEWER, FILEIO, PREFERENCE),
#                  those files that use threads, built with ThreadSanitizer
#                  (build-tsan/); any report fails them
#   6 tests        every test under one Xvfb server, Mesa's shader cache off; the programs that
#                  move the pointer or press keys start a server of their own for each test
# HV_STAGES (default: all) runs only the stages named in it, for example
# HV_STAGES="asan build,asan tests"; a stage that needs a build not made in this run uses the
# build folder as it is.
# Every stage runs even when an earlier one failed (a stage whose build failed is reported as
# not run); the command fails at the end and names each stage that failed.
# HV_JOBS (default: all processors) limits the parallel build and test jobs; the window tests
# run HV_TEST_JOBS at a time (default: twice HV_JOBS), as they spend much of their time waiting
# for the X server and the toolkit's event loop.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$HV_ROOT/scripts/install-deps.sh" || { echo "Installing the packages failed; nothing was built."; exit 1; }

HV_TEST_JOBS="${HV_TEST_JOBS:-$((HV_JOBS * 2))}"
failed=()
t_start=$(date +%s)
# stage <name> <command...>: runs the command, reports its time and remembers a failure.
stage() {
  local name="$1"; shift
  local t0; t0=$(date +%s)
  echo "=== $name"
  if "$@"; then
    echo "=== $name: ok ($(($(date +%s) - t0)) s)"
    return 0
  fi
  echo "=== $name: FAILED ($(($(date +%s) - t0)) s)"
  failed+=("$name")
  return 1
}
not_run() {
  echo "=== $1: not run ($2)"
  failed+=("$1 (not run)")
}

build_main() {
  hv_configure "$HV_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$HV_ROOT/build" -j "$HV_JOBS"
}
build_asan() {
  hv_configure_asan &&
    cmake --build "$HV_ROOT/build-asan" --target hv_headless_tests hv_fuzz_targets -j "$HV_JOBS"
}
asan_tests() {
  (cd "$HV_ROOT/build-asan" &&
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$HV_ROOT/tests/support/lsan.supp" \
    ctest -L headless --no-tests=error --output-on-failure -j "$HV_JOBS")
}
tsan_tests() {
  hv_configure "$HV_ROOT/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_TSAN=ON -DHV_BUILD_BENCH=OFF &&
    cmake --build "$HV_ROOT/build-tsan" --target hv_headless_tests -j "$HV_JOBS" &&
    (cd "$HV_ROOT/build-tsan" &&
      TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1" \
      ctest -L headless --no-tests=error --output-on-failure -j "$HV_JOBS")
}
# X servers: one shared by the window tests, and one per job for the programs that move the
# pointer or press keys (ctest hands those out as the resource "xserver", one test on each at a
# time, see tests/support/own-xserver.sh). Xvfb picks a free display itself (-displayfd): xvfb-run
# -a chooses by looking at lock files, which races with other X servers starting at the same time
# on a shared machine. -noreset: by default the server resets whenever its last client leaves and
# drops every client still in its connection handshake at that moment; with test programs
# starting and ending in parallel, one of them then now and then could not open the display.
# -ardelay 60000: a key the tests press is let go late on a busy machine, and the server would
# repeat it after 660 ms ("dofile" typed as "dofillle").
xvfb_pids=()
# start_xvfb <log>: starts a server and sets xvfb_display to its display number (empty: failed).
start_xvfb() {
  local numfile; numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -ardelay 60000 3>"$numfile" >"$1" 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 1 300); do [ -s "$numfile" ] && break; sleep 0.1; done
  xvfb_display=$(head -n 1 "$numfile" | tr -dc '0-9'); rm -f "$numfile"
}
all_tests() {
  local display lanes="" lane i
  start_xvfb "$HV_ROOT/build/xvfb.log"; display=$xvfb_display
  for i in $(seq 1 "$HV_TEST_JOBS"); do
    start_xvfb "$HV_ROOT/build/xvfb-lane$i.log"; lane=$xvfb_display
    [ -n "$lane" ] || { display=""; break; }
    lanes+="${lanes:+,}{\"id\": \"$lane\", \"slots\": 1}"
  done
  local rc=0
  if [ -z "$display" ]; then
    echo "Xvfb did not start:"; cat "$HV_ROOT"/build/xvfb*.log
    rc=1
  else
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"xserver": [%s]}]}\n' "$lanes" \
      >"$HV_ROOT/build/xservers.json"
    (cd "$HV_ROOT/build" &&
      DISPLAY=":$display" NO_AT_BRIDGE=1 LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true \
      ctest --no-tests=error --output-on-failure -j "$HV_TEST_JOBS" \
        --resource-spec-file "$HV_ROOT/build/xservers.json") || rc=$?
  fi
  kill "${xvfb_pids[@]}" 2>/dev/null
  wait "${xvfb_pids[@]}" 2>/dev/null
  xvfb_pids=()
  return $rc
}

# wanted <stage>: whether HV_STAGES names the stage (or is unset).
wanted() { [ -z "${HV_STAGES:-}" ] || [[ ",$HV_STAGES," == *",$1,"* ]]; }
built=0; asan_built=0
if wanted "build"; then stage "build" build_main; built=$?; fi
if wanted "asan build"; then stage "asan build" build_asan; asan_built=$?; fi
if wanted "fuzz"; then
  if [ "$asan_built" -eq 0 ]; then stage "fuzz" bash "$HV_ROOT/scripts/fuzz.sh" "${HV_FUZZ_SECONDS:-20}"
  else not_run "fuzz" "the asan build failed"; fi
fi
if wanted "asan tests"; then
  if [ "$asan_built" -eq 0 ]; then stage "asan tests" asan_tests; else not_run "asan tests" "the asan build failed"; fi
fi
if wanted "tsan"; then stage "tsan" tsan_tests; fi
if wanted "tests"; then
  if [ "$built" -eq 0 ]; then stage "tests" all_tests; else not_run "tests" "the build failed"; fi
fi

echo "The test command took $(($(date +%s) - t_start)) s on $HV_JOBS jobs."
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED stages: ${failed[*]}"
  exit 1
fi
echo "All ${HV_STAGES:+chosen }stages passed."
