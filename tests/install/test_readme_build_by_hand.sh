#!/usr/bin/env bash
# Runs the README's two blocks of "Building by hand" in order, as a user
# would from a fresh clone or a release tarball, on a machine without git:
# the library and the programs alone, installed under $HOME/glutwin, then
# the whole project with its tests. It fails unless
# the installed programs answer --help and CTest finds tests and they pass.
# Three commands are stood in for, so that the test leaves the machine alone
# and shares it: apt-get only checks that the packages it names are
# installed, nproc gives JOBS, and ctest runs only the tests matching
# SUBSET (the whole suite inside one of its tests would take too long), and
# fails when it finds none.
# Usage: test_readme_build_by_hand.sh SOURCE_DIR JOBS SUBSET
set -euo pipefail
source_dir=$1
jobs=$2
subset=$3
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/failure.sh"

# The files a clone or a release tarball would hold, as they stand in the
# working tree: everything but the repository's own folder and the build
# trees that .gitignore names. No git is needed, nor a checkout.
clone=$work/glutwin
mkdir -p "$clone"
tar -C "$source_dir" --anchored --exclude=./.git --exclude='./build*' -cf - . | tar -C "$clone" -xf - ||
    fail "could not copy the source files from $source_dir"
export HOME=$work/home
mkdir -p "$HOME"

cat >"$work/stand-ins.sh" <<STANDINS
apt-get() {
    [ "\$1" = install ] || { echo "apt-get \$1: not expected here" >&2; return 1; }
    shift
    local package
    for package in "\$@"; do
        dpkg-query -W -f='\${Status}' "\$package" 2>/dev/null | grep -q "install ok installed" ||
            { echo "the package \$package is not installed" >&2; return 1; }
    done
}
nproc() { echo $jobs; }
ctest() { command ctest "\$@" -R '$subset' --no-tests=error; }
STANDINS

# As on a machine without git: nothing the blocks run, the tests they build
# included, may need it.
mkdir -p "$work/no-git"
printf '#!/bin/sh\necho "git: not on this machine" >&2\nexit 127\n' >"$work/no-git/git"
chmod +x "$work/no-git/git"

run_block() {
    local name=$1 log=$2
    { cat "$work/stand-ins.sh"; "$here/readme_block.sh" "$clone/README.md" "$name"; } >"$work/block.sh" ||
        fail "the README has no block \"$name\""
    # The tests start virtual X servers of their own.
    (cd "$clone" && PATH="$work/no-git:$PATH" env -u DISPLAY bash -e "$work/block.sh") >"$log" 2>&1 ||
        fail "the README's block \"$name\" failed" "$log"
}

run_block "build the library and the programs" "$work/library.log"
for program in $(grep -Ev '^(#|$)' "$clone/apps/programs.txt" | cut -d' ' -f1) scene_viewer; do
    "$HOME/glutwin/bin/glutwin-$program" --help >"$work/help.txt" 2>&1 ||
        fail "the installed glutwin-$program --help failed" "$work/help.txt"
done

run_block "build and run the tests" "$work/tests.log"
counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$work/tests.log")
[ -n "$counts" ] && [ "${counts% *}" -eq 0 ] && [ "${counts#* }" -gt 0 ] ||
    fail "CTest in the README's block ran no test, or not all passed" "$work/tests.log"
echo "the README's blocks built the library and the programs, and then the tests, of which ${counts#* } ran and passed"
