#!/usr/bin/env bash
# Builds the program and starts it. Without a display, shows it on a virtual X server,
# saves a screenshot under the build folder and closes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

bash scripts/setup.sh start
cmake --preset release >/dev/null || fail "configuring the build failed"
cmake --build --preset release --target shuntline "$(jobs_flag)" || fail "the build failed"
program="build/release/app/shuntline"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): showing the window on a virtual X server."
ensure_packages "the virtual X server" "${X_PACKAGES[@]}"
screenshot="$PWD/build/release/shuntline-screenshot.png"
bash scripts/with-xvfb.sh bash scripts/window-screenshot.sh "$program" "$screenshot" || fail "could not show the window on the virtual X server"
echo "Screenshot of the window: $screenshot"
