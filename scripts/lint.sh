#!/usr/bin/env bash
# The lint gates: clang-format on every source, and clang-tidy with the project's .clang-tidy on
# every source that is compiled. Either fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

bash scripts/setup.sh start
ensure_packages "the lint gates" clang-format clang-tidy git

sources=()
while IFS= read -r file; do sources+=("$file"); done < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}" || fail "clang-format: the sources above are not formatted (clang-format -i fixes them)"

# The compile commands of the CI build, with its generated sources in place.
cmake --preset ci >/dev/null || fail "configuring the ci build failed"
cmake --build --preset ci "$(jobs_flag)" >/dev/null || fail "the ci build failed"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p build/ci -quiet "$(jobs_flag)" "^$PWD/(app|bench|grid|timing|tests|tools|ui)/" 2>&1 \
    | sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# Any finding fails, warnings as much as errors. (clang-tidy colours its findings; the colours
# are taken off above, so that they cannot hide a finding from this search.)
if [ "$status" -ne 0 ] || grep -qE ': (warning|error):' "$log"; then
    grep -E ': (warning|error):' "$log" | sort -u >&2 || tail -n 50 "$log" >&2
    fail "clang-tidy has findings"
fi
echo "lint: clang-format and clang-tidy find nothing"
