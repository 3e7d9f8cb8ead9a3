#!/usr/bin/env bash
# Usage: theme-font-check.sh PROGRAM
# On the X server of DISPLAY, at 120 dpi: pictures PROGRAM's grid with no platform theme, then
# under qt6ct with each of two colour schemes (darker, airy) and fonts of its own larger than the
# window's, as a desktop sets them, 15 seconds after start, with the focus taken into the grid and
# out again with Tab and Shift+Tab meanwhile; and checks that the grid's text is as wide as with
# no theme, every digit whole (tests/ui/ink_check.py).
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/program-window.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
layout="${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh"

# picture PNG SECONDS: starts the program, works the focus for SECONDS, pictures the window, ends it.
picture() {
    local png="$1" seconds="$2" started
    start_program "$program"
    find_window
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    started="$(date +%s)"
    # Into the grid and out again, and a row down and back, until the theme has long settled.
    while [ $(($(date +%s) - started)) -lt "$seconds" ]; do
        xdotool key --window "$window" Tab Down Up shift+Tab
        sleep 1
    done
    xdotool key --window "$window" Tab
    sleep 0.5
    import -window "$window" "$png"
    stop_program
}

unset QT_QPA_PLATFORMTHEME
picture "$tmp/none.png" 1
for scheme in darker airy; do
    mkdir -p "$tmp/$scheme/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/%s.conf\ncustom_palette=true\nstyle=Fusion\n[Fonts]\nfixed="DejaVu Sans Mono,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\ngeneral="DejaVu Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n' \
        "$scheme" >"$tmp/$scheme/qt6ct/qt6ct.conf"
    XDG_CONFIG_HOME="$tmp/$scheme" QT_QPA_PLATFORMTHEME=qt6ct picture "$tmp/$scheme.png" 15
done
python3 "$here/tests/ui/ink_check.py" "$layout" "$tmp/none.png" "$tmp/darker.png" "$tmp/airy.png"
