#!/usr/bin/env bash
# Usage: bench.sh [--under weston|mutter] [BENCHMARK ARGS...]
# Builds the release benchmarks and runs them: the mover's forms headless, then the timed
# series headless and in the real window, shown and hidden, on a virtual X server, or with
# --under in a Wayland session of Weston's or of GNOME's compositor (mutter). On the X server the
# medians also become the chart that the README shows.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

under=""
if [ "${1:-}" = --under ]; then
    under="$2"
    shift 2
fi
bash scripts/setup.sh start
case "$under" in
"") ensure_packages "the virtual X server" "${X_PACKAGES[@]}" ;;
weston) ensure_packages "Weston" weston qt6-wayland ;;
mutter) ensure_packages "GNOME's compositor" mutter dbus-daemon qt6-wayland ;;
*) fail "--under takes weston or mutter, not $under" ;;
esac
cmake --preset release >/dev/null || fail "configuring the release build failed"
cmake --build --preset release "$(jobs_flag)" || fail "the release build failed"

if [ -z "$under" ]; then
    SHUNTLINE_BENCH_CHART="$PWD/docs/benchmarks.svg" bash scripts/with-xvfb.sh build/release/bench/shuntline_bench "$@"
else
    bash "scripts/with-$under.sh" env QT_QPA_PLATFORM=wayland build/release/bench/shuntline_bench "$@"
fi
