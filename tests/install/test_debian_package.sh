#!/usr/bin/env bash
# Makes the Debian packages with scripts/package twice, in two folders, and
# checks them as a user meets them, without installing them on this
# machine: the two builds are byte for byte the same; libglutwin1,
# libglutwin-dev and glutwin have their sections, Multi-Arch and
# dependencies (dpkg-gencontrol names each once); lintian finds no error and no
# warning; the library's symbols file is there, and the binaries carry no
# debugging sections; the manual pages bear the date of debian/changelog;
# unpacked with dpkg -x into a folder, they hold every program with its
# manual page, the library, the headers under one folder, CMake package,
# glutwin.pc, data and licence; every program answers --help there, under
# its installed name; the desktop entry validates, and the thumbnailer's
# command, as its entry gives it, makes a thumbnail with no X server; and
# on a virtual X server the clock and the viewer open their windows with
# their own scenes, from the package's data folder.
# Usage: test_debian_package.sh SOURCE_DIR BUILD_DIR JOBS
set -euo pipefail
source_dir=$1
build_dir=$2
jobs=$3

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

for tool in dpkg-buildpackage dh dpkg-deb lintian desktop-file-validate update-mime-database file help2man; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/packages/ names the Debian package that brings it"
done

# Two builds in folders whose names differ, even in length.
for folder in one second; do
    "$source_dir/scripts/package" --build-dir "$work/$folder" --jobs "$jobs" >"$work/$folder.log" 2>&1 ||
        fail "scripts/package failed" "$work/$folder.log" "$work/$folder/package.log"
done
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
architecture=$(dpkg --print-architecture)
for package in libglutwin1 libglutwin-dev glutwin; do
    deb=$work/one/${package}_${version}_$architecture.deb
    [ -f "$deb" ] || fail "scripts/package made no $(basename "$deb"): $(ls "$work/one"/*.deb 2>/dev/null || echo nothing)"
done
for deb in "$work/one"/*.deb; do
    cmp -s "$deb" "$work/second/$(basename "$deb")" ||
        fail "two builds in different folders made different $(basename "$deb")"
done
deb() {
    echo "$work/one/${1}_${version}_$architecture.deb"
}

# field PACKAGE FIELD
field() {
    dpkg-deb --field "$(deb "$1")" "$2"
}
# The package names alone, one a line: "libc6 (>= 2.34)" gives libc6.
depended() {
    field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/[ |].*//'
}
[ "$(field libglutwin1 Section)" = libs ] && [ "$(field libglutwin1 Multi-Arch)" = same ] ||
    fail "libglutwin1 is of section \"$(field libglutwin1 Section)\", Multi-Arch \"$(field libglutwin1 Multi-Arch)\""
[ "$(field libglutwin-dev Section)" = libdevel ] && [ "$(field libglutwin-dev Multi-Arch)" = same ] ||
    fail "libglutwin-dev is of section \"$(field libglutwin-dev Section)\", Multi-Arch \"$(field libglutwin-dev Multi-Arch)\""
field libglutwin-dev Depends | tr ',' '\n' | sed 's/^ *//' | grep -Fqx "libglutwin1 (= $version)" ||
    fail "libglutwin-dev does not depend on libglutwin1 of its own version: $(field libglutwin-dev Depends)"
for dependency in libcoin-dev freeglut3-dev libglu1-mesa-dev libpng-dev; do
    depended libglutwin-dev | grep -Fqx "$dependency" ||
        fail "libglutwin-dev does not depend on $dependency: $(field libglutwin-dev Depends)"
done
for dependency in libglutwin1 libcoin80c libglut3.12 libstdc++6 libsimage20 zlib1g libfreetype6 libfontconfig1; do
    depended glutwin | grep -Fqx "$dependency" ||
        fail "glutwin does not depend on $dependency: $(field glutwin Depends)"
done

lintian --fail-on error,warning "$(deb libglutwin1)" "$(deb libglutwin-dev)" "$(deb glutwin)" >"$work/lintian.log" 2>&1 ||
    fail "lintian found errors or warnings in the packages" "$work/lintian.log"

root=$work/root
for package in libglutwin1 libglutwin-dev glutwin; do
    dpkg-deb -x "$(deb $package)" "$root"
done
dpkg-deb --ctrl-tarfile "$(deb libglutwin1)" | tar -x -O ./symbols >"$work/symbols" 2>/dev/null ||
    fail "libglutwin1 has no symbols file"
grep -q '^libglutwin\.so\.1 libglutwin1 ' "$work/symbols" ||
    fail "libglutwin1's symbols file is not of libglutwin.so.1" "$work/symbols"

programs=$(grep -Ev '^(#|$)' "$source_dir/apps/programs.txt" | cut -d' ' -f1)
programs="$programs scene_viewer"
for program in $programs; do
    for file in usr/bin/glutwin-$program usr/share/man/man1/glutwin-$program.1.gz; do
        [ -f "$root/$file" ] || fail "the packages have no $file"
    done
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in usr/lib/$multiarch/libglutwin.so.1 usr/lib/$multiarch/libglutwin.so \
    usr/lib/$multiarch/cmake/glutwin/glutwinConfig.cmake usr/lib/$multiarch/pkgconfig/glutwin.pc \
    usr/include/glutwin/GlutWindowInventor.h usr/include/glutwin/zyl/framebuffer.h \
    usr/share/glutwin/zantic.iv usr/share/glutwin/luxo.iv usr/share/glutwin/viewer_default.iv \
    usr/share/applications/glutwin-scene_viewer.desktop usr/share/thumbnailers/glutwin.thumbnailer \
    usr/share/doc/glutwin/copyright usr/share/doc/glutwin/changelog.gz; do
    [ -e "$root/$file" ] || fail "the packages have no $file"
done
[ "$(ls "$root/usr/include")" = glutwin ] || fail "the headers take more than one folder: $(ls "$root/usr/include")"
grep -qx 'prefix=/usr' "$root/usr/lib/$multiarch/pkgconfig/glutwin.pc" ||
    fail "glutwin.pc does not give the prefix /usr" "$root/usr/lib/$multiarch/pkgconfig/glutwin.pc"
cmp -s "$root/usr/share/doc/glutwin/copyright" "$build_dir/copyright" ||
    fail "debian/copyright is not the licence as LICENSE gives it (see $build_dir/copyright)"

# What dh_strip takes out of every binary.
for binary in "$root/usr/lib/$multiarch/libglutwin.so.1" "$root"/usr/bin/glutwin-*; do
    sections=$(readelf -S -W "$binary" | { grep -Eo ' \.(debug_[a-z_]+|symtab|comment) ' || true; } | tr -d ' ' | sort -u | tr '\n' ' ')
    [ -z "$sections" ] || fail "$(basename "$binary") keeps the sections $sections"
done

# The manual pages are dated by the changelog's entry, not by the build.
month=$(LC_ALL=C date -u -d "@$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)" '+%B %Y')
for page in "$root"/usr/share/man/man1/*.1.gz; do
    zcat "$page" | grep -q "^\.TH [^ ]* \"1\" \"$month\" " ||
        fail "$(basename "$page") is not dated $month: $(zcat "$page" | grep '^\.TH')"
done

export LD_LIBRARY_PATH=$root/usr/lib/$multiarch
for program in $programs; do
    "$root/usr/bin/glutwin-$program" --help >"$work/help.txt" 2>&1 ||
        fail "glutwin-$program --help from the package failed" "$work/help.txt"
    head -n 1 "$work/help.txt" | grep -Eq "^Usage: glutwin-$program( |$)" ||
        fail "glutwin-$program --help does not name glutwin-$program" "$work/help.txt"
done

# The desktop entry and the thumbnailer offer the viewer for the same types,
# each a type that shared-mime-info knows or the package defines.
desktop=$root/usr/share/applications/glutwin-scene_viewer.desktop
thumbnailer=$root/usr/share/thumbnailers/glutwin.thumbnailer
desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 && [ ! -s "$work/validate.log" ] ||
    fail "desktop-file-validate finds fault with the desktop entry" "$work/validate.log"
types=$(sed -n 's/^MimeType=//p' "$desktop")
[ -n "$types" ] && [ "$(sed -n 's/^MimeType=//p' "$thumbnailer")" = "$types" ] ||
    fail "the desktop entry and the thumbnailer list other types" "$desktop" "$thumbnailer"
# shared-mime-info's database made afresh with the package's definitions:
# every type listed is in it, and Inventor's files are of Inventor's type.
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$root"/usr/share/mime/packages/*.xml "$work/mime/packages/"
XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" >"$work/mime.log" 2>&1 && [ ! -s "$work/mime.log" ] ||
    fail "shared-mime-info does not take the package's MIME definitions" "$work/mime.log"
for type in ${types//;/ }; do
    grep -Fqx "$type" "$work/mime/types" || fail "neither shared-mime-info nor the package defines the type $type"
done
grep -Eq '^[0-9]+:application/x-inventor:\*\.iv$' "$work/mime/globs2" ||
    fail "the package's MIME definitions do not give *.iv files Inventor's type" "$work/mime/globs2"

# The thumbnailer's command, as a file manager runs it: its own program
# found on PATH, the file, the thumbnail and the size put in, no display. A
# file manager may make the thumbnail's file before it asks.
cat >"$work/red cube.iv" <<'SCENE'
#Inventor V2.1 ascii
Separator { BaseColor { rgb 1 0 0 } Cube { } }
SCENE
: >"$work/thumbnail.png"
exec=$(sed -n 's/^Exec=//p' "$thumbnailer")
exec=${exec//%i/"'$work/red cube.iv'"}
exec=${exec//%o/"'$work/thumbnail.png'"}
exec=${exec//%s/128}
(unset DISPLAY && PATH=$root/usr/bin:$PATH && eval "$exec") >"$work/thumbnail.log" 2>&1 ||
    fail "the thumbnailer's command failed: $exec" "$work/thumbnail.log"
file "$work/thumbnail.png" | grep -q 'PNG image data, 128 x 128,' ||
    fail "the thumbnailer made no 128 x 128 PNG: $(file "$work/thumbnail.png")"
red=$(convert "$work/thumbnail.png" -gravity center -crop 8x8+0+0 +repage -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)]' info:)
[ "${red% *}" -ge 100 ] && [ "${red#* }" -le 40 ] ||
    fail "the thumbnail shows no red cube in its middle: red and green are $red"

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
echo "the three packages build the same twice, lintian finds nothing, unpacked their programs answer --help, the thumbnailer makes a thumbnail and the clock and the viewer show their scenes"
