#!/usr/bin/env bash
# Usage: wm-centre-check.sh PROGRAM
# On the X server of DISPLAY: starts a window manager (openbox), then PROGRAM, and checks that
# the outer window, frame included, is centred on the screen: left = (screen width - outer
# width) / 2 and top = (screen height - outer height) / 2, rounded toward zero.
set -euo pipefail
program="$1"
source "$(dirname "$0")/program-window.sh"
log="$(mktemp)"
at_exit 'rm -f "$log"'

start_bg openbox --sm-disable >"$log" 2>&1
wm_pid="$last_pid"
# The window manager is ready once it names itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || { cat "$log" >&2; echo "openbox did not start" >&2; exit 1; }
    sleep 0.05
done

start_program "$program"
find_window

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
placement() {
    # left, right, top, bottom of the frame around the client area
    local extents
    extents="$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)"
    [ -n "$extents" ] || return 1
    read -r fl fr ft fb <<<"$extents"
    xwininfo -id "$window" | awk -v fl="$fl" -v fr="$fr" -v ft="$ft" -v fb="$fb" -v sw="$screen_w" -v sh="$screen_h" '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END {
            ow = w + fl + fr; oh = h + ft + fb
            ex = int((sw - ow) / 2); if (ex < 0) ex = 0
            ey = int((sh - oh) / 2); if (ey < 0) ey = 0
            printf "outer %dx%d at %d,%d; centred at %d,%d\n", ow, oh, x - fl, y - ft, ex, ey
        }'
}
# The window manager frames the window first; the program then centres it once.
result=""
for _ in $(seq 100); do
    result="$(placement || true)"
    if [ -n "$result" ]; then
        read -r _ _ _ at _ _ centred <<<"$result"
        [ "${at%;}" = "$centred" ] && { echo "$result"; exit 0; }
    fi
    sleep 0.05
done
echo "not centred: ${result:-no frame extents}" >&2
exit 1
