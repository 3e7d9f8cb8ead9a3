#!/usr/bin/env bash
# Usage: pixel-check.sh [--dark] CHECK PROGRAM [ARGS...]
# On the X server of DISPLAY: pictures PROGRAM's window, with no platform theme or, with --dark,
# under qt6ct's "darker" colour scheme, and measures it with tests/ui/CHECK_check.py, which is
# given the picture, the layout the build writes and ARGS. The caller sets the screen (Xft.dpi,
# QT_SCALE_FACTOR).
set -euo pipefail
dark=""
if [ "$1" = --dark ]; then
    dark=yes
    shift
fi
check="$1"
program="$2"
shift 2
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'

if [ -n "$dark" ]; then
    mkdir -p "$tmp/config/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
        >"$tmp/config/qt6ct/qt6ct.conf"
    export XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORMTHEME=qt6ct
else
    unset QT_QPA_PLATFORMTHEME
fi
bash "$here/scripts/window-screenshot.sh" "$program" "$tmp/window.png" >/dev/null
python3 "$here/tests/ui/${check}_check.py" "$tmp/window.png" \
    "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh" "$@"
