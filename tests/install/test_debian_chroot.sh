#!/usr/bin/env bash
# The Debian packages in a bare Debian, made with debootstrap from the
# mirrors apt uses here: the source package builds there with nothing but
# build-essential and the Build-Depends, into packages byte for byte the
# same as a build with more installed beside; and in a second bare Debian, the README's apt line with build-essential,
# cmake and pkg-config (no recommended package) is all that the README's
# program needs to build with CMake and with pkg-config, against the
# installed library. Skips, saying why, where no chroot can be made.
# Usage: test_debian_chroot.sh SOURCE_DIR JOBS
set -euo pipefail
source_dir=$1
jobs=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$source_dir/scripts/lib/common.sh"
skipped=77

work=$(mktemp -d)
mounts=()
cleanup() {
    local mount
    for mount in "${mounts[@]}"; do
        umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
    done
    # Nothing is removed while a mount is left inside.
    if ! grep -q " $work/" /proc/mounts; then
        rm -rf "$work"
    fi
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/failure.sh"

skip() {
    echo "SKIPPED: no bare Debian can be made here: $1"
    exit $skipped
}

[ "$(id -u)" -eq 0 ] || skip "making a chroot needs root"
command -v debootstrap >/dev/null || skip "debootstrap is missing (scripts/packages/package.txt names it)"
. /etc/os-release
# Debian's own lines of apt's sources here ("URI SUITE"), the release's
# first.
apt-cache policy | awk -v codename="$VERSION_CODENAME" '
    $2 ~ /^https?:/ && $3 ~ "^" codename "(-[a-z]+)?/main$" { sub("/main$", "", $3); print $2, $3 }' |
    sort -u -k2,2 >"$work/sources"
mirror=$(awk -v codename="$VERSION_CODENAME" '$2 == codename { print $1; exit }' "$work/sources")
[ -n "$mirror" ] || skip "apt has no mirror of Debian $VERSION_CODENAME's main"

bare=$work/bare
debootstrap --variant=minbase "$VERSION_CODENAME" "$bare" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    skip "debootstrap failed: $(grep -E '^E:' "$work/debootstrap.log" | tail -n 1 || tail -n 1 "$work/debootstrap.log")"
awk '{ print "deb " $1 " " $2 " main" }' "$work/sources" >"$bare/etc/apt/sources.list"
cp -a "$bare" "$work/builder"

# in_chroot ROOT COMMAND: runs the shell command as root in the chroot,
# with /proc, in a clean environment.
in_chroot() {
    local root=$1
    if ! grep -q " $root/proc " /proc/mounts; then
        mount -t proc proc "$root/proc" || skip "mounting /proc in the chroot failed"
        mounts+=("$root/proc")
    fi
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive DEB_BUILD_OPTIONS="parallel=$jobs" sh -e -c "$2"
}

# The source package built in the builder with its Build-Depends alone, and
# again in another folder once headers and libraries that a build might pick
# up unasked are installed too (valgrind's among them): the same packages.
mkdir -p "$work/builder/more"
glutwin_copy_sources "$work/builder/alone/glutwin"
extras="$(tr "\n" " " <"$source_dir/scripts/packages/bench.txt")libgtest-dev libxtst-dev"
in_chroot "$work/builder" "apt-get update -qq
    apt-get install -y -qq --no-install-recommends build-essential
    cd /alone/glutwin
    apt-get build-dep -y -qq ./
    dpkg-buildpackage -b -us -uc
    cp -a /alone/glutwin /more/glutwin-again
    apt-get install -y -qq --no-install-recommends $extras
    cd /more/glutwin-again
    dpkg-buildpackage -b -us -uc" >"$work/builder.log" 2>&1 ||
    fail "the source package did not build in a bare Debian with its Build-Depends" "$work/builder.log"
for package in libglutwin1 libglutwin-dev glutwin; do
    ls "$work/builder/alone/${package}_"*.deb >/dev/null 2>&1 || fail "the bare Debian made no $package" "$work/builder.log"
done
for deb in "$work/builder/alone"/*.deb; do
    cmp -s "$deb" "$work/builder/more/$(basename "$deb")" ||
        fail "$(basename "$deb") differs once other packages are installed in the bare Debian"
done

# The README's apt line, then its program built both ways.
readme_block() {
    "$here/readme_block.sh" "$source_dir/README.md" "$1"
}
mkdir -p "$bare/packages" "$bare/cone"
cp "$work/builder/alone"/libglutwin1_*.deb "$work/builder/alone"/libglutwin-dev_*.deb "$bare/packages/"
readme_block "install the Debian packages" >"$bare/packages/install.sh"
readme_block cone.cpp >"$bare/cone/cone.cpp"
readme_block CMakeLists.txt >"$bare/cone/CMakeLists.txt"
readme_block "build with CMake" >"$bare/cone/build-with-cmake.sh"
readme_block "build with pkg-config" >"$bare/cone/build-with-pkg-config.sh"
in_chroot "$bare" 'apt-get update -qq
    cd /packages
    sed "s/^apt install /apt-get install -y -qq --no-install-recommends /" install.sh >install-quietly.sh
    sh -e install-quietly.sh' >"$work/install.log" 2>&1 ||
    fail "the README's apt line did not install the packages in a bare Debian" "$work/install.log" "$bare/packages/install.sh"
in_chroot "$bare" 'cd /cone
    sh -e build-with-cmake.sh
    sh -e build-with-pkg-config.sh
    for program in build/cone cone; do
        ldd "$program" | grep -q "libglutwin\.so\.1 => /" || { echo "$program does not find libglutwin.so.1"; exit 1; }
    done' >"$work/cone.log" 2>&1 ||
    fail "the README's program did not build in a bare Debian with the packages" "$work/cone.log"
echo "in a bare Debian the source package builds, the same with more installed, and its packages build the README's program with CMake and with pkg-config"
