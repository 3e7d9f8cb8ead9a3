# Sourced by every script that starts a process: each one it starts is recorded by its PID and
# ended when the script exits, on every path, and the script's own clean-up runs then too. A
# signal to the script ends it the same way, at once, even while it waits for a command.

[ -z "${started_sh_loaded:-}" ] || return 0
started_sh_loaded=yes
started_pids=()
at_once_pids=()
exit_steps=()

# at_exit COMMAND: runs COMMAND (one string, evaluated) as the script exits, the last given first.
at_exit() {
    exit_steps+=("$1")
}

# start_bg COMMAND...: starts COMMAND in the background with the script's input; its PID is in
# last_pid, and it is ended as the script exits.
start_bg() {
    "$@" <&0 &
    last_pid=$!
    started_pids+=("$last_pid")
}

# run_fg COMMAND...: runs COMMAND as a recorded process and waits for it; its status is the
# result. Unlike a plain foreground command, a signal to the script ends it without waiting.
run_fg() {
    start_bg "$@"
    local status=0
    wait "$last_pid" || status=$?
    forget_pid "$last_pid"
    return "$status"
}

# end_at_once PID: the process is to be ended with SIGKILL, not asked first: one whose own end
# ends all it started, and that takes no polite signal.
end_at_once() {
    at_once_pids+=("$1")
}

# running PID: whether a process this script started still runs. Bash reaps its children as they
# end, and the kernel may then give their PID to another process; its own table of jobs still
# knows which is which, so that a signal goes only to a process that is still this script's.
running() {
    local pid
    for pid in $(jobs -rp); do
        [ "$pid" != "$1" ] || return 0
    done
    return 1
}

# signal_pid SIGNAL PID: sends SIGNAL to a process this script started, if it still runs.
signal_pid() {
    ! running "$2" || kill "-$1" "$2" 2>/dev/null || true
}

# end_pid PID: ends a process this script started, politely first, then for certain; waits for it.
end_pid() {
    local pid="$1" waited=0 signal=TERM at_once
    for at_once in "${at_once_pids[@]}"; do
        [ "$at_once" != "$pid" ] || signal=KILL
    done
    if running "$pid" && kill "-$signal" "$pid" 2>/dev/null; then
        while running "$pid" && [ "$waited" -lt 50 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        ! running "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    forget_pid "$pid"
}

# forget_pid PID: a process that has ended, and been waited for, is no longer this script's.
forget_pid() {
    local kept=() pid
    for pid in "${started_pids[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    started_pids=("${kept[@]}")
}

_end_everything() {
    local status=$? i
    trap - EXIT HUP INT TERM
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        end_pid "${started_pids[i]}"
    done
    for ((i = ${#exit_steps[@]} - 1; i >= 0; i--)); do
        eval "${exit_steps[i]}" || true
    done
    exit "$status"
}
trap _end_everything EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
