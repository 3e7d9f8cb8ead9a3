#!/usr/bin/env bash
# Usage: command-line-check.sh PROGRAM VERSION
# Checks the program's command line and its start where no window can open, with no display
# at all: --version and --help answer and exit 0, a bad argument is one line on stderr and a
# non-zero exit, and a start with no display, a dead one or an unreachable Wayland one says why
# in one line and exits with code 1, not with a core dump.
set -uo pipefail
program="$1"
version="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
out="$tmp/out"
err="$tmp/err"
mkdir -m 700 "$tmp/runtime"
source "$(dirname "$0")/expect.sh"

# run EXPECTED_STATUS ENV... -- ARGS...: runs the program with no display but what ENV names.
run() {
    local expected="$1"
    shift
    local env=()
    while [ "$1" != "--" ]; do env+=("$1"); shift; done
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env[@]}" timeout 20 "$program" "$@" >"$out" 2>"$err" </dev/null \
        || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: ${env[*]} $program $*: exit code $status, not $expected" >&2
        cat "$err" >&2
        failures=$((failures + 1))
        return 1
    fi
}
lines() { grep -c '' "$1"; }

run 0 -- --version &&
    expect "--version prints 'shuntline $version' alone" \
        test "$(cat "$out")" = "shuntline $version" -a ! -s "$err"
for flag in --help -h; do
    run 0 -- "$flag" &&
        expect "$flag lists the options" grep -q -- '--version' "$out" &&
        expect "$flag starts with the usage" grep -q '^Usage: shuntline \[options\]$' "$out" &&
        expect "$flag names Qt's options" grep -q -- '-platform' "$out"
done
for bad in --bogus -x stray; do
    run 1 -- "$bad" &&
        expect "$bad: one line on stderr, nothing on stdout" test "$(lines "$err")" -eq 1 -a ! -s "$out"
done
# Qt's own options are no unknown options.
run 0 -- -platform offscreen --version

# No window can open: one line naming the cause.
run 1 -- &&
    expect "no display: one line naming the missing variables" \
        test "$(lines "$err")" -eq 1 -a "$(grep -c 'neither DISPLAY nor WAYLAND_DISPLAY' "$err")" -eq 1
run 1 DISPLAY=:9987 -- &&
    expect "a dead X display: one line naming it" test "$(lines "$err")" -eq 1 -a "$(grep -c ':9987 (DISPLAY, from the environment)' "$err")" -eq 1
run 1 WAYLAND_DISPLAY=shuntline-nowhere XDG_RUNTIME_DIR="$tmp/runtime" -- &&
    expect "an unreachable Wayland display: one line naming it" \
        test "$(lines "$err")" -eq 1 -a "$(grep -c 'shuntline-nowhere (WAYLAND_DISPLAY, from the environment)' "$err")" -eq 1

[ "$failures" -eq 0 ] || exit 1
echo "the command line answers, and a start with no display says why, each in one line"
