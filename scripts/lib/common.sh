# Shared by the scripts: installing the Debian packages the project needs,
# building it, and giving a command a display.

GLUTWIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

GLUTWIN_PACKAGES=(
    build-essential cmake pkg-config
    libcoin-dev freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
    xvfb xauth xdotool x11-utils imagemagick faketime
    libgtest-dev libbenchmark-dev valgrind libxtst-dev libxdamage-dev
)

# Installs whichever of the packages are missing: as root with apt-get,
# otherwise through sudo; says plainly what to do when neither works.
glutwin_install_packages() {
    local missing=()
    local package
    for package in "${GLUTWIN_PACKAGES[@]}"; do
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
            echo "glutwin: these Debian packages are missing: ${missing[*]}" >&2
            echo "glutwin: install them as root (apt-get install ${missing[*]}), or run this as root or with sudo rights" >&2
            exit 1
        fi
    fi
    echo "glutwin: installing ${missing[*]}" >&2
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures and builds into the folder given (default: build).
glutwin_build() {
    local build_dir=${1:-$GLUTWIN_ROOT/build}
    shift || true
    cmake -S "$GLUTWIN_ROOT" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$build_dir" -j "$(nproc)"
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
        echo "glutwin: the virtual X server did not start" >&2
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
