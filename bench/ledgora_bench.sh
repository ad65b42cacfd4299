#!/usr/bin/env bash
# The main program's start-up benchmark (run by hand, not by ctest): ledgora
# started on the demo books and on generated books of LINES journal lines
# over ACCOUNTS accounts (default 1,000,000 and 1,000), answered by a script
# that closes the frame as soon as it is idle. Its anchor is a bare sqlite3
# PRAGMA quick_check of every store of the same books (the bulk of the
# damaged-data check at start); the two run in alternating pairs
# (bench/common/pairs.sh).
# Prints for each books the median seconds from start to the end of the
# program (start-up, the damaged-data check, idle, close and shut-down), its
# peak memory, which must not grow much with the lines, the anchor's
# seconds and the median ratio with its range and the load.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/ledgora_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end
# unless BENCH_KEEP=1 or a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
accounts=${2:-1000}
seed=${3:-1}

. bench/common/start.sh
bench_start

echo "Building the demo books and generating $lines lines over $accounts accounts (seed $seed)"
"$generate" "$root/platform/demodata/demo/npo_demo.txt" "$work/demo"
bench_books generated "$lines" "$accounts" "$seed"
printf 'frame\nclose\n' >"$work/script.txt"

# One start to idle and close; prints "seconds KiB".
start_once() {
  local name=$1
  mkdir -p "$work/settings-$name" "$work/runtime-$name"
  rm -f "$work/transcript-$name.txt"
  measure "$name" env LEDGORA_DATA="$work/$name" LEDGORA_SETTINGS="$work/settings-$name" \
    XDG_RUNTIME_DIR="$work/runtime-$name" LEDGORA_UI_SCRIPT="$work/script.txt" \
    LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" "$build/bin/ledgora" >"$work/time-$name" ||
    bench_fail "ledgora on $name failed; transcript: $work/transcript-$name.txt"
  grep -q '^frame closed' "$work/transcript-$name.txt" ||
    bench_fail "ledgora on $name did not reach its frame; transcript: $work/transcript-$name.txt"
  cat "$work/time-$name"
}

# The anchor: the quick check of every store of the books, as the start-up
# checks every data set.
check_once() {
  local stores
  mapfile -t stores < <(bench_store "$work/$1")
  measure "check-$1" sh -c 'for store; do sqlite3 "$store" "PRAGMA quick_check;" || exit 1; done' sh "${stores[@]}"
}

bench_pairs "ledgora/check demo" "start_once demo" "check_once demo"
demo=$pair_a demokib=$pair_akib democheck=$pair_b demoratio=$pair_ratio demopairs=$pair_summary
bench_pairs "ledgora/check $lines" "start_once generated" "check_once generated"
big=$pair_a bigkib=$pair_akib bigcheck=$pair_b bigratio=$pair_ratio

echo
printf '%-28s %10s %12s %10s %8s\n' "books" "seconds" "peak KiB" "check s" "ratio"
printf '%-28s %10s %12s %10s %8s\n' "demo" "$demo" "$demokib" "$democheck" "$demoratio"
printf '%-28s %10s %12s %10s %8s\n' "generated, $lines lines" "$big" "$bigkib" "$bigcheck" "$bigratio"
echo "$demopairs"
echo "$pair_summary"
