#!/usr/bin/env bash
# Usage: footer-check.sh PROGRAM
# On the X server of DISPLAY: clicks the footer with no browser to be found, with one that fails
# and with one that never returns. Each time the program must hand over the address (where there
# is a browser), go on at once, show nothing of its own and end cleanly.
set -euo pipefail
program="$(realpath "$1")"
source "$(dirname "$0")/program-window.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
# The hanging browser is not this script's child; it is ended by the PID it recorded.
at_exit 'end_stub'
end_stub() {
    if [ -s "$tmp/stub.pid" ]; then
        # Only while that PID is still the stub's: the same process, started at the same tick.
        local pid start
        read -r pid start <"$tmp/stub.pid"
        [ "$(cut -d' ' -f22 "/proc/$pid/stat" 2>/dev/null)" != "$start" ] || kill "$pid" 2>/dev/null || true
        rm -f "$tmp/stub.pid"
    fi
}
mkdir "$tmp/none" "$tmp/failing" "$tmp/hanging"
printf '#!/bin/sh\necho "$1" >> %s/asked\nexit 1\n' "$tmp" >"$tmp/failing/xdg-open"
# The hanging one records its process, which keeps its PID through exec, so that it alone is ended.
printf '#!/bin/sh\nread -r stat </proc/$$/stat; echo "$1" >> %s/asked; set -- $stat; shift 21; echo $$ $1 > %s/stub.pid\nexec /bin/sleep 300\n' "$tmp" "$tmp" >"$tmp/hanging/xdg-open"
chmod +x "$tmp/failing/xdg-open" "$tmp/hanging/xdg-open"
# Where the footer is and the address it opens, as the build writes them.
# shellcheck source=/dev/null
source "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh"
# shellcheck source=/dev/null
source "$SHUNTLINE_GENERATED/project.sh"

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds, for at most ten seconds.
wait_until() {
    local what="$1"
    shift
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    cat "$tmp/log" >&2
    echo "$what: timed out" >&2
    exit 1
}

for browser in none failing hanging; do
    : >"$tmp/asked"
    start_program env PATH="$tmp/$browser" "$program" >"$tmp/log" 2>&1
    window="$(window_of "$app_pid")" || { cat "$tmp/log" >&2; echo "$browser: no window" >&2; exit 1; }
    # shellcheck disable=SC2086 # the centre is two words, x and y
    xdotool mousemove --window "$window" $StaticText1_CENTRE click 1
    # The click is handled once the browser has been asked, or told that there is none.
    if [ "$browser" = none ]; then
        wait_until "$browser: the click is handled" grep -q 'Unable to detect a web browser' "$tmp/log"
    else
        wait_until "$browser: the browser is asked" test -s "$tmp/asked"
    fi
    # The program answers at once: it ends on the session's signal while the browser still runs.
    signal_pid TERM "$app_pid"
    status=0
    for _ in $(seq 30); do running "$app_pid" || break; sleep 0.1; done
    if running "$app_pid"; then
        echo "$browser: the program did not end; it is waiting" >&2
        exit 1
    fi
    wait "$app_pid" || status=$?
    forget_pid "$app_pid"
    app_pid=""
    [ "$status" -eq 0 ] || { cat "$tmp/log" >&2; echo "$browser: exit code $status" >&2; exit 1; }
    if [ "$browser" = none ]; then
        # Qt's own note on the console is all there is; the window shows nothing.
        if grep -v '^Unable to detect a web browser to launch' "$tmp/log" | grep -q .; then
            cat "$tmp/log" >&2
            exit 1
        fi
    else
        [ -s "$tmp/log" ] && { cat "$tmp/log" >&2; echo "$browser: the program printed the above" >&2; exit 1; }
        [ "$(cat "$tmp/asked")" = "$SHUNTLINE_SITE_URL" ] || { echo "$browser: the browser was not asked" >&2; exit 1; }
    fi
    end_stub
done
echo "footer: no browser, a failing one and a hanging one; the program went on each time"
