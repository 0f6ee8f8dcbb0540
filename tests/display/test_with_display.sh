#!/usr/bin/env bash
# with_display.sh says how a test program died, and a program that ends
# before its tests have run to the end fails even with status 0.
# Usage: test_with_display.sh SCRIPTS_DIR
set -uo pipefail
scripts=$1
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
failures=0

# expect NAME STATUS LINE COMMAND...: with_display.sh running COMMAND ends
# with STATUS and its standard error holds LINE (none when LINE is empty).
expect() {
    local name=$1 expected_status=$2 line=$3
    shift 3
    local error status
    error=$(bash "$scripts/with_display.sh" "$state" "$@" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne "$expected_status" ]; then
        echo "FAILED: $name: status $status, not $expected_status; standard error: $error" >&2
        failures=$((failures + 1))
    elif [ -n "$line" ] && ! grep -Fq -- "$line" <<<"$error"; then
        echo "FAILED: $name: standard error does not say \"$line\": $error" >&2
        failures=$((failures + 1))
    elif [ -z "$line" ] && [ -n "$error" ]; then
        echo "FAILED: $name: standard error should be empty: $error" >&2
        failures=$((failures + 1))
    fi
}

# What GoogleTest does at the end of its tests.
finishes='rm -f "$TEST_PREMATURE_EXIT_FILE"; exit'
expect "tests run to the end" 0 "" bash -c "$finishes 0"
expect "a failing test" 1 "" bash -c "$finishes 1"
expect "a crash" 139 "was killed by signal 11 (SIGSEGV)" bash -c 'kill -SEGV $$'
expect "killed from outside" 137 "was killed by signal 9 (SIGKILL)" bash -c 'kill -KILL $$'
expect "an exit 0 in the middle" 1 "ended with status 0 before its tests had run to the end" bash -c 'exit 0'
expect "an exit 3 in the middle" 3 "ended with status 3 before its tests had run to the end" bash -c 'exit 3'
[ "$failures" -eq 0 ] && echo "with_display.sh said how each program ended"
exit $((failures > 0))
