#!/usr/bin/env bash
# CTest's clean-up after the tests that open windows: ends the virtual X
# server that start_display.sh started, if it started one.
# Usage: stop_display.sh STATE_DIR
set -euo pipefail
state=$1
[ -f "$state/pid" ] || exit 0
pid=$(cat "$state/pid")
rm -f "$state/display" "$state/pid" "$state/displayfd"
kill "$pid" 2>/dev/null || exit 0
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null || true
