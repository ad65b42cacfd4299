#!/usr/bin/env bash
# The depreciation-schedule benchmark (run by hand, not by ctest). The
# schedule reads the fixed-asset register only, never the journal, so its
# time must not depend on the journal, and its memory must grow with the
# assets alone. Generates a sole proprietor's books with ASSETS fixed assets
# (default 10,000) twice, with LINES journal lines (default 1,000,000) and
# with one (the generator's least), plus books with a tenth of the assets,
# and times incometaxassetbridge writing the schedule of all incomes on each:
#   j   ASSETS assets, LINES journal lines
#   e   ASSETS assets, one journal line
#   s   ASSETS / 10 assets, one journal line
#   eb  a bare sqlite3 read of the asset records and their year records on
#       the books of e, in code order
# e runs against eb, and j against e, in alternating pairs
# (bench/common/pairs.sh); s runs once. It prints the times, the median
# ratios with their range and the load, the peak memory of each run and the
# memory per asset ((e - s) / (9/10 ASSETS)), against the expectations: e
# within 1.5 times eb, j within 20 % of e, about 2.5 KB per asset, every
# peak under 50 MB.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/incometaxasset_bench.sh [ASSETS [LINES [SEED]]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end
# unless BENCH_KEEP=1 or a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
assets=${1:-10000}
lines=${2:-1000000}
seed=${3:-1}
accounts=1000
few=$((assets / 10))

. bench/common/start.sh
bench_start
bench_goal "$assets" 10000 assets

echo "Generating $assets assets with $lines journal lines, with one, and $few assets (seed $seed)"
bench_books journal "$lines" "$accounts" "$seed" --assets "$assets" --sole-proprietor
bench_books empty 1 "$accounts" "$seed" --assets "$assets" --sole-proprietor
bench_books few 1 "$accounts" "$seed" --assets "$few" --sole-proprietor

# One export of all incomes of the generated proprietor (general and real
# estate: kind 3) alone into OUT; prints "seconds KiB".
export_once() {
  local data=$1 out=$2 name=$3
  local script
  printf -v script 'dialog 130\nradio 1012\nset 1014 %s\nkey F12' "$(bench_windows_path "$out")"
  bench_export "$name" "$data" "$script" '正常に出力しました' "$out" "$build/bin/incometaxassetbridge"
}

# The bare read of the asset register on the books in DATA.
bare_once() {
  measure eb sqlite3 "$(bench_store "$1")" \
    "SELECT f.rec, y.rec FROM fixed_asset f LEFT JOIN asset_year y ON y.asset_id = f.asset_id
       ORDER BY f.asset_code, f.asset_id;"
}

echo "e: $assets assets, one journal line; eb: sqlite3 reads the asset and year records"
bench_pairs "e/eb $assets" "export_once $work/empty $work/e.xml e" "bare_once $work/empty"
e=$pair_a ekib=$pair_akib eb=$pair_b ebratio=$pair_ratio bare=$pair_summary
echo "j: $assets assets, $lines journal lines, against e"
bench_pairs "j/e $assets" "export_once $work/journal $work/j.xml j" "export_once $work/empty $work/e.xml e"
j=$pair_a jkib=$pair_akib ratio=$pair_ratio
echo "s: $few assets, one journal line"
read -r s skib < <(export_once "$work/few" "$work/s.xml" s)
rows=$(grep -c '<SISAN ' "$work/e.xml" || true)

perasset=$(awk -v e="$ekib" -v s="$skib" -v n="$((assets - few))" 'BEGIN { printf "%.2f", (e - s) / n }')
peak=$(( jkib > ekib ? jkib : ekib ))

cat <<REPORT

Schedule of $assets assets ($rows rows written), seed $seed
  j  with $lines journal lines   $j s   peak $(mb "$jkib") MB
  e  with one journal line        $e s   peak $(mb "$ekib") MB
  s  $few assets                  $s s   peak $(mb "$skib") MB
  eb bare read of the register    $eb s

  $bare
  $pair_summary

  e/eb      = $ebratio   (target <= 1.5: $(verdict "$ebratio" "<=" 1.5))
  j/e       = $ratio   (the journal is not read: target <= 1.2: $(verdict "$ratio" "<=" 1.2))
  per asset = $perasset KB   ((e - s) / $((assets - few)); about 2.5 expected)
  peak      = $(mb "$peak") MB   (target < 50: $(verdict "$(mb "$peak")" "<=" 50))
REPORT
