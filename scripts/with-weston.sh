#!/usr/bin/env bash
# Usage: with-weston.sh COMMAND [ARGS...]
# Runs COMMAND in a Wayland session of its own: a headless Weston compositor with a 1600 x 1000
# output, no X server, a private runtime folder, which holds the compositor's socket. Stops the
# compositor afterwards. COMMAND's exit code is the result.
set -euo pipefail
source "$(dirname "$0")/private-session.sh"

socket="shuntline-test"
# The compositor is ready once its socket exists.
listening() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
start_server weston listening weston --backend=headless-backend.so --socket="$socket" \
    --width=1600 --height=1000 --idle-time=0

export WAYLAND_DISPLAY="$socket"
# Wayland only: no X server to fall back to, whatever the caller's session has.
unset DISPLAY XAUTHORITY
run_in_session "$@"
