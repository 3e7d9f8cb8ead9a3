# Sourced by the other scripts: installs the Debian packages they need, only those missing.

fail() {
    echo "error: $*" >&2
    exit 1
}

# The packages to build the program and its tests; the tests' X server, window manager, Wayland
# compositor, accessibility bus, screen reader with a silent speech output, and tools; the font the
# layout names (Liberation Sans stands in for Arial, metric for metric) and Qt's Wayland platform.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev help2man)
RUN_PACKAGES=(fonts-liberation2 libqt6widgets6 qt6-wayland)
X_PACKAGES=(xvfb xauth x11-xserver-utils x11-utils xdotool imagemagick)
TEST_PACKAGES=(locales valgrind openbox weston dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher libao4 qt6ct "${X_PACKAGES[@]}")

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" != "installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || fail "these packages are missing and there is no sudo to install them: ${missing[*]}"
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq || fail "apt-get update failed"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
        || fail "could not install ${missing[*]}"
}

jobs_flag() {
    echo "-j$(nproc 2>/dev/null || echo 2)"
}
