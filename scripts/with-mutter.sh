#!/usr/bin/env bash
# Usage: with-mutter.sh COMMAND [ARGS...]
# Runs COMMAND in a Wayland session of its own under GNOME's compositor: a headless mutter with a
# 1920 x 1200 virtual monitor, no X server, a private runtime folder, which holds the compositor's
# socket, and a session bus of the compositor's own, which it needs. Stops both afterwards.
# COMMAND's exit code is the result.
set -euo pipefail
source "$(dirname "$0")/private-session.sh"

bus="$session_dir/bus"
bus_ready() { [ -S "$bus" ]; }
start_server dbus bus_ready dbus-daemon --session --nofork --nopidfile --address="unix:path=$bus"

socket="shuntline-mutter"
listening() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" start_server mutter listening \
    mutter --headless --wayland --no-x11 --virtual-monitor 1920x1200 --wayland-display="$socket"

export WAYLAND_DISPLAY="$socket"
unset DISPLAY XAUTHORITY
run_in_session "$@"
