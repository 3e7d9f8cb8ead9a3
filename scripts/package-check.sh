#!/usr/bin/env bash
# Builds the Debian package, validates the desktop entry and the AppStream data it installs,
# installs the package on this machine, starts the installed program on a virtual X server and
# checks its window, then removes the package again. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${X_PACKAGES[@]}" dpkg-dev desktop-file-utils appstream
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

cmake --preset release >/dev/null || fail "configuring the release build failed"
cmake --build --preset release "$(jobs_flag)" || fail "the release build failed"
rm -rf build/release/package
(cd build/release && cpack -B package >/dev/null 2>&1) || fail "building the package failed"
deb="$(ls "$PWD"/build/release/package/shuntline_*.deb)"

[ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland" ] || fail "the package does not bring Qt's Wayland platform"

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
# Both validators must be silent but for notes on the plain-http home page.
out="$(desktop-file-validate "$tree"/usr/share/applications/*.desktop 2>&1)" || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
out="$(appstreamcli validate-tree --no-net "$tree/usr" 2>&1)" || fail "AppStream data: $out"
if grep -E '^ *(W|E):' <<<"$out"; then
    fail "AppStream data has warnings"
fi

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || fail "installing $deb failed"
status=0
bash scripts/with-xvfb.sh bash scripts/window-screenshot.sh /usr/bin/shuntline build/release/package/installed.png 1006x510 \
    || status=$?
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq shuntline >/dev/null || true
[ "$status" -eq 0 ] || fail "the installed program did not show its window"
echo "package $deb: validated, installed, started and removed"
