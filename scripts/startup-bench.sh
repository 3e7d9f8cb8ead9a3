#!/usr/bin/env bash
# Start-up to the first painted frame, and peak memory, of the program's window against an
# empty Qt window of the same size and against that window with one line of text, each started
# RUNS times (default 15) on a virtual X server. The verdict is against the one-label window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
runs="${1:-15}"

bash scripts/setup.sh start
ensure_packages "the virtual X server and its timer" "${X_PACKAGES[@]}" time
cmake --preset release >/dev/null || fail "configuring the release build failed"
cmake --build --preset release --target shuntline_startup_probe "$(jobs_flag)" >/dev/null || fail "the build failed"

# One line per start: the window's kind, seconds from start to exit, peak memory in kB. The
# three kinds take turns, so that a burst of load on the machine falls on all of them alike.
measure() {
    local probe="$PWD/build/release/bench/shuntline_startup_probe"
    bash scripts/with-xvfb.sh bash -c '
        runs="$1" probe="$2"
        for kind in program --bare --text; do "$probe" "$kind" >/dev/null 2>&1; done # warm the caches
        for _ in $(seq "$runs"); do
            for kind in program --bare --text; do
                start=$EPOCHREALTIME
                kb="$(/usr/bin/time -f "%M" "$probe" "$kind" 2>&1 >/dev/null | tail -n 1)"
                end=$EPOCHREALTIME
                echo "$kind $(awk -v s="$start" -v e="$end" "BEGIN { printf \"%.4f\", e - s }") $kb"
            done
        done
    ' _ "$runs" "$probe"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The median of a column (2: seconds, 3: kB) over the starts of one kind.
column() { awk -v k="$1" -v c="$2" '$1 == k { print $c }' <<<"$starts" | median; }

starts="$(measure)"
program_s="$(column program 2)"
bare_s="$(column --bare 2)"
text_s="$(column --text 2)"
program_kb="$(column program 3)"
bare_kb="$(column --bare 3)"
text_kb="$(column --text 3)"
awk -v ps="$program_s" -v bs="$bare_s" -v ts="$text_s" -v pk="$program_kb" -v bk="$bare_kb" -v tk="$text_kb" 'BEGIN {
    printf "%-30s %12s %14s\n", "start to first frame", "median s", "peak memory MB"
    printf "%-30s %12.4f %14.1f\n", "ShuntLine window", ps, pk / 1024
    printf "%-30s %12.4f %14.1f\n", "empty Qt window", bs, bk / 1024
    printf "%-30s %12.4f %14.1f\n", "empty Qt window, one label", ts, tk / 1024
    # Any window that shows text pays for the font database and a font; the label window is the
    # fair measure of what the program adds.
    printf "\nagainst the empty window: start %.2fx, memory +%.1f MB\n", (bs > 0 ? ps / bs : 0), (pk - bk) / 1024
    ratio = ts > 0 ? ps / ts : 0
    extra = (pk - tk) / 1024
    printf "against the one-label window: start %.2fx (goal at most 1.05: %s), memory +%.1f MB (goal at most 1.5: %s)\n",
        ratio, (ratio <= 1.05 ? "met" : "NOT MET"), extra, (extra <= 1.5 ? "met" : "NOT MET")
}'
