#!/usr/bin/env bash
# Builds the Debian package and checks it: lintian finds no error and no warning, the desktop
# entry, the AppStream data and the manual page are valid, and the installed program starts on a
# virtual X server and shows its window. The package is installed for that and removed again
# (root, or sudo that asks no password, needed); where a shuntline package is installed already,
# it is left as it is and the program is started from the package's files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

bash scripts/setup.sh start
ensure_packages "the virtual X server" "${X_PACKAGES[@]}"
ensure_packages "the package's checks" dpkg-dev desktop-file-utils appstream lintian man-db

tmp="$(mktemp -d)"
installed_here=""
cleanup() {
    if [ -n "$installed_here" ]; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" remove -y -qq shuntline >/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
# Runs a step quietly; when it fails, shows what it printed.
quietly() {
    local what="$1"
    shift
    "$@" >"$tmp/step.log" 2>&1 || { cat "$tmp/step.log" >&2; fail "$what failed"; }
}

quietly "configuring the release build" cmake --preset release
cmake --build --preset release "$(jobs_flag)" || fail "the release build failed"
rm -rf build/release/package
(cd build/release && quietly "building the package" cpack -B package)
deb="$(ls "$PWD"/build/release/package/shuntline_*.deb)"

# Debian's own checks, warnings included; the overrides in the package say why they are there.
lintian --fail-on error,warning --display-info "$deb" >"$tmp/lintian.log" 2>&1 || true
grep -v '^running with root privileges is not recommended!$' "$tmp/lintian.log" >"$tmp/tags" || true
if grep -qE '^[EW]: ' "$tmp/tags"; then
    cat "$tmp/tags" >&2
    fail "lintian reports errors or warnings"
fi
[ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland, qt6-translations-l10n" ] \
    || fail "the package does not bring Qt's Wayland platform and Qt's translations"

tree="$tmp/tree"
dpkg-deb -x "$deb" "$tree"
# Both validators must be silent but for notes on the plain-http home page.
out="$(desktop-file-validate "$tree"/usr/share/applications/*.desktop 2>&1)" || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
out="$(appstreamcli validate-tree --pedantic --no-net "$tree/usr" 2>&1)" || fail "AppStream data: $out"
if grep -E '^ *(W|E):' <<<"$out"; then
    fail "AppStream data has warnings"
fi
# The manual page renders, without a word from groff, with the sections a manual page has.
page="$tree/usr/share/man/man1/shuntline.1.gz"
man -P cat -l "$page" >"$tmp/man.txt" 2>"$tmp/man.err" || { cat "$tmp/man.err" >&2; fail "the manual page does not render"; }
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "the manual page renders with warnings"; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES "EXIT STATUS"; do
    grep -q "^$section\$" "$tmp/man.txt" || fail "the manual page has no $section section"
done

if dpkg-query -W -f='${db:Status-Status}' shuntline 2>/dev/null | grep -qx installed; then
    echo "a shuntline package is installed already: left as it is; starting the program from the new package's files"
    program="$tree/usr/bin/shuntline"
    done_with="started from its files"
else
    installed_here=yes
    quietly "installing $deb" as_root env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -qq "$deb"
    [ -f /usr/share/man/man1/shuntline.1.gz ] || fail "the package did not install its manual page"
    program=/usr/bin/shuntline
    done_with="installed, started and removed"
fi
bash scripts/with-xvfb.sh bash scripts/window-screenshot.sh "$program" build/release/package/installed.png 1006x510 \
    >/dev/null || fail "the packaged program did not show its window"
echo "package $deb: lintian-clean, validated, $done_with"
