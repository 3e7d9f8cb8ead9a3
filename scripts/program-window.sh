# Sourced by the scripts that drive the real program on an X server: starts it, finds its window,
# and ends it again by its own PID.

# start_program COMMAND...: starts COMMAND in the background; its PID is in app_pid.
start_program() {
    "$@" &
    app_pid=$!
}

# find_window: waits up to ten seconds for the program's window; its id is in window.
find_window() {
    window=""
    for _ in $(seq 200); do
        window="$(xdotool search --pid "$app_pid" --name '^ShuntLine demo$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
        sleep 0.05
    done
    echo "no window appeared" >&2
    exit 1
}

# stop_program: ends the program, politely first, then for certain.
stop_program() {
    [ -n "${app_pid:-}" ] || return 0
    kill "$app_pid" 2>/dev/null || { app_pid=""; return 0; }
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
