#!/usr/bin/env bash
# Runs a test program on the virtual X server that start_display.sh started
# for this test run, if it started one; otherwise as it is.
# Usage: with_display.sh STATE_DIR PROGRAM [ARGUMENTS...]
state=$1
shift
if [ -s "$state/display" ]; then
    DISPLAY=$(cat "$state/display")
    export DISPLAY
fi
exec "$@"
