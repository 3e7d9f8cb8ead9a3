#!/usr/bin/env bash
# Usage: column-check.sh PROGRAM TEXT_HEIGHT RATIO [texts]
# On the X server of DISPLAY: pictures PROGRAM's window and measures its grid's columns on its
# pixels (tests/ui/column_check.py), for the text height that the screen gives the layout.
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
bash "$here/scripts/window-screenshot.sh" "$program" "$tmp/window.png" >/dev/null
python3 "$here/tests/ui/column_check.py" "$tmp/window.png" "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh" "$2" "$3" "${@:4}"
