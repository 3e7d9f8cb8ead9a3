#!/usr/bin/env bash
# Usage: with-xvfb.sh COMMAND [ARGS...]
# Runs COMMAND on a virtual X server of its own at 120 dpi, the layout's own resolution, with a
# private runtime folder, and stops the server afterwards. COMMAND's exit code is the result.
# The server takes only clients that hold its own cookie, which COMMAND has in XAUTHORITY.
# SHUNTLINE_XFT_DPI sets another resolution, SHUNTLINE_XVFB_SCREEN another screen size.
set -euo pipefail
source "$(dirname "$0")/private-session.sh"

# The server reads every cookie of its file, whatever display it names; the display's own entry
# for the clients follows once the server has told its number.
export XAUTHORITY="$session_dir/Xauthority"
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :65535 MIT-MAGIC-COOKIE-1 "$cookie"

# -displayfd picks a free display number and tells it once the server is ready.
displayed() { [ -s "$session_dir/display" ]; }
exec 3>"$session_dir/display"
start_server Xvfb displayed Xvfb -displayfd 3 -auth "$XAUTHORITY" \
    -screen 0 "${SHUNTLINE_XVFB_SCREEN:-1600x1000}x24" -noreset -nolisten tcp
exec 3>&-

export DISPLAY=":$(cat "$session_dir/display")"
xauth -q add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
echo "Xft.dpi: ${SHUNTLINE_XFT_DPI:-120}" | xrdb -merge
# A real X server, whatever the caller's platform setting.
unset WAYLAND_DISPLAY
run_in_session "$@"
