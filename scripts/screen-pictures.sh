#!/usr/bin/env bash
# Builds the program and pictures its window, as the real program shows it on a virtual X server,
# at 96, 120, 144 and 192 dpi and at twice the device pixels of a 120-dpi screen, into
# docs/screens/. Each window's size is checked against what the layout gives there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${X_PACKAGES[@]}"
cmake --preset release >/dev/null || fail "configuring the build failed"
cmake --build --preset release --target shuntline "$(jobs_flag)" || fail "the build failed"
program="$PWD/build/release/app/shuntline"
mkdir -p docs/screens

# name, Xft.dpi, QT_SCALE_FACTOR, the window's size in device pixels
for screen in "96dpi 96 1 755x383" "120dpi 120 1 1006x510" "144dpi 144 1 1195x606" \
    "192dpi 192 1 1510x766" "120dpi-ratio2 120 2 2012x1020"; do
    read -r name dpi factor size <<<"$screen"
    SHUNTLINE_XFT_DPI="$dpi" SHUNTLINE_XVFB_SCREEN=2400x1400 bash scripts/with-xvfb.sh env QT_SCALE_FACTOR="$factor" \
        bash scripts/window-screenshot.sh "$program" "docs/screens/shuntline-$name.png" "$size" >/dev/null \
        || fail "the window at $name is not $size"
    echo "docs/screens/shuntline-$name.png: $size"
done
