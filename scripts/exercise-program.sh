#!/usr/bin/env bash
# Usage: exercise-program.sh PROGRAM [WRAPPER...]
# On the X server of DISPLAY: starts PROGRAM (through WRAPPER, say valgrind, when given) beside a
# second instance of it, clicks every command and both timing buttons, uses the grid and the
# keyboard, asks it to end right after a timing run, and checks that both instances ended with
# exit code 0 and printed nothing.
set -euo pipefail
program="$1"
shift
log="$(mktemp)"
other_log="$(mktemp)"
trap 'rm -f "$log" "$other_log"; [ -n "${other:-}" ] && kill "$other" 2>/dev/null' EXIT

# The window of one process; the instances share their title.
window_of() {
    local found=""
    for _ in $(seq 1200); do
        found="$(xdotool search --all --pid "$1" --name '^ShuntLine demo$' 2>/dev/null | head -n 1)"
        [ -n "$found" ] && break
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "$found"
}

"$program" >"$other_log" 2>&1 &
other=$!
"$@" "$program" >"$log" 2>&1 &
pid=$!
window="$(window_of "$pid")"
if [ -z "$window" ] || [ -z "$(window_of "$other")" ]; then
    cat "$log" "$other_log" >&2
    echo "no window appeared" >&2
    exit 1
fi
for _ in $(seq 200); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' && break
    sleep 0.05
done

# Client coordinates of the layout at 120 dpi: the centre of each control.
# The pause after each click paces the input as a person would; the checks below do not rely on it.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.2}"; }
click 908 47      # Up to top
click 908 136     # Down one row
click 908 218     # Down one page
click 908 189     # Up one page
click 908 107     # Up one row
click 916 271     # Down to bottom
click 845 17      # the label
click 500 110     # a row of the grid
xdotool keydown shift key Down Down keyup shift
click 908 136     # Down one row, with a block selected
click 528 380     # Dravel's button
click 556 332 2   # Run timing tests
click 756 332 2   # Run timing (Hide grid)
click 200 200     # the text panel
xdotool type --delay 5 "typed"
xdotool key Tab space Tab Return

# Still running; end it as a session would, right after a timing run with its repaints pending.
kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; echo "the program ended by itself" >&2; exit 1; }
click 556 332 0
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ] || [ -s "$log" ]; then
    cat "$log" >&2
    echo "the program ended with exit code $status and printed the above" >&2
    exit 1
fi

# The other instance went its own way all along.
kill -TERM "$other"
other_status=0
wait "$other" || other_status=$?
other=""
if [ "$other_status" -ne 0 ] || [ -s "$other_log" ]; then
    cat "$other_log" >&2
    echo "the second instance ended with exit code $other_status" >&2
    exit 1
fi
echo "every command ran; both instances ended cleanly"
