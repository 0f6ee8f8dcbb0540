#!/usr/bin/env bash
# Every program has a manual page in the build tree, under its installed name,
# that man renders without a warning: its NAME line gives the installed name
# and its summary, and its SYNOPSIS (help2man's reading of the usage line)
# names the installed program.
# Usage: test_man_pages.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
programs=$(grep -Ev '^(#|$)' "$source_dir/apps/programs.txt" | cut -d' ' -f1)
for program in $programs scene_viewer; do
    name=glutwin-$program
    page=$build_dir/man/man1/$name.1.gz
    if [ ! -f "$page" ]; then
        echo "FAILED: $name has no manual page $page" >&2
        failures=$((failures + 1))
        continue
    fi
    LC_ALL=C MANPAGER=cat PAGER=cat MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/warnings" || true
    ok=true
    grep -Eq "^ +$name - [a-z]" "$work/page" || ok=false
    grep -A1 "^SYNOPSIS$" "$work/page" | grep -Eq "^ +$name( |$)" || ok=false
    [ ! -s "$work/warnings" ] || ok=false
    if ! $ok; then
        echo "FAILED: man does not render $name.1.gz with its name, summary and synopsis, or warns:" >&2
        cat "$work/warnings" "$work/page" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "every program's manual page renders with its installed name"
