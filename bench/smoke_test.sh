#!/usr/bin/env bash
# Proves that every benchmark program still runs: each once, briefly, on a
# virtual X server of its own. It measures nothing; scripts/bench does.
# Usage: smoke_test.sh BENCH_DIR (the build tree's bench folder)
set -euo pipefail
bench=$1
programs=()
while read -r name _; do
    programs+=("$name")
done < <(grep -Ev '^(#|$)' "$(dirname "$0")/../apps/programs.txt")

fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$fd_file"' EXIT
for _ in $(seq 1 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
done
[ -s "$fd_file" ] || { echo "bench_smoke: the virtual X server did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$fd_file")"

run() {
    echo "== $*"
    "$@" >/dev/null
}

brief=(--benchmark_min_time=0.001 --benchmark_repetitions=1)
for side in bench floor; do
    for scene in cone_dragger arrow_sliders manip_picker; do
        run "$bench/${side}_events" --scene=$scene "${brief[@]}"
    done
    for scene in "${programs[@]}"; do
        run "$bench/${side}_frames" --scene=$scene "${brief[@]}"
    done
    run "$bench/${side}_capture" "${brief[@]}"
    # The counting mode, without valgrind: the counts are not taken.
    run "$bench/${side}_events" --scene=cone_dragger --instructions=2
done
run "$bench/bench_startup" --runs=1
run "$bench/bench_idle" --seconds=0.5 cone_dragger
run "$bench/bench_idle" --seconds=0.5 clock
