#!/usr/bin/env bash
# The balance-list benchmark (run by hand, not by ctest). Generates books of
# LINES one-line entries over ACCOUNTS accounts (default 1,000,000 and 1,000)
# and a fifth of the lines over the same accounts, and times on each, in
# alternating pairs (bench/common/pairs.sh):
#   d   statementdetailbridge, the whole year, started through the filing
#       program's peer (filingpeer) with the output path, F12 at once
#   b   a bare SQLite GROUP BY account, month over the same store (both sides)
# and prints d, b, the median d/b with its range and the load, and the peak
# memory of d on both books (the peer and the component together), which
# must not grow with the lines.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/statementdetail_bench.sh [LINES [ACCOUNTS [SEED]]]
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
bench_goal "$lines" 1000000 lines

small=$((lines / 5))
echo "Generating $lines and $small lines over $accounts accounts (seed $seed)"
bench_books data "$lines" "$accounts" "$seed"
bench_books small "$small" "$accounts" "$seed"

# One export of the whole year through the peer; prints "seconds KiB".
export_once() {
  local data=$1 out=$2 name=$3
  bench_export "$name" "$data" $'dialog 130\nset 1000 3\nuncheck 1004\nkey F12' '出力が終了しました' "$out" \
    "$build/platform/peers/filingpeer" --timeout 3600 --fid 1 --path "$(bench_windows_path "$out")" \
    "$build/bin/statementdetailbridge"
}

echo "d: statementdetailbridge, whole year, through the peer; b: SQLite GROUP BY account, month"
bench_pairs "d/b $lines" "export_once $work/data $work/d.xml d" "bench_group_by $work/data"
d=$pair_a dkib=$pair_akib b=$pair_b ratio=$pair_ratio large=$pair_summary
bench_pairs "d/b $small" "export_once $work/small $work/small.xml small" "bench_group_by $work/small"
dsmall=$pair_a smallkib=$pair_akib bsmall=$pair_b ratiosmall=$pair_ratio
peak=$(mb "$((dkib > smallkib ? dkib : smallkib))")

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed)
  d   statementdetailbridge       $d s   peak $(mb "$dkib") MB
      (d on $small lines:          $dsmall s   peak $(mb "$smallkib") MB)
  b   SQLite GROUP BY             $b s
      (b on $small lines:          $bsmall s)

  $large
  $pair_summary

  d/b   = $ratio at $lines lines, $ratiosmall at $small   (target <= 1.5: $(verdict "$ratio" "<=" 1.5), $(verdict "$ratiosmall" "<=" 1.5))
  peak  = $peak MB at $lines lines, $(mb "$smallkib") MB at $small   (target < 50: $(verdict "$peak" "<=" 50))
REPORT
