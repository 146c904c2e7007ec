#!/usr/bin/env bash
# own-xserver.sh <program> [args...]: runs one test program on an X server of its own and stops
# the server when the program ends. Programs that move the pointer or press keys run under it, so
# that no other program's window covers theirs or takes their clicks, and they can run beside
# the others. Listing the tests (--gtest_list_tests) needs no server.
# The test script starts one server per job beforehand and lists them in a file of ctest's
# resources (resource "xserver", its id the display number); ctest hands one to each such test,
# which runs on it alone, and starting a server per test is saved.
set -u
for a in "$@"; do
  [ "$a" = "--gtest_list_tests" ] && exec "$@"
done
if [[ "${CTEST_RESOURCE_GROUP_0_XSERVER:-}" =~ ^id:([0-9]+), ]]; then
  DISPLAY=":${BASH_REMATCH[1]}" exec "$@"
fi
dir=$(mktemp -d)
# Xvfb picks a free display itself (-displayfd). --pdeathsig: the server ends with this script
# even when a timeout kills the script outright. -ardelay 60000: no key repeats when a busy
# machine lets a pressed key go late.
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -ardelay 60000 \
  3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
child=""
cleanup() {
  [ -n "$child" ] && kill -TERM "$child" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
for _ in $(seq 1 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$dir/display" | tr -dc '0-9')
if [ -z "$display" ]; then
  echo "own-xserver: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
# In the background, so that a TERM from a timeout reaches the trap at once.
DISPLAY=":$display" "$@" &
child=$!
wait "$child"
rc=$?
child=""
exit "$rc"
