#!/usr/bin/env bash
# The fixed-asset export benchmark (run by hand, not by ctest). Generates
# books with ASSETS fixed assets (default 100,000; every tenth a lump-sum
# asset with two or three breakdowns) and a fifth of them, and times:
#   f   assetexportbridge alone, its conditions dialog answered by a script:
#       seconds, rows of the asset CSV per second, peak memory (also on the
#       books of a fifth of the assets, to show that memory does not grow
#       with the register)
#   fb  a bare sqlite3 read of the same asset, year and breakdown records
#       (the core's join in code order, and the breakdowns)
# Targets: at least 100,000 rows per second; peak memory under 50 MB and
# flat. f and fb run in alternating pairs (bench/common/pairs.sh): the
# report gives the median f/fb with its range and the load.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/fixedasset_bench.sh [ASSETS [SEED]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end
# unless BENCH_KEEP=1 or a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
assets=${1:-100000}
seed=${2:-1}

. bench/common/start.sh
bench_start
bench_goal "$assets" 100000 assets

small=$((assets / 5))
echo "Generating books of $assets and of $small assets (seed $seed)"
bench_books data 1000 100 "$seed" --assets "$assets" >/dev/null
bench_books small 1000 100 "$seed" --assets "$small" >/dev/null

# One export into a folder of its own (drive D:); prints "seconds KiB rows".
export_once() {
  local data=$1 name=$2
  local result seconds kib
  mkdir -p "$work/out-$name"
  result=$(bench_export "$name" "$data" $'dialog 130\nset 1007 D:\\assets.csv\nkey F12' \
    '減価償却情報の出力が' "$work/out-$name/assets.csv" LEDGORA_DRIVE_D="$work/out-$name" \
    LEDGORA_LAUNCH_LOG="$work/launch-$name.txt" "$build/bin/assetexportbridge") || return 1
  read -r seconds kib <<<"$result"
  # Six header lines and the title row, then one line per row.
  local rows=$(($(wc -l <"$work/out-$name/assets.csv") - 7))
  echo "$seconds $kib $rows"
}

# The bare read of the records the export reads, on the books in DATA.
bare_once() {
  measure fb sqlite3 "$(bench_store "$1")" \
    "SELECT f.rec, y.rec FROM fixed_asset f LEFT JOIN asset_year y
       ON y.asset_id = f.asset_id AND y.fiscal_first_day = 20240401 ORDER BY f.asset_code, f.asset_id;
     SELECT rec FROM asset_breakdown ORDER BY asset_id, seq;"
}

echo "f: the export of $assets assets; fb: sqlite3 reads the asset, year and breakdown records"
bench_pairs "f/fb $assets" "export_once $work/data f" "bare_once $work/data"
f=$pair_a fkib=$pair_akib fb=$pair_b ratio=$pair_ratio
frows=$(($(wc -l <"$work/out-f/assets.csv") - 7))
echo "f on $small assets"
read -r _ smallkib smallrows < <(export_once "$work/small" small)

rate=$(awk -v r="$frows" -v t="$f" 'BEGIN { printf "%.0f", r / t }')
peak=$((fkib > smallkib ? fkib : smallkib))

cat <<REPORT

Books: $assets assets (seed $seed); the asset CSV has $frows rows
  f   export through the dialog    $f s   $rate rows/s   peak $(mb "$fkib") MB
      (on $small assets: $smallrows rows,     peak $(mb "$smallkib") MB)
  fb  sqlite3 read of the records  $fb s
  f/fb = $ratio   (target <= 1.5: $(verdict "$ratio" "<=" 1.5))
  $pair_summary

  rows/s = $rate   (target >= 100000: $(verdict "$rate" ">=" 100000))
  peak   = $(mb "$fkib") MB and $(mb "$smallkib") MB   (target < 50 and flat: $(verdict "$(mb "$peak")" "<=" 50))
REPORT
