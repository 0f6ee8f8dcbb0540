# Shared by the scripts: installing the Debian packages the project needs,
# configuring and building it with its compiler lines in a log, and giving a
# command a display.

GLUTWIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The Debian packages, one a line in scripts/packages/GROUP.txt, which the
# README's install lines read too: library (the library and the programs),
# display (a virtual X server with software GL, for runs without a display),
# tests and bench (what configuring and running those need beyond the other
# groups), package (what making and checking the Debian package needs).
# scripts/bench adds qt-viewer, for its comparison with Coin's Qt viewer
# alone; scripts/fuzz installs library and fuzz (clang's libFuzzer, and the
# symbolizer that names the functions in the sanitizers' reports).
GLUTWIN_PACKAGE_GROUPS=(library display tests bench package)

glutwin_packages() {
    local group
    for group in "$@"; do
        cat "$GLUTWIN_ROOT/scripts/packages/$group.txt"
    done | sort -u
}

glutwin_say() {
    echo "glutwin: $*" >&2
}

# Prints a folder under the project as the user would type it.
glutwin_path() {
    echo "${1#"$GLUTWIN_ROOT"/}"
}

# glutwin_install_packages [GROUP...] installs whichever packages of the
# groups (all of them by default) are missing: as root with apt-get,
# otherwise through sudo if it needs no password; says plainly what to do
# when neither works.
glutwin_install_packages() {
    local groups=("$@")
    [ ${#groups[@]} -gt 0 ] || groups=("${GLUTWIN_PACKAGE_GROUPS[@]}")
    local missing=()
    local package
    for package in $(glutwin_packages "${groups[@]}"); do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            run_as_root=(sudo -n)
        else
            glutwin_say "these Debian packages are missing: ${missing[*]}"
            glutwin_say "install them as root (apt-get install ${missing[*]}), or run this as root"
            exit 1
        fi
    fi
    # apt-get runs quietly, so the user is told what to expect.
    glutwin_say "installing ${#missing[@]} Debian packages with what they need; this may take a few minutes: ${missing[*]}"
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    glutwin_say "installed the Debian packages"
}

# glutwin_show_failure LOG WHAT: the lines of a failed step that say why, and
# where the whole log is.
glutwin_show_failure() {
    local log=$1
    glutwin_say "$2 failed; the errors from $(glutwin_path "$log"):"
    if grep -q -E 'error|Error' "$log"; then
        grep -E -A3 'error|Error' "$log" | head -n 60 >&2
    else
        tail -n 30 "$log" >&2
    fi
    glutwin_say "the whole log is $(glutwin_path "$log")"
}

# glutwin_configure DIR [CMAKE_OPTIONS...]
glutwin_configure() {
    local build_dir=$1
    shift
    mkdir -p "$build_dir"
    local log=$build_dir/configure.log
    glutwin_say "configuring $(glutwin_path "$build_dir")/"
    cmake -S "$GLUTWIN_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1 || {
        glutwin_show_failure "$log" "configuring $(glutwin_path "$build_dir")/"
        exit 1
    }
}

# glutwin_compile DIR [TARGET...] builds the targets given (all by default),
# GLUTWIN_JOBS at once (one per processor by default). The compiler's lines
# go to DIR/build.log; a warning is counted on screen.
glutwin_compile() {
    local build_dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    local log=$build_dir/build.log
    local what="$(glutwin_path "$build_dir")/"
    [ $# -gt 0 ] && what="$* in $what"
    glutwin_say "building $what"
    cmake --build "$build_dir" --parallel "${GLUTWIN_JOBS:-$(nproc)}" "${targets[@]}" >"$log" 2>&1 || {
        glutwin_show_failure "$log" "building $what"
        exit 1
    }
    local warnings
    warnings=$(grep -c 'warning:' "$log" || true)
    if [ "$warnings" -gt 0 ]; then
        glutwin_say "building $what gave $warnings warning lines: see $(glutwin_path "$log")"
    fi
}

# glutwin_build DIR [CMAKE_OPTIONS...] configures and builds everything.
glutwin_build() {
    local build_dir=${1:-$GLUTWIN_ROOT/build}
    shift || true
    glutwin_configure "$build_dir" "$@"
    glutwin_compile "$build_dir"
}

GLUTWIN_XVFB_PID=""

# Starts a virtual X server on a free display and exports DISPLAY, unless a
# display is set already. glutwin_stop_display ends it.
glutwin_ensure_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
    GLUTWIN_XVFB_PID=$!
    local tries=0
    while [ ! -s "$fd_file" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ ! -s "$fd_file" ]; then
        glutwin_say "the virtual X server did not start"
        rm -f "$fd_file"
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$fd_file")"
    rm -f "$fd_file"
}

glutwin_stop_display() {
    if [ -n "$GLUTWIN_XVFB_PID" ]; then
        kill "$GLUTWIN_XVFB_PID" 2>/dev/null || true
        wait "$GLUTWIN_XVFB_PID" 2>/dev/null || true
        GLUTWIN_XVFB_PID=""
    fi
}

# glutwin_copy_sources DIR copies the project's sources into DIR: the files
# git knows and new ones it does not ignore, less those deleted (all of the
# folder but the build folders outside a git checkout).
glutwin_copy_sources() {
    local destination=$1
    mkdir -p "$destination"
    if git -C "$GLUTWIN_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$GLUTWIN_ROOT" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
            done | tar --null --files-from=- --create --file=-) | tar --extract --file=- --directory="$destination"
    else
        (cd "$GLUTWIN_ROOT" && tar --create --file=- --exclude='./build*' .) |
            tar --extract --file=- --directory="$destination"
    fi
}
