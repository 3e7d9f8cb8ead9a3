#!/usr/bin/env bash
# Builds everything and runs every test. With a preset name (ci, asan, debug), uses that one.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

preset="${1:-ci}"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
bash scripts/test-locales.sh

cmake --preset "$preset" >/dev/null || fail "configuring the $preset build failed"
cmake --build --preset "$preset" "$(jobs_flag)" || fail "the $preset build failed"

# Widget tests draw offscreen; the one test that needs an X server starts its own. A private
# runtime folder keeps Qt quiet and away from the user's session.
runtime_dir="$(mktemp -d)"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" "$(jobs_flag)" || fail "tests of the $preset build failed"
