#!/usr/bin/env bash
# Usage: screen-reader-check.sh PROGRAM
# On the X server of DISPLAY, in a session bus of its own with the accessibility bus: reads and
# uses PROGRAM as a screen reader does (tests/ui/screen_reader.py), with a stub browser on PATH.
set -euo pipefail
program="$(realpath "$1")"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
mkdir "$tmp/bin"
printf '#!/bin/sh\necho "$1" > %s/asked\n' "$tmp" >"$tmp/bin/xdg-open"
chmod +x "$tmp/bin/xdg-open"

# Debian's own Python, which has the AT-SPI bindings.
PATH="$tmp/bin:$PATH" run_fg dbus-run-session -- /usr/bin/python3 "$here/tests/ui/screen_reader.py" "$program" "$tmp/asked"
