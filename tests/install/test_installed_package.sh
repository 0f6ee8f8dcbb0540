#!/usr/bin/env bash
# Installs the build into a fresh prefix and builds outside projects against
# the installed package: the README's own cone program with the README's own
# CMakeLists.txt and commands and with its pkg-config line, and the event
# probe both ways. A shared library must export nothing but the classes and
# functions of its installed headers (check_exported_symbols.sh). Each runs on a virtual X server of its own: the cone must
# be drawn, real X input must reach the probe's Inventor scene with the right
# button, position, modifier and key, and Escape must end each with status 1.
# The installed programs must start from the prefix, the loader told
# nothing, and answer --help under their installed names.
#
# FORM is the form of the library to test, static or shared; BUILT_FORM the
# form the build tree holds. Another form than the build tree's is built
# here, the library and the programs, configured with CMAKE_OPTIONS.
# Usage: test_installed_package.sh BUILD_DIR SOURCE_DIR FORM BUILT_FORM [CMAKE_OPTIONS...]
set -euo pipefail
build_dir=$1
source_dir=$2
form=$3
built_form=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)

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

source "$(dirname "${BASH_SOURCE[0]}")/failure.sh"

# The README's commands install under and build against $HOME/glutwin.
export HOME=$work/home
prefix=$HOME/glutwin
mkdir -p "$HOME"
if [ "$form" != "$built_form" ]; then
    build_dir=$work/library
    shared=OFF
    [ "$form" = shared ] && shared=ON
    cmake -S "$source_dir" -B "$build_dir" -DBUILD_SHARED_LIBS=$shared \
        -DGLUTWIN_BUILD_TESTS=OFF -DGLUTWIN_BUILD_BENCH=OFF "$@" >"$work/library.log" 2>&1 &&
        cmake --build "$build_dir" --parallel 2 >>"$work/library.log" 2>&1 ||
        fail "the $form library and programs did not build" "$work/library.log"
fi
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed" "$work/install.log"

libdir=$(dirname "$(find "$prefix" -name 'libglutwin.*' -print -quit)")
case "$form" in
    static)
        [ -f "$libdir/libglutwin.a" ] && [ -z "$(find "$prefix" -name 'libglutwin.so*')" ] ||
            fail "the static form installed $(ls "$libdir"/libglutwin.*)"
        ;;
    shared)
        [ -z "$(find "$prefix" -name 'libglutwin.a')" ] || fail "the shared form installed libglutwin.a"
        soname=$(readelf -d "$libdir/libglutwin.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
        [ "$soname" = libglutwin.so.1 ] || fail "the shared library's soname is \"$soname\", not libglutwin.so.1"
        [ -e "$libdir/libglutwin.so.1" ] || fail "libglutwin.so.1 is not installed"
        # A sanitized library exports its runtime's marks and the leak
        # check's wrappers of glutInit and glutCreateWindow beside its classes.
        if [[ " $* " != *" -DGLUTWIN_SANITIZE=ON "* ]]; then
            "$here/check_exported_symbols.sh" "$libdir/libglutwin.so.1" "$prefix/include" >"$work/symbols.log" 2>&1 ||
                fail "the shared library exports more than its public classes" "$work/symbols.log"
        fi
        ;;
esac

# Every program starts without LD_LIBRARY_PATH, from the prefix and from a
# copy of it elsewhere (a shared library is found through the run path the
# program carries, relative to its own folder), and names itself as
# installed.
unset LD_LIBRARY_PATH
programs=""
if [[ " $* " != *" -DGLUTWIN_BUILD_APPS=OFF "* ]]; then
    programs="$(grep -Ev '^(#|$)' "$source_dir/apps/programs.txt" | cut -d' ' -f1) scene_viewer"
fi
moved=$work/moved
cp -a "$prefix" "$moved"
for copy in "$prefix" "$moved"; do
    for program in $programs; do
        installed=$copy/bin/glutwin-$program
        "$installed" --help >"$work/help.txt" 2>&1 || fail "$installed --help failed" "$work/help.txt"
        head -n 1 "$work/help.txt" | grep -Eq "^Usage: glutwin-$program( |$)" ||
            fail "glutwin-$program --help does not name glutwin-$program" "$work/help.txt"
        [ "$form" = shared ] || continue
        loaded=$(ldd "$installed" | sed -n 's/.*libglutwin\.so\.1 => \(.*\) (0x.*/\1/p')
        [ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$copy/${libdir#"$prefix"/}/libglutwin.so.1")" ] ||
            fail "$installed does not load the libglutwin.so.1 beside it: $(ldd "$installed" | grep glutwin)"
    done
done
rm -rf "$moved"

readme_block() {
    "$here/readme_block.sh" "$source_dir/README.md" "$1"
}

# Builds the README's cone program with the README's CMake file and commands.
cone_project=$work/cone-cmake
mkdir -p "$cone_project"
readme_block cone.cpp >"$cone_project/cone.cpp"
readme_block CMakeLists.txt >"$cone_project/CMakeLists.txt"
readme_block "build with CMake" >"$work/build-with-cmake.sh"
(cd "$cone_project" && bash -e "$work/build-with-cmake.sh") >"$work/cone-cmake.log" 2>&1 ||
    fail "the README's CMake commands did not build cone.cpp" "$work/cone-cmake.log"
! grep -q "CMake Warning" "$work/cone-cmake.log" ||
    fail "the README's CMake commands gave warnings" "$work/cone-cmake.log"

# The same program, and the event probe, with the README's pkg-config line.
pkg_config_project=$work/cone-pkg-config
mkdir -p "$pkg_config_project"
cp "$cone_project/cone.cpp" "$pkg_config_project/"
readme_block "build with pkg-config" >"$work/build-with-pkg-config.sh"
(cd "$pkg_config_project" && bash -e "$work/build-with-pkg-config.sh") >"$work/cone-pkg-config.log" 2>&1 ||
    fail "the README's pkg-config line did not build cone.cpp" "$work/cone-pkg-config.log"
sed "s|cone\.cpp|$source_dir/tests/e2e/event_probe.cpp|; s|-o cone|-o $work/probe_pkg_config|" \
    "$work/build-with-pkg-config.sh" >"$work/build-probe-with-pkg-config.sh"
bash -e "$work/build-probe-with-pkg-config.sh" >"$work/probe-pkg-config.log" 2>&1 ||
    fail "the event probe did not build with the README's pkg-config line" "$work/probe-pkg-config.log"

cmake -S "$here/consumer" -B "$work/probe" -DCMAKE_PREFIX_PATH="$prefix" \
    -DPROBE_SOURCE="$source_dir/tests/e2e/event_probe.cpp" >"$work/probe.log" 2>&1 &&
    cmake --build "$work/probe" >>"$work/probe.log" 2>&1 ||
    fail "the event probe did not build against the installed package" "$work/probe.log"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

# start PROGRAM TITLE: starts the program, its output in $work/out and
# $work/err, and waits for its window.
start() {
    "$1" >"$work/out" 2>"$work/err" &
    program_pid=$!
    window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "$1 did not open its window \"$2\"" "$work/out" "$work/err"
}

# end_with_escape PROGRAM: Escape must end it with status 1, and nothing may
# have been written on standard error.
end_with_escape() {
    xdotool key Escape
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 1 ] || fail "Escape ended $1 with status $status, not 1" "$work/out" "$work/err"
    [ ! -s "$work/err" ] || fail "$1 wrote on standard error" "$work/err"
}

# The cone stands in the middle of a black window, lit from the front: the
# middle of the window is grey. The first frame may still be on its way.
check_cone() {
    start "$1" Cone
    xdotool mousemove 200 200
    local brightness=0
    for _ in $(seq 1 100); do
        brightness=$(import -window "$window" -depth 8 -gravity center -crop 40x40+0+0 +repage \
            -format '%[fx:int(255*mean)]' info: 2>/dev/null || echo 0)
        [ "$brightness" -ge 64 ] && break
        sleep 0.1
    done
    [ "$brightness" -ge 64 ] || fail "$1 drew no cone: the middle of its window has brightness $brightness of 255"
    end_with_escape "$1"
}

check_probe() {
    start "$1" "Event Probe"
    # The probe's 200 by 150 window stands at the origin of the screen.
    xdotool mousemove 50 30 keydown shift mousedown 1 mouseup 1 keyup shift key a
    for _ in $(seq 1 100); do
        grep -q "key=97" "$work/out" && break
        sleep 0.1
    done
    grep -q "^SoMouseButtonEvent button=BUTTON1 state=DOWN x=50 y=120 shift=1 ctrl=0 alt=0$" "$work/out" ||
        fail "the Shift-click did not arrive as BUTTON1 DOWN at (50, 120) with Shift" "$work/out" "$work/err"
    grep -q "^SoKeyboardEvent key=97 state=DOWN x=50 y=120 shift=0 " "$work/out" ||
        fail "the key a did not arrive as key 97" "$work/out" "$work/err"
    end_with_escape "$1"
}

# A shared library must be the installed one: CMake records its folder in the
# program, the compiler line needs the loader told, as the README says.
uses_installed_library() {
    [ "$form" = static ] && return 0
    ldd "$1" | grep -q "libglutwin\.so\.1 => $libdir/libglutwin\.so\.1 " ||
        fail "$1 does not load the installed libglutwin.so.1: $(ldd "$1" | grep glutwin || echo none)"
}

uses_installed_library "$cone_project/build/cone"
uses_installed_library "$work/probe/consumer_probe"
check_cone "$cone_project/build/cone"
check_probe "$work/probe/consumer_probe"

[ "$form" = shared ] && export LD_LIBRARY_PATH=$libdir
uses_installed_library "$pkg_config_project/cone"
uses_installed_library "$work/probe_pkg_config"
check_cone "$pkg_config_project/cone"
check_probe "$work/probe_pkg_config"
echo "the installed $form package builds the README's cone and the event probe with CMake and with pkg-config; they draw and receive real input"
