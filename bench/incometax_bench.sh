#!/usr/bin/env bash
# The income-tax statements benchmark (run by hand, not by ctest). Generates
# a sole proprietor's blue books of LINES one-line entries over ACCOUNTS
# accounts (default 1,000,000 and 1,000; business form 6: general,
# real-estate and farm income, the statement lines with the chart's
# accounts attached) and times, in alternating pairs (bench/common/pairs.sh):
#   a  incometaxbridge, business income (kind 1): the general statements,
#      and the real-estate and farm income for the deduction, from the
#      totals of every account
#   b  a bare SQLite GROUP BY account, month over the same store (both sides)
# and prints the times, the median a/b with its range and the load, and the
# peak memory of a, also on books of a fifth of the lines, to show that it
# does not grow with them.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/incometax_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files (about 1.5 GB for a million lines) go to a temporary folder
# under $TMPDIR, removed at the end unless BENCH_KEEP=1 or a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
accounts=${2:-1000}
seed=${3:-1}

. bench/common/start.sh
bench_start
bench_goal "$lines" 1000000 lines
books=(--sole-proprietor --business-form 6)

small=$((lines / 5))
echo "Generating $lines and $small lines over $accounts accounts (seed $seed) ${books[*]}"
bench_books data "$lines" "$accounts" "$seed" "${books[@]}"
bench_books small "$small" "$accounts" "$seed" "${books[@]}"

# One export of business income, started alone with the output file typed
# into the conditions dialog; prints "seconds KiB".
export_once() {
  local data=$1 out=$2 name=$3
  local script
  printf -v script 'dialog 130\nradio 1010\nset 1016 %s\nkey F12' "$(bench_windows_path "$out")"
  bench_export "$name" "$data" "$script" '出力が終了しました' "$out" "$build/bin/incometaxbridge"
}

echo "a: business income; b: SQLite GROUP BY account, month"
bench_pairs "a/b $lines" "export_once $work/data $work/a.xml a" "bench_group_by $work/data"
a=$pair_a akib=$pair_akib b=$pair_b ratio=$pair_ratio large=$pair_summary
bench_pairs "a/b $small" "export_once $work/small $work/small.xml small" "bench_group_by $work/small"
asmall=$pair_a smallkib=$pair_akib bsmall=$pair_b ratiosmall=$pair_ratio
peak=$(mb "$((akib > smallkib ? akib : smallkib))")

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed) ${books[*]}
  a  incometaxbridge, kind 1      $a s   peak $(mb "$akib") MB
     (a on $small lines:          $asmall s   peak $(mb "$smallkib") MB)
  b  SQLite GROUP BY              $b s
     (b on $small lines:          $bsmall s)

  $large
  $pair_summary

  a/b  = $ratio at $lines lines, $ratiosmall at $small   (target <= 1.5: $(verdict "$ratio" "<=" 1.5), $(verdict "$ratiosmall" "<=" 1.5))
  peak = $(mb "$akib") MB at $lines lines, $(mb "$smallkib") MB at $small   (target < 50: $(verdict "$peak" "<=" 50))
REPORT
