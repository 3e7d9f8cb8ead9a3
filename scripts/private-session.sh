# Sourced by with-xvfb.sh and with-weston.sh: a display server of the caller's own, in a private
# folder that also holds the session's runtime folder, started and awaited the same way, and
# ended with the script.
here_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here_scripts/started.sh"

session_dir="$(mktemp -d)"
at_exit 'rm -rf "$session_dir"'
mkdir -m 700 "$session_dir/runtime"
export XDG_RUNTIME_DIR="$session_dir/runtime"

# start_server NAME READY COMMAND...: starts the server COMMAND, logging to the session folder,
# and waits up to ten seconds until the command READY succeeds. Fails, with the server's log,
# if the server ends or is not ready by then.
start_server() {
    local name="$1" ready="$2"
    shift 2
    start_bg "$@" >"$session_dir/$name.log" 2>&1
    local pid="$last_pid"
    for _ in $(seq 200); do
        "$ready" && return 0
        running "$pid" || break
        sleep 0.05
    done
    cat "$session_dir/$name.log" >&2
    echo "$name did not start" >&2
    exit 1
}

# run_in_session COMMAND...: runs COMMAND in the session, away from the caller's own: no other
# display, no session bus (libdbus would otherwise start one of its own), no platform setting.
# Its exit status is the script's.
run_in_session() {
    unset QT_QPA_PLATFORM QT_FONT_DPI
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    local status=0
    run_fg "$@" || status=$?
    exit "$status"
}
