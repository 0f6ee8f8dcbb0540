#!/usr/bin/env bash
# Prints the fenced code block that stands right after the line
# "<!-- NAME -->" in a Markdown file, so that a test builds and runs exactly
# what the README shows.
# Usage: readme_block.sh MARKDOWN_FILE NAME
set -euo pipefail
file=$1
name=$2
awk -v marker="<!-- $name -->" '
    state == 0 && $0 == marker { state = 1; next }
    state == 1 && /^```/ { state = 2; next }
    state == 1 { exit }
    state == 2 && /^```/ { complete = 1; exit }
    state == 2 { print }
    END { exit complete ? 0 : 1 }
' "$file" || {
    echo "readme_block.sh: $file has no fenced block right after <!-- $name -->" >&2
    exit 1
}
