#!/usr/bin/env bash
# Installs the build into a fresh prefix, builds an outside project against the
# installed package, runs it on a virtual X server of its own and checks that
# real X input reaches its Inventor scene with the right button, position,
# modifier and key, and that Escape ends it with status 1.
# Usage: test_installed_package.sh BUILD_DIR PROBE_SOURCE
set -euo pipefail
build_dir=$1
probe_source=$2
consumer_dir=$(cd "$(dirname "$0")/consumer" && pwd)

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S "$consumer_dir" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DPROBE_SOURCE="$probe_source" >/dev/null
cmake --build "$work/consumer" >/dev/null

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

"$work/consumer/consumer_probe" >"$work/out" 2>"$work/err" &
probe_pid=$!
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Event Probe$' >/dev/null 2>&1 && break
    sleep 0.1
done

# The probe's 200 by 150 window stands at the origin of the screen.
xdotool mousemove 50 30 keydown shift mousedown 1 mouseup 1 keyup shift key a
for _ in $(seq 1 100); do
    grep -q "key=97" "$work/out" && break
    sleep 0.1
done
xdotool key Escape
status=0
wait "$probe_pid" || status=$?
probe_pid=""

fail() {
    echo "FAILED: $1" >&2
    echo "--- probe output:" >&2
    cat "$work/out" >&2
    echo "--- probe errors:" >&2
    cat "$work/err" >&2
    exit 1
}
grep -q "^SoMouseButtonEvent button=BUTTON1 state=DOWN x=50 y=120 shift=1 ctrl=0 alt=0$" "$work/out" ||
    fail "the Shift-click did not arrive as BUTTON1 DOWN at (50, 120) with Shift"
grep -q "^SoKeyboardEvent key=97 state=DOWN x=50 y=120 shift=0 " "$work/out" ||
    fail "the key a did not arrive as key 97"
[ "$status" -eq 1 ] || fail "Escape ended the probe with status $status, not 1"
[ ! -s "$work/err" ] || fail "the probe wrote on standard error"
echo "the installed package builds an outside project whose window receives real input"
