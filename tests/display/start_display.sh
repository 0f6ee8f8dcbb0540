#!/usr/bin/env bash
# CTest's set-up of the tests that open windows in their own process: when
# CTest runs without DISPLAY, starts a virtual X server for the whole run and
# leaves its display name in STATE_DIR/display for with_display.sh, and its
# process id in STATE_DIR/pid for stop_display.sh. With DISPLAY set it does
# nothing, and the tests use that display.
# Usage: start_display.sh STATE_DIR
set -euo pipefail
state=$1
mkdir -p "$state"
rm -f "$state/display" "$state/pid" "$state/displayfd"

if [ -n "${DISPLAY:-}" ]; then
    echo "the tests use the display $DISPLAY"
    exit 0
fi

# The server is detached from this script, whose end CTest waits for with its
# output, and a watch ends it when CTest itself ends, should the clean-up
# test never run (an interrupted run).
ctest_pid=$PPID
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$state/displayfd" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
setsid bash -c 'while kill -0 "$1" 2>/dev/null && kill -0 "$2" 2>/dev/null; do sleep 1; done; kill "$2" 2>/dev/null' \
    watch "$ctest_pid" "$xvfb_pid" </dev/null >/dev/null 2>&1 &

for _ in $(seq 1 100); do
    [ -s "$state/displayfd" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$state/displayfd" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    echo "the virtual X server did not start" >&2
    exit 1
fi
echo "$xvfb_pid" >"$state/pid"
echo ":$(head -n 1 "$state/displayfd")" >"$state/display"
echo "started a virtual X server on $(cat "$state/display")"
