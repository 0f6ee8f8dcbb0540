#!/usr/bin/env bash
# Configures the project as on a machine that lacks the tests' or the
# benchmarks' packages (CMake is told not to find them): the library and the
# programs alone configure without them, and a part that is on stops
# configuring with a message naming the Debian packages and the option that
# leaves the part out.
# Usage: test_configure_without_packages.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

hide_all="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"

# Each row: a name | the options | "ok", or the words the message must hold.
cases=(
    "library and programs alone|-DGLUTWIN_BUILD_TESTS=OFF -DGLUTWIN_BUILD_BENCH=OFF $hide_all|ok"
    "tests without GoogleTest|-DGLUTWIN_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|apt-get install libgtest-dev) -DGLUTWIN_BUILD_TESTS=OFF"
    "tests without Xlib, XTest and DAMAGE|-DGLUTWIN_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON|apt-get install libx11-dev libxtst-dev libxdamage-dev) -DGLUTWIN_BUILD_TESTS=OFF"
    "benchmarks without Google Benchmark|-DGLUTWIN_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON|apt-get install libbenchmark-dev) -DGLUTWIN_BUILD_BENCH=OFF"
    "benchmarks without Xlib|-DGLUTWIN_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON|apt-get install libx11-dev) -DGLUTWIN_BUILD_BENCH=OFF"
)

failures=0
index=0
for row in "${cases[@]}"; do
    IFS='|' read -r name options expected <<<"$row"
    index=$((index + 1))
    log=$work/$index.log
    status=0
    # shellcheck disable=SC2086 # the options are words
    cmake -S "$source_dir" -B "$work/$index" $options >"$log" 2>&1 || status=$?
    # CMake wraps its messages; the words are compared on one line.
    message=$(tr -s ' \n' ' ' <"$log")
    if [ "$expected" = ok ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAILED: $name: configuring stopped" >&2
            cat "$log" >&2
            failures=$((failures + 1))
        fi
        continue
    fi
    ok=true
    [ "$status" -ne 0 ] || ok=false
    for words in "${expected% *}" "${expected##* }"; do
        [[ "$message" == *"$words"* ]] || ok=false
    done
    if ! $ok; then
        echo "FAILED: $name: expected configuring to stop naming \"${expected% *}\" and \"${expected##* }\"" >&2
        cat "$log" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "configuring without the tests' and the benchmarks' packages: ${#cases[@]} cases as expected"
