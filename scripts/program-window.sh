# Sourced by the scripts that drive the real program on an X server: starts it, finds its window,
# and ends it again by its own PID, on every path.
source "$(dirname "${BASH_SOURCE[0]}")/started.sh"

# start_program COMMAND...: starts COMMAND in the background; its PID is in app_pid.
start_program() {
    start_bg "$@"
    app_pid="$last_pid"
}

# window_of PID: prints the id of the window of the process PID once it is mapped and viewable,
# waiting up to two minutes (a program under valgrind is slow to start). Fails, saying why, if
# the process ends first or no window appears. Instances of the program share their title, so
# the window is found by its process and its title together.
window_of() {
    local found="" _
    for _ in $(seq 1200); do
        found="$(xdotool search --all --pid "$1" --name '^ShuntLine demo$' 2>/dev/null | head -n 1 || true)"
        if [ -n "$found" ] && xwininfo -id "$found" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$found"
            return 0
        fi
        running "$1" || { echo "the program ended before showing its window" >&2; return 1; }
        sleep 0.1
    done
    echo "no window appeared" >&2
    return 1
}

# find_window: the window of the program start_program started; its id is in window.
find_window() {
    window="$(window_of "$app_pid")" || exit 1
}

# stop_program: ends the program, politely first, then for certain.
stop_program() {
    [ -z "${app_pid:-}" ] || end_pid "$app_pid"
    app_pid=""
}
