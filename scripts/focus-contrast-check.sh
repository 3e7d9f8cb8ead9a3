#!/usr/bin/env bash
# Usage: focus-contrast-check.sh PROGRAM [PICTURES_DIR]
# On the X server of DISPLAY, at 120 dpi: starts PROGRAM with no platform theme, under GTK's
# Adwaita dark, under qt6ct's "darker" scheme and under a high-contrast qt6ct scheme; once its
# window has settled, pictures it after each press of Tab round all its controls, and checks
# with tests/ui/focus_check.py that every control shows the focus with a ring of 3:1 all round.
# With PICTURES_DIR, leaves there one picture per theme of the grid, the text panel and a button,
# each with the focus.
set -euo pipefail
program="$1"
keep="${2:-}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/program-window.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
layout="${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh"
# The text panel, the grid and nine buttons take the focus; once more round, and one over.
presses=12

# settled PNG: pictures the window until two pictures in a row are the same (the platform theme
# applies its settings a moment after start), for at most 20 seconds.
settled() {
    local png="$1" i
    import -window "$window" "$png"
    for i in $(seq 100); do
        sleep 0.2
        import -window "$window" "$tmp/again.png"
        if cmp -s <(convert "$png" rgb:-) <(convert "$tmp/again.png" rgb:-); then
            return 0
        fi
        mv "$tmp/again.png" "$png"
    done
    echo "the window did not settle within 20 seconds" >&2
    return 1
}

# pictures THEME: the window after each press of Tab, as THEME-0.png ... THEME-N.png.
pictures() {
    local theme="$1" i
    start_program "$program"
    find_window
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    settled "$tmp/$theme-0.png"
    for i in $(seq "$presses"); do
        xdotool key --window "$window" Tab
        settled "$tmp/$theme-$i.png"
    done
    stop_program
}

qt6ct_scheme() {
    mkdir -p "$tmp/$1/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$2" >"$tmp/$1/qt6ct/qt6ct.conf"
}

unset QT_QPA_PLATFORMTHEME GTK_THEME
pictures light
themes=(light darker high-contrast)
# Qt's GTK theme is a package of its own; without it Qt would quietly show no theme at all.
if compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null; then
    QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark pictures adwaita-dark
    themes+=(adwaita-dark)
else
    echo "skipped: GTK's Adwaita dark, as Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"
fi
qt6ct_scheme darker /usr/share/qt6ct/colors/darker.conf
XDG_CONFIG_HOME="$tmp/darker" QT_QPA_PLATFORMTHEME=qt6ct pictures darker
qt6ct_scheme high-contrast "$here/tests/ui/high-contrast.conf"
XDG_CONFIG_HOME="$tmp/high-contrast" QT_QPA_PLATFORMTHEME=qt6ct pictures high-contrast

failed=0
for theme in "${themes[@]}"; do
    shots=()
    for i in $(seq 0 "$presses"); do shots+=("$tmp/$theme-$i.png"); done
    python3 "$here/tests/ui/focus_check.py" "$layout" "$theme" "${shots[@]}" || failed=1
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        # The text panel at start, the grid after one Tab, a button after two.
        convert "$tmp/$theme-0.png" -crop 200x60+0+0 +repage "$tmp/$theme-panel.png"
        convert "$tmp/$theme-1.png" -crop 200x60+460+30 +repage "$tmp/$theme-grid.png"
        convert "$tmp/$theme-2.png" -crop 200x60+820+100 +repage "$tmp/$theme-button.png"
        convert "$tmp/$theme-panel.png" "$tmp/$theme-grid.png" "$tmp/$theme-button.png" +append "$keep/focus-$theme.png"
    fi
done
exit "$failed"
