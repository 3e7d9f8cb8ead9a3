#!/usr/bin/env bash
# Builds the release benchmarks and runs the timed series on a virtual X server, in a session bus
# of its own, with a screen-reader listener on the accessibility bus and without, taking turns
# (bench/listener_bench.py): what a screen reader's presence costs the printed figures.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

bash scripts/setup.sh start
ensure_packages "the virtual X server" "${X_PACKAGES[@]}"
ensure_packages "the accessibility bus" dbus-daemon at-spi2-core python3-pyatspi
cmake --preset release >/dev/null || fail "configuring the release build failed"
cmake --build --preset release "$(jobs_flag)" || fail "the release build failed"

# Debian's own Python, which has the AT-SPI bindings.
bash scripts/with-xvfb.sh dbus-run-session -- /usr/bin/python3 bench/listener_bench.py \
    build/release/bench/shuntline_bench --benchmark_filter='Timed series' "$@"
