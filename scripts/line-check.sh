#!/usr/bin/env bash
# Usage: line-check.sh PROGRAM RATIO
# On the X server of DISPLAY, at 120 dpi: pictures PROGRAM's window at a device pixel ratio of
# RATIO (QT_SCALE_FACTOR) and measures the grid's lines on its pixels (tests/ui/line_check.py).
set -euo pipefail
program="$1"
ratio="$2"
here="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
QT_SCALE_FACTOR="$ratio" bash "$here/scripts/window-screenshot.sh" "$program" "$tmp/window.png" >/dev/null
python3 "$here/tests/ui/line_check.py" "$tmp/window.png" "${SHUNTLINE_GENERATED:?the generated folder of the build}/layout.sh" "$ratio"
