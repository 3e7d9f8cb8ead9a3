#!/usr/bin/env bash
# Start-up to the first painted frame, and peak memory, of the program's window against an
# empty Qt window of the same size, each started RUNS times (default 15) on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
runs="${1:-15}"

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${X_PACKAGES[@]}" time
cmake --preset release >/dev/null || fail "configuring the release build failed"
cmake --build --preset release --target shuntline_startup_probe "$(jobs_flag)" >/dev/null || fail "the build failed"

measure() {
    local probe="$PWD/build/release/bench/shuntline_startup_probe"
    bash scripts/with-xvfb.sh bash -c '
        runs="$1"; shift
        "$@" >/dev/null 2>&1 # once to warm the caches
        for _ in $(seq "$runs"); do
            start=$EPOCHREALTIME
            kb="$(/usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -n 1)"
            end=$EPOCHREALTIME
            echo "$(awk -v s="$start" -v e="$end" "BEGIN { printf \"%.4f\", e - s }") $kb"
        done
    ' _ "$runs" "$probe" "$@"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

program="$(measure)"
bare="$(measure --bare)"
program_s="$(cut -d' ' -f1 <<<"$program" | median)"
bare_s="$(cut -d' ' -f1 <<<"$bare" | median)"
program_kb="$(cut -d' ' -f2 <<<"$program" | median)"
bare_kb="$(cut -d' ' -f2 <<<"$bare" | median)"
awk -v ps="$program_s" -v bs="$bare_s" -v pk="$program_kb" -v bk="$bare_kb" 'BEGIN {
    printf "%-24s %12s %14s\n", "start to first frame", "median s", "peak memory MB"
    printf "%-24s %12.4f %14.1f\n", "ShuntLine window", ps, pk / 1024
    printf "%-24s %12.4f %14.1f\n", "empty Qt window", bs, bk / 1024
    ratio = bs > 0 ? ps / bs : 0
    printf "\ngoal 4: start ratio %.2f (at most 1.20: %s), extra memory %.1f MB (at most 5: %s)\n",
        ratio, ratio <= 1.2 ? "met" : "NOT MET", (pk - bk) / 1024, (pk - bk) / 1024 <= 5 ? "met" : "NOT MET"
}'
