#!/usr/bin/env bash
# The consumption-tax export benchmark (run by hand, not by ctest). Generates
# books with the consumption-tax mix (--tax-mix: sales and purchases of every
# rate, business category and invoice measure) of LINES one-line entries over
# ACCOUNTS accounts (default 1,000,000 and 1,000), and of a fifth of the
# lines, and times on each, in alternating pairs (bench/common/pairs.sh):
#   t   consumptiontaxbridge, road A over the whole year (the totals by rate
#       and category, the checks on the journal, the refund statement)
#   tb  bare sqlite3 on the same store doing the same sums: the tax GROUP BY
#       of both sides (category, rate, reduced flag, business category,
#       invoice measure, month), the refund statement's sums per account and
#       class of category of both sides, and the account sums by month
# and prints t, tb, the median t/tb with its range and the load, and the
# peak memory of t at both sizes.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/consumptiontax_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end unless
# BENCH_KEEP=1 (or the run failed); BENCH_JOBS sets the build's parallelism
# (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
accounts=${2:-1000}
seed=${3:-1}

. bench/common/start.sh
bench_start
bench_goal "$lines" 1000000 lines

# The export, run alone: road A, April to March, both methods accumulated.
export_once() {
  local data=$1 name=$2
  local out="$work/$name.xml"
  local script
  printf -v script 'dialog 130\nset 1014 4\nset 1016 3\nradio 1034\nset 1008 %s\nkey F12' "$(bench_windows_path "$out")"
  bench_export "$name" "$data" "$script" '出力が終了しました' "$out" "$build/bin/consumptiontaxbridge"
}

# The sums of the export in bare SQL. Classes of a side's category as the
# refund statement reads them: 1 no taxable purchase (below 21, 24, 30 and
# above), 0 otherwise.
cat >"$work/bare.sql" <<'SQL'
SELECT dr_cat, dr_rate, dr_reduced, dr_business, dr_invoice, month_idx, sum(dr_amount), sum(dr_tax)
  FROM journal_line WHERE dr_cat > 0 GROUP BY 1, 2, 3, 4, 5, 6;
SELECT cr_cat, cr_rate, cr_reduced, cr_business, cr_invoice, month_idx, sum(cr_amount), sum(cr_tax)
  FROM journal_line WHERE cr_cat > 0 GROUP BY 1, 2, 3, 4, 5, 6;
SELECT dr_code, dr_cat < 21 OR dr_cat = 24 OR dr_cat >= 30, sum(dr_amount), sum(dr_tax)
  FROM journal_line GROUP BY 1, 2;
SELECT cr_code, cr_cat < 21 OR cr_cat = 24 OR cr_cat >= 30, sum(cr_amount), sum(cr_tax)
  FROM journal_line GROUP BY 1, 2;
SELECT dr_code, month_idx, sum(dr_amount), sum(dr_tax) FROM journal_line GROUP BY dr_code, month_idx;
SELECT cr_code, month_idx, sum(cr_amount), sum(cr_tax) FROM journal_line GROUP BY cr_code, month_idx;
SQL

# The bare sums on the books in DATA; prints what measure prints.
bare_once() { measure "$2" sqlite3 "$(bench_store "$1")" ".read $work/bare.sql"; }

small=$((lines / 5))
results=()
summaries=()
for count in "$lines" "$small"; do
  echo "Generating $count lines over $accounts accounts (seed $seed) --tax-mix"
  bench_books "data-$count" "$count" "$accounts" "$seed" --tax-mix
  echo "t: road A, whole year; tb: bare sqlite3 ($count lines)"
  bench_pairs "t/tb $count" "export_once $work/data-$count t-$count" "bare_once $work/data-$count tb-$count"
  results+=("$count $pair_a $pair_b $pair_akib $pair_ratio")
  summaries+=("$pair_summary")
  rm -rf "$work/data-$count"
done

echo
echo "Books with the consumption-tax mix, $accounts accounts (seed $seed)"
for row in "${results[@]}"; do
  read -r count t tb tkib ratio <<<"$row"
  verdict=$(verdict "$ratio" "<=" 1.5)
  printf '  %9s lines: t %s s, tb %s s, t/tb %s (target <= 1.5: %s), peak %s MB\n' \
    "$count" "$t" "$tb" "$ratio" "$verdict" "$(mb "$tkib")"
done
echo
printf '  %s\n' "${summaries[@]}"
