# Sourced by the other scripts: the Debian packages they need, installed where missing, and the
# root rights to install them, which are never asked for with a password prompt.

fail() {
    echo "error: $*" >&2
    exit 1
}

# The packages to build the program and its tests; the font the layout names (Liberation Sans
# stands in for Arial, metric for metric) and Qt's Wayland platform; the tests' X server and
# tools; their window manager, Wayland compositor, accessibility bus, screen reader with a silent
# speech output, the comma locale's generator and the dark theme.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libdbus-1-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev help2man)
RUN_PACKAGES=(fonts-liberation2 libqt6widgets6 qt6-wayland)
X_PACKAGES=(xvfb xauth x11-xserver-utils x11-utils xdotool imagemagick xclip)
TEST_PACKAGES=(locales valgrind openbox weston dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher libao4 qt6ct qt6-gtk-platformtheme gdb qt6-translations-l10n)

# can_be_root: whether this script runs as root or may become root through sudo with no password.
can_be_root() {
    [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null
}

# as_root COMMAND...: runs COMMAND as root, directly or through sudo that asks no password.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo -n "$@"
    fi
}

# apt waits this many seconds for another apt or dpkg to finish, rather than failing at once.
apt_options=(-o DPkg::Lock::Timeout=600)
apt_updated=""

# ensure_packages WHAT PACKAGE...: installs those of the packages that are missing, with one line
# that names WHAT they are for ("the build"); fails where they are missing and cannot be installed.
ensure_packages() {
    local what="$1"
    shift
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" != "installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    can_be_root || fail "packages for $what are missing (${missing[*]}); installing them needs root or sudo that asks no password: run scripts/setup.sh as root once"
    echo "Installing the packages for $what: ${missing[*]}"
    local log
    log="$(mktemp)"
    if [ -z "$apt_updated" ]; then
        as_root apt-get "${apt_options[@]}" update -qq >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; fail "apt-get update failed"; }
        apt_updated=yes
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -qq --no-install-recommends \
        "${missing[@]}" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; fail "could not install ${missing[*]}"; }
    rm -f "$log"
}

jobs_flag() {
    echo "-j$(nproc 2>/dev/null || echo 2)"
}
