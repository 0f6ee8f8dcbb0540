#!/usr/bin/env bash
# Proves that every benchmark program still runs: each once, briefly, on a
# virtual X server of its own. It measures nothing; scripts/bench does.
# Usage: smoke_test.sh BENCH_DIR SCENE_FILE (the build tree's bench folder, and
# the file that the comparison with the Qt viewer opens)
set -euo pipefail
bench=$1
scene_file=$2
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
    for scene in navigation 10000; do
        run "$bench/${side}_viewer" --scene=$scene "${brief[@]}"
    done
    # The counting mode, without valgrind: the counts are not taken.
    run "$bench/${side}_events" --scene=cone_dragger --instructions=2
done
run "$bench/bench_viewer" --scene=assembly_antialiased "${brief[@]}"
run "$bench/floor_capture_raw" "${brief[@]}"
run "$bench/bench_startup" --runs=1
run "$bench/bench_output" --runs=1 "$bench/../bin/scene_viewer" four_shapes="$scene_file"
run "$bench/bench_idle" --seconds=0.5 cone_dragger
run "$bench/bench_idle" --seconds=0.5 clock
run "$bench/bench_peak_memory" --runs=1 --settle-seconds=0 viewer/peak_memory "$bench/../bin/scene_viewer" \
    "$bench/floor_scene_viewer" "$scene_file"
large_model=$(mktemp --suffix=.iv)
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$fd_file" "$large_model"' EXIT
run "$bench/write_assembly_model" "$large_model"
run "$bench/bench_reading" --runs=1 four_shapes="$scene_file" model100k="$large_model"
run "$bench/bench_isolation" --runs=1 --memory-runs=1 --settle-seconds=0 "$bench/../bin/scene_viewer" \
    four_shapes="$scene_file"
# Both viewers reach a first frame that shows the model (the first-swap shim
# ends them there with status 0, and only there).
for viewer in "$bench/../bin/scene_viewer" "$bench/floor_scene_viewer" "$bench/qt_viewer"; do
    [ -x "$viewer" ] || continue
    for file in "$scene_file" "$large_model"; do
        echo "== $viewer $file, to the first frame that shows it"
        LD_PRELOAD="$bench/libfirst_swap_exit.so" GLUTWIN_BENCH_MODEL_FRAME=1 timeout 60 "$viewer" "$file" >/dev/null
    done
done
meshes=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$fd_file" "$large_model" "$meshes"' EXIT
run "$bench/write_mesh_models" 2000 "$meshes/mesh.stl" "$meshes/mesh.glb" "$meshes/mesh.iv"
# f3d is installed for the benchmarks alone; without it, the viewer's side.
if command -v f3d >/dev/null; then
    run "$bench/compare_f3d" --runs=1 "$bench/../bin/scene_viewer" f3d mesh_stl="$meshes/mesh.stl" \
        mesh_glb="$meshes/mesh.glb" --window-only mesh_iv="$meshes/mesh.iv"
else
    run "$bench/compare_f3d" --runs=1 "$bench/../bin/scene_viewer" f3d --window-only mesh_stl="$meshes/mesh.stl" \
        mesh_glb="$meshes/mesh.glb" mesh_iv="$meshes/mesh.iv"
fi
# Built only where CMake found Coin's Qt viewer library.
if [ -x "$bench/qt_viewer" ]; then
    run "$bench/compare_qt" --runs=1 --still-seconds=0.5 --spin-seconds=0.5 \
        "$bench/../bin/scene_viewer" "$bench/qt_viewer" "$scene_file"
fi
