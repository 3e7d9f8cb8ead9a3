#!/usr/bin/env bash
# Usage: screen-pictures.sh [--check PROGRAM]
# Pictures the program's window, as the real program shows it on a virtual X server, at 96, 120,
# 144 and 192 dpi, at one and a half and twice the device pixels of a 120-dpi screen, under a
# dark theme (qt6ct's "darker" scheme), and right to left, in Hebrew. Each window's size is
# checked against what the layout gives there. Without arguments, builds the program and writes
# the pictures that the README shows into docs/screens/. With --check, pictures PROGRAM and
# fails, naming each picture, where one differs by a pixel from the committed file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/started.sh

check=""
if [ "${1:-}" = --check ]; then
    check=yes
    program="$(realpath "$2")"
else
    bash scripts/setup.sh start
    ensure_packages "the virtual X server and the dark theme" "${X_PACKAGES[@]}" qt6ct
    cmake --preset release >/dev/null || fail "configuring the build failed"
    cmake --build --preset release --target shuntline "$(jobs_flag)" || fail "the build failed"
    program="$PWD/build/release/app/shuntline"
    mkdir -p docs/screens
fi

# The dark theme: qt6ct with its "darker" colour scheme, from a configuration of its own.
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
mkdir -p "$tmp/themes/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$tmp/themes/qt6ct/qt6ct.conf"

differing=()
# name, Xft.dpi, QT_SCALE_FACTOR, platform theme, the window's size in device pixels
for screen in "96dpi 96 1 none 755x383" "120dpi 120 1 none 1006x510" "144dpi 144 1 none 1195x606" \
    "192dpi 192 1 none 1510x766" "120dpi-ratio1.5 120 1.5 none 1509x765" "120dpi-ratio2 120 2 none 2012x1020" \
    "120dpi-dark 120 1 qt6ct 1006x510" "120dpi-right-to-left 120 1 hebrew 1006x510"; do
    read -r name dpi factor theme size <<<"$screen"
    committed="docs/screens/shuntline-$name.png"
    picture="$committed"
    [ -z "$check" ] || picture="$tmp/shuntline-$name.png"
    case "$theme" in
    none) theme_env=(QT_QPA_PLATFORMTHEME=) ;;
    # A right-to-left language: Qt's own Hebrew words turn the window's direction.
    hebrew) theme_env=(QT_QPA_PLATFORMTHEME= SHUNTLINE_LOCALE=he_IL) ;;
    *) theme_env=(QT_QPA_PLATFORMTHEME="$theme" XDG_CONFIG_HOME="$tmp/themes") ;;
    esac
    SHUNTLINE_XFT_DPI="$dpi" SHUNTLINE_XVFB_SCREEN=2400x1400 run_fg bash scripts/with-xvfb.sh \
        env QT_SCALE_FACTOR="$factor" "${theme_env[@]}" \
        bash scripts/window-screenshot.sh "$program" "$picture" "$size" >/dev/null \
        || fail "the window at $name is not $size"
    if [ -z "$check" ]; then
        echo "$committed: $size"
        continue
    fi
    pixels="$(compare -metric AE "$committed" "$picture" null: 2>&1 || true)"
    [ "$pixels" = 0 ] || differing+=("$committed ($pixels pixels differ)")
done
if [ -n "$check" ]; then
    if [ ${#differing[@]} -gt 0 ]; then
        printf '%s\n' "${differing[@]}" >&2
        fail "the pictures above are stale: bash scripts/screen-pictures.sh makes them anew"
    fi
    echo "every picture the README shows is what the program shows"
fi
