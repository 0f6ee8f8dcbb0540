#!/usr/bin/env bash
# Runs the viewer's tables of hostile files on the installed viewer: installs
# the build into a fresh prefix and runs each test program given, with the
# GoogleTest filter given after it, on the prefix's glutwin-scene_viewer.
# Usage: test_installed_viewer_tables.sh BUILD_DIR TEST_PROGRAM FILTER [TEST_PROGRAM FILTER...]
set -euo pipefail
build_dir=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAILED: cmake --install" >&2
    exit 1
}
viewer=$work/prefix/bin/glutwin-scene_viewer
[ -x "$viewer" ] || { echo "FAILED: no $viewer in the install" >&2; exit 1; }

status=0
while [ $# -gt 0 ]; do
    program=$1 filter=$2
    shift 2
    GLUTWIN_SCENE_VIEWER=$viewer "$program" --gtest_filter="$filter" --gtest_brief=1 || status=1
done
exit $status
