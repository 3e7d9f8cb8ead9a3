#!/usr/bin/env bash
# Usage: with-weston.sh COMMAND [ARGS...]
# Runs COMMAND in a Wayland session of its own: a headless Weston compositor with a 1600 x 1000
# output, no X server, a private runtime folder, which holds the compositor's socket. Stops the
# compositor afterwards. COMMAND's exit code is the result. The compositor draws its output with
# its software renderer, as a desktop's compositor draws: without a renderer, headless Weston
# gives a client's buffer back only at its next frame, and every paint of a window waits for it.
set -euo pipefail
source "$(dirname "$0")/private-session.sh"

socket="shuntline-test"
# The compositor is ready once its socket exists.
listening() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
start_server weston listening weston --backend=headless-backend.so --socket="$socket" \
    --width=1600 --height=1000 --idle-time=0 --use-pixman

export WAYLAND_DISPLAY="$socket"
# Wayland only: no X server to fall back to, whatever the caller's session has.
unset DISPLAY XAUTHORITY
run_in_session "$@"
