#!/usr/bin/env bash
# Usage: colour-check.sh PROGRAM designed|dark
# On the X server of DISPLAY, at 120 dpi: pictures PROGRAM's window with no platform theme
# ("designed"), or under qt6ct's "darker" colour scheme ("dark"), and measures the text panel and
# the footer link on its pixels (tests/ui/colour_check.py).
set -euo pipefail
program="$1"
mode="$2"
here="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

check=designed
if [ "$mode" = dark ]; then
    mkdir -p "$tmp/config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
        >"$tmp/config/qt6ct/qt6ct.conf"
    export XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORMTHEME=qt6ct
    check=readable
else
    unset QT_QPA_PLATFORMTHEME
fi
bash "$here/scripts/window-screenshot.sh" "$program" "$tmp/window.png" >/dev/null
python3 "$here/tests/ui/colour_check.py" "$tmp/window.png" "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh" "$check"
