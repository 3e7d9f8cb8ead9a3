#!/usr/bin/env bash
# Sets the machine up for the tests (scripts/setup.sh), builds everything and runs every test.
# With a preset name (ci, asan, debug), uses that one. Ends with one line: how many tests passed,
# failed and were skipped, and where their logs are.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

preset="${1:-ci}"
bash scripts/setup.sh test

cmake --preset "$preset" >/dev/null || fail "configuring the $preset build failed"
cmake --build --preset "$preset" "$(jobs_flag)" || fail "the $preset build failed"

# Widget tests draw offscreen; the tests that need an X server or a compositor start their own.
# A private runtime folder keeps Qt quiet and away from the user's session.
runtime_dir="$(mktemp -d)"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
export QT_QPA_PLATFORM=offscreen
results="$PWD/build/$preset/test-results.xml"
rm -f "$results"
status=0
ctest --preset "$preset" "$(jobs_flag)" --output-junit "$results" || status=$?

# ctest's JUnit report counts the tests of the run.
read -r total failed skipped < <(python3 2>/dev/null -c '
import sys, xml.etree.ElementTree as tree
suite = tree.parse(sys.argv[1]).getroot()
print(suite.get("tests"), suite.get("failures"), suite.get("skipped"))' "$results") || true
[ -n "${skipped:-}" ] || fail "ctest left no results in $results (exit status $status)"
echo "$preset: $((total - failed - skipped)) passed, $failed failed, $skipped skipped of $total;" \
    "logs in build/$preset/Testing/Temporary/LastTest.log, results in build/$preset/test-results.xml"
[ "$status" -eq 0 ] || fail "tests of the $preset build failed"
