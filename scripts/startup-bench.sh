#!/usr/bin/env bash
# Start-up to the first painted frame, and peak memory, of the program's window against an
# empty Qt window of the same size, against that window with one line of text, and against the
# program's layout in stock Qt widgets (a QTableWidget for the grid), each started RUNS times
# (default 15) on a virtual X server, taking turns. The verdicts are against the one-label window
# and the stock window.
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
        for kind in program --bare --text --table; do "$probe" "$kind" >/dev/null 2>&1; done # warm the caches
        for _ in $(seq "$runs"); do
            for kind in program --bare --text --table; do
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
table_s="$(column --table 2)"
program_kb="$(column program 3)"
bare_kb="$(column --bare 3)"
text_kb="$(column --text 3)"
table_kb="$(column --table 3)"
# The spread of the program's starts against each other kind's, start by start, as quartiles of
# the ratios of starts made one after the other.
ratios() {
    awk -v k="$1" '$1 == "program" { p = $2 } $1 == k && p { print p / $2 }' <<<"$starts" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.2f to %.2f", v[int(NR / 4) + 1], v[int(3 * NR / 4) + 1] }'
}
awk -v ps="$program_s" -v bs="$bare_s" -v ts="$text_s" -v tbs="$table_s" -v pk="$program_kb" -v bk="$bare_kb" \
    -v tk="$text_kb" -v tbk="$table_kb" -v qt="$(ratios --text)" -v qtb="$(ratios --table)" 'BEGIN {
    printf "%-30s %12s %14s\n", "start to first frame", "median s", "peak memory MB"
    printf "%-30s %12.4f %14.1f\n", "ShuntLine window", ps, pk / 1024
    printf "%-30s %12.4f %14.1f\n", "empty Qt window", bs, bk / 1024
    printf "%-30s %12.4f %14.1f\n", "empty Qt window, one label", ts, tk / 1024
    printf "%-30s %12.4f %14.1f\n", "the layout in stock widgets", tbs, tbk / 1024
    # Any window that shows text pays for the font database and a font; the label window is the
    # fair measure of what the program adds.
    printf "\nagainst the empty window: start %.2fx, memory +%.1f MB\n", (bs > 0 ? ps / bs : 0), (pk - bk) / 1024
    ratio = ts > 0 ? ps / ts : 0
    extra = (pk - tk) / 1024
    printf "against the one-label window: start %.2fx, quartiles of the start-by-start ratios %s (goal at most 1.15: %s), memory +%.2f MiB (goal at most 1.5: %s)\n",
        ratio, qt, (ratio <= 1.15 ? "met" : "NOT MET"), extra, (extra <= 1.5 ? "met" : "NOT MET")
    stock = tbs > 0 ? ps / tbs : 0
    printf "against the stock window: start %.2fx, quartiles %s (goal at most 1.05: %s), memory %+.2f MiB\n",
        stock, qtb, (stock <= 1.05 ? "met" : "NOT MET"), (pk - tbk) / 1024
}'
