#!/usr/bin/env bash
# Makes the Debian package with scripts/package and checks it as a user
# meets it, without installing it on this machine: its control fields name
# the libraries the binaries link and those Coin loads by name; lintian finds
# no error; unpacked with dpkg -x into a folder, it holds every program with
# its manual page, the library, headers, CMake package, glutwin.pc, data and
# licence under usr/; every program answers --help there, under its
# installed name; and on a virtual X server the clock and the viewer open
# their windows with their own scenes, from the package's data folder, and
# go by their installed names in ps; and cpack makes no package of a tree
# configured for another prefix than /usr.
# Usage: test_debian_package.sh SOURCE_DIR JOBS
set -euo pipefail
source_dir=$1
jobs=$2

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $1" >&2
    for log in "${@:2}"; do
        echo "--- $log:" >&2
        tail -n 40 "$log" >&2
    done
    exit 1
}

for tool in dpkg-deb dpkg-shlibdeps lintian file help2man; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/packages/ names the Debian package that brings it"
done

"$source_dir/scripts/package" --build-dir "$work/build" --jobs "$jobs" >"$work/package.log" 2>&1 ||
    fail "scripts/package failed" "$work/package.log" "$work/build/build.log" "$work/build/package.log"
version=$(sed -n 's/^project(glutwin VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
deb=$work/build/glutwin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "scripts/package made no $(basename "$deb"): $(ls "$work/build"/*.deb 2>/dev/null || echo nothing)"

dpkg-deb --field "$deb" Depends >"$work/depends"
# The package names alone, one a line: "libc6 (>= 2.34)" gives libc6.
tr ',' '\n' <"$work/depends" | sed 's/^ *//; s/[ |].*//' >"$work/depended"
for dependency in libcoin80c libglut3.12 libstdc++6 libsimage20 zlib1g libfreetype6 libfontconfig1; do
    grep -Fqx "$dependency" "$work/depended" || fail "the package does not depend on $dependency" "$work/depends"
done

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian found errors in the package" "$work/lintian.log"

root=$work/root
dpkg -x "$deb" "$root"
programs=$(grep -Ev '^(#|$)' "$source_dir/apps/programs.txt" | cut -d' ' -f1)
programs="$programs scene_viewer"
for program in $programs; do
    for file in usr/bin/glutwin-$program usr/share/man/man1/glutwin-$program.1.gz; do
        [ -f "$root/$file" ] || fail "the package has no $file"
    done
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in usr/lib/$multiarch/libglutwin.a usr/lib/$multiarch/cmake/glutwin/glutwinConfig.cmake \
    usr/lib/$multiarch/pkgconfig/glutwin.pc usr/include/glutwin/GlutWindowInventor.h \
    usr/share/glutwin/zantic.iv usr/share/glutwin/luxo.iv usr/share/glutwin/viewer_default.iv \
    usr/share/doc/glutwin/copyright usr/share/doc/glutwin/changelog.gz; do
    [ -f "$root/$file" ] || fail "the package has no $file"
done
grep -q "^Copyright: 2026 the glutwin authors$" "$root/usr/share/doc/glutwin/copyright" &&
    grep -q "^License: BSD-3-clause$" "$root/usr/share/doc/glutwin/copyright" ||
    fail "the package's copyright file does not give the licence" "$root/usr/share/doc/glutwin/copyright"

# The library is static: the programs need no loader path.
unset LD_LIBRARY_PATH
for program in $programs; do
    "$root/usr/bin/glutwin-$program" --help >"$work/help.txt" 2>&1 ||
        fail "glutwin-$program --help from the package failed" "$work/help.txt"
    head -n 1 "$work/help.txt" | grep -Eq "^Usage: glutwin-$program( |$)" ||
        fail "glutwin-$program --help does not name glutwin-$program" "$work/help.txt"
done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

# shows_its_scene PROGRAM TITLE EXIT_STATUS: started with no arguments from
# an empty folder, the program must open its window with a picture in it
# (its scene from the package's data folder), go by its installed name
# (the kernel keeps 15 characters of it), and end on Escape with the status
# given and nothing on standard error.
shows_its_scene() {
    local program=$1 title=$2 expected_status=$3
    mkdir -p "$work/run"
    (cd "$work/run" && exec "$root/usr/bin/$program") >"$work/out" 2>"$work/err" &
    program_pid=$!
    local window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$program from the package opened no window \"$title\"" "$work/out" "$work/err"
    local deviation=0
    for _ in $(seq 1 100); do
        deviation=$(import -window "$window" -depth 8 -format '%[fx:int(1000*standard_deviation)]' info: 2>/dev/null ||
            echo 0)
        [ "$deviation" -gt 0 ] && break
        sleep 0.1
    done
    [ "$deviation" -gt 0 ] || fail "$program from the package drew nothing: its window is of one colour"
    local name
    name=$(cat "/proc/$program_pid/comm")
    [ "$name" = "${program:0:15}" ] || fail "$program from the package goes by the name \"$name\" in ps"
    xdotool mousemove --window "$window" 20 20 key Escape
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq "$expected_status" ] ||
        fail "Escape ended $program with status $status, not $expected_status" "$work/out" "$work/err"
    # Only the clock's note that it shows its default face may be there.
    ! grep -Ev '^(NOTE: You can specify your own geometry file\.|Run: .* inputFile|Running with the default geometry, zantic\.iv)$' \
        "$work/err" >/dev/null || fail "$program wrote on standard error" "$work/err"
}

shows_its_scene glutwin-clock Quorvel 1
shows_its_scene glutwin-scene_viewer viewer_default.iv 0

# A tree configured for the default prefix lays its folders out for
# /usr/local: a plain cpack there makes no package, whose paths would be
# wrong under /usr, and says how to make one. Nothing needs building for it.
cmake -S "$source_dir" -B "$work/default" -DGLUTWIN_BUILD_TESTS=OFF -DGLUTWIN_BUILD_BENCH=OFF >"$work/default.log" 2>&1 ||
    fail "configuring a tree for the default prefix failed" "$work/default.log"
if (cd "$work/default" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
    fail "cpack made a package of a tree configured for /usr/local" "$work/cpack.log"
fi
grep -q 'configure it with -DCMAKE_INSTALL_PREFIX=/usr' "$work/cpack.log" ||
    fail "cpack's refusal does not say how to configure the tree" "$work/cpack.log"
! ls "$work/default"/*.deb >/dev/null 2>&1 || fail "cpack left a package of a tree configured for /usr/local"
echo "$(basename "$deb"): lintian finds no error; unpacked, its programs answer --help and the clock and the viewer show their scenes"
