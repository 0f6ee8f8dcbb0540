#!/usr/bin/env bash
# Lists the dynamic symbols that a shared libglutwin defines and fails on any
# that is not of a class or function of the installed headers, and on any
# that the C library, GL, GLX or Xlib define too (a program that links the
# library would get ours in their place).
# Usage: check_exported_symbols.sh LIBRARY INCLUDE_DIR
set -euo pipefail
library=$1
include_dir=$2

# The classes (with their namespaces) and the functions that the installed
# headers declare at namespace scope, one a line. In these headers a
# namespace, and a function defined at namespace scope, close with a brace
# alone in the first column; a class closes with "};".
public_names() {
    find "$include_dir/glutwin" -name '*.h' -print0 | xargs -0 awk '
        FNR == 1 { depth = 0 }
        /^namespace [A-Za-z_][A-Za-z_0-9]* \{/ { scope[++depth] = $2; next }
        /^\{/ { scope[++depth] = ""; next }
        /^\}/ { if (depth > 0) depth--; next }
        function qualified(name,    i, prefix) {
            prefix = ""
            for (i = 1; i <= depth; i++) if (scope[i] != "") prefix = prefix scope[i] "::"
            return prefix name
        }
        /^(class|struct) / && !/;$/ {
            name = $2 == "GLUTWIN_EXPORT" ? $3 : $2
            print qualified(name)
        }
        /^GLUTWIN_EXPORT .*\(/ {
            line = $0
            sub(/\(.*/, "", line)
            n = split(line, words, " ")
            print qualified(words[n])
        }'
}

mapfile -t names < <(public_names | sort -u)
[ ${#names[@]} -gt 0 ] || { echo "FAILED: no class or function found in the headers under $include_dir" >&2; exit 1; }

is_public() {
    local symbol=$1 name
    # The parts that the compiler makes for a class: its virtual table,
    # type information, and the thunks of its virtual functions.
    symbol=${symbol#vtable for }
    symbol=${symbol#VTT for }
    symbol=${symbol#typeinfo name for }
    symbol=${symbol#typeinfo for }
    symbol=${symbol#non-virtual thunk to }
    symbol=${symbol#virtual thunk to }
    symbol=${symbol#guard variable for }
    for name in "${names[@]}"; do
        case "$symbol" in
            "$name" | "$name::"* | "$name<"* | "$name("*) return 0 ;;
        esac
    done
    return 1
}

failures=0
while IFS= read -r symbol; do
    if ! is_public "$symbol"; then
        echo "FAILED: $library exports $symbol, of no class or function of the installed headers" >&2
        failures=$((failures + 1))
    fi
done < <(nm -D --defined-only -C "$library" | cut -d' ' -f3-)

# The libraries below, as the loader finds them for the library itself.
for below in libc.so.6 libGL.so.1 libGLX.so.0 libX11.so.6; do
    path=$(ldd "$library" | sed -n "s|^\s*$below => \(/[^ ]*\) .*|\1|p")
    [ -n "$path" ] || continue
    while IFS= read -r symbol; do
        echo "FAILED: $library defines $symbol, which $below defines" >&2
        failures=$((failures + 1))
    done < <(comm -12 <(nm -D --defined-only "$library" | awk '{ print $3 }' | sort -u) \
        <(nm -D --defined-only "$path" | awk '{ print $3 }' | sed 's/@.*//' | sort -u))
done

[ "$failures" -eq 0 ] || exit 1
echo "$library exports $(nm -D --defined-only "$library" | wc -l) symbols, all of the classes and functions of the installed headers"
