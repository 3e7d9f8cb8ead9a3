#!/usr/bin/env bash
# Usage: exercise-program.sh PROGRAM [WRAPPER...]
# On the X server of DISPLAY: starts PROGRAM (through WRAPPER, say valgrind, when given) beside a
# second instance of it, clicks every command and both timing buttons, uses the grid and the
# keyboard, asks it to end right after a timing run, and checks that both instances ended with
# exit code 0 and printed nothing.
set -euo pipefail
program="$1"
shift
source "$(dirname "$0")/program-window.sh"
log="$(mktemp)"
other_log="$(mktemp)"
at_exit 'rm -f "$log" "$other_log"'

start_bg "$program" >"$other_log" 2>&1
other="$last_pid"
start_program "$@" "$program" >"$log" 2>&1
if ! window="$(window_of "$app_pid")" || ! window_of "$other" >/dev/null; then
    cat "$log" "$other_log" >&2
    exit 1
fi

# Client coordinates of the layout at 120 dpi, which the build writes: the centre of each control.
# The pause after each click paces the input as a person would; the checks below do not rely on it.
# shellcheck source=/dev/null
source "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh"
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.2}"; }
read -r grid_left grid_top _ _ <<<"$StringGrid1_RECT"
read -r label_left _ _ _ <<<"$Label1_RECT"
read -r _ label_y <<<"$Label1_CENTRE"
# shellcheck disable=SC2086 # each centre is two words, x and y
{
    click $TopBtn_CENTRE
    click $DownBtn_CENTRE
    click $DownPageBtn_CENTRE
    click $UpPageBtn_CENTRE
    click $UpBtn_CENTRE
    click $BottomBtn_CENTRE
    click $((label_left + 5)) "$label_y"   # the label, which sizes itself to its text
    click $((grid_left + 36)) $((grid_top + GRID_BORDER + 3 * GRID_ROW_PITCH))   # a row of the grid
    xdotool keydown shift key Down Down keyup shift
    click $DownBtn_CENTRE   # with a block selected
    click $DravelBtn_CENTRE
    click $TimingBtn_CENTRE 2
    click $TimingBtn2_CENTRE 2
    click $Memo1_CENTRE
}
xdotool type --delay 5 "typed"
xdotool key Tab space Tab Return

# Still running; end it right after a timing run with its repaints pending: as a session would,
# or, under a wrapper, with Ctrl+Q, which waits its turn behind the run. A signal that the run
# holds up for more than a second ends the program there and then, which a leak check cannot judge.
running "$app_pid" || { cat "$log" >&2; echo "the program ended by itself" >&2; exit 1; }
# shellcheck disable=SC2086
click $TimingBtn_CENTRE 0
if [ $# -eq 0 ]; then
    signal_pid TERM "$app_pid"
else
    xdotool key ctrl+q
fi
status=0
wait "$app_pid" || status=$?
forget_pid "$app_pid"
if [ "$status" -ne 0 ] || [ -s "$log" ]; then
    cat "$log" >&2
    echo "the program ended with exit code $status and printed the above" >&2
    exit 1
fi

# The other instance went its own way all along.
signal_pid TERM "$other"
other_status=0
wait "$other" || other_status=$?
forget_pid "$other"
if [ "$other_status" -ne 0 ] || [ -s "$other_log" ]; then
    cat "$other_log" >&2
    echo "the second instance ended with exit code $other_status" >&2
    exit 1
fi
echo "every command ran; both instances ended cleanly"
