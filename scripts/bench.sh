#!/usr/bin/env bash
# Builds the release benchmarks and runs them: the mover's forms headless, then the timed
# series headless and in the real window, shown and hidden, on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

bash scripts/setup.sh start
ensure_packages "the virtual X server" "${X_PACKAGES[@]}"
cmake --preset release >/dev/null || fail "configuring the release build failed"
cmake --build --preset release "$(jobs_flag)" || fail "the release build failed"


# The medians also as a chart, which the README shows.
SHUNTLINE_BENCH_CHART="$PWD/docs/benchmarks.svg" bash scripts/with-xvfb.sh build/release/bench/shuntline_bench "$@"
