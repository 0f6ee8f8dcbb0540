#!/usr/bin/env bash
# Runs a test program on the virtual X server that start_display.sh started
# for this test run, if it started one; otherwise as it is. A program that
# dies says so in a line of its own: killed by a signal, or ended in the
# middle of its tests (a crash that GoogleTest cannot report, or an exit
# from inside the code under test). GoogleTest removes the file that
# TEST_PREMATURE_EXIT_FILE names only once its tests have run to the end.
# Usage: with_display.sh STATE_DIR PROGRAM [ARGUMENTS...]
state=$1
shift
if [ -s "$state/display" ]; then
    DISPLAY=$(cat "$state/display")
    export DISPLAY
fi
unfinished=$(mktemp)
trap 'rm -f "$unfinished"' EXIT
TEST_PREMATURE_EXIT_FILE=$unfinished "$@"
status=$?
if [ "$status" -gt 128 ] && signal=$(kill -l "$((status - 128))" 2>/dev/null); then
    echo "with_display.sh: $* was killed by signal $((status - 128)) (SIG$signal)" >&2
elif [ -e "$unfinished" ]; then
    echo "with_display.sh: $* ended with status $status before its tests had run to the end" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
