#!/usr/bin/env bash
# Fails on any function that the program PROGRAM defines for the dynamic
# linker (nm -D: text, weak and indirect symbols) and that one of the
# libraries named, as the loader finds them for the program, defines too:
# the program's would take the library's place for every library in the
# process.
# Usage: check_program_functions.sh PROGRAM LIBRARY_SONAME...
set -euo pipefail
program=$1
shift

functions_of() {
    nm -D --defined-only "$1" | awk '$2 ~ /^[TWi]$/ { sub(/@.*/, "", $3); print $3 }' | sort -u
}

failures=0
for below in "$@"; do
    path=$(ldd "$program" | sed -n "s|^\s*$below => \(/[^ ]*\) .*|\1|p")
    [ -n "$path" ] || continue
    while IFS= read -r symbol; do
        echo "FAILED: $program defines $symbol, which $below defines" >&2
        failures=$((failures + 1))
    done < <(comm -12 <(functions_of "$program") <(functions_of "$path"))
done

[ "$failures" -eq 0 ] || exit 1
echo "$program defines none of the functions of $*"
