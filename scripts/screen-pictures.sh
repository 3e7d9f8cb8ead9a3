#!/usr/bin/env bash
# Builds the program and pictures its window, as the real program shows it on a virtual X server,
# at 96, 120, 144 and 192 dpi, at one and a half and twice the device pixels of a 120-dpi screen,
# and under a dark theme (qt6ct's "darker" scheme), into docs/screens/. Each window's size is
# checked against what the layout gives there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

bash scripts/setup.sh start
ensure_packages "the virtual X server and the dark theme" "${X_PACKAGES[@]}" qt6ct
cmake --preset release >/dev/null || fail "configuring the build failed"
cmake --build --preset release --target shuntline "$(jobs_flag)" || fail "the build failed"
program="$PWD/build/release/app/shuntline"
mkdir -p docs/screens

# The dark theme: qt6ct with its "darker" colour scheme, from a configuration of its own.
themes="$(mktemp -d)"
trap 'rm -rf "$themes"' EXIT
mkdir -p "$themes/qt6ct"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$themes/qt6ct/qt6ct.conf"

# name, Xft.dpi, QT_SCALE_FACTOR, platform theme, the window's size in device pixels
for screen in "96dpi 96 1 none 755x383" "120dpi 120 1 none 1006x510" "144dpi 144 1 none 1195x606" \
    "192dpi 192 1 none 1510x766" "120dpi-ratio1.5 120 1.5 none 1509x765" "120dpi-ratio2 120 2 none 2012x1020" \
    "120dpi-dark 120 1 qt6ct 1006x510"; do
    read -r name dpi factor theme size <<<"$screen"
    theme_env=(QT_QPA_PLATFORMTHEME=)
    [ "$theme" = none ] || theme_env=(QT_QPA_PLATFORMTHEME="$theme" XDG_CONFIG_HOME="$themes")
    SHUNTLINE_XFT_DPI="$dpi" SHUNTLINE_XVFB_SCREEN=2400x1400 bash scripts/with-xvfb.sh \
        env QT_SCALE_FACTOR="$factor" "${theme_env[@]}" \
        bash scripts/window-screenshot.sh "$program" "docs/screens/shuntline-$name.png" "$size" >/dev/null \
        || fail "the window at $name is not $size"
    echo "docs/screens/shuntline-$name.png: $size"
done
