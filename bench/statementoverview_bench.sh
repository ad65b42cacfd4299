#!/usr/bin/env bash
# The business-overview benchmark (run by hand, not by ctest). Generates
# books of LINES one-line entries over ACCOUNTS accounts (default 1,000,000
# and 1,000) and books of a fifth of the lines over the same accounts, and
# times on each, in alternating pairs (bench/common/pairs.sh):
#   o  statementoverviewbridge, the whole year, started through the filing
#      program's peer (filingpeer) with the output path, F12 at once on the
#      sheet, with a settings file the script writes: every posting account
#      of the books assigned to a main item of its section and every revenue
#      and expense also to a monthly item, the derived values on their items
#   b  a bare SQLite GROUP BY account, month over the same store (both sides)
# and prints the times, the median o/b with its range and the load, the
# growth of o and of b per million lines
# between the two books (what the walk costs apart from the fixed cost of a
# run: starting the peer and the component, the sheet, the files and their
# flushes), the peak memory of o on both books (the larger
# of the peer and the component, /usr/bin/time's maximum resident size),
# which must not grow with the lines, and the time of the shipped default
# assignments on the large books (one run, which saves the settings file).
#
#   [BUILD=FOLDER] [PAIRS=N] bench/statementoverview_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files (about 300 MB for a million lines) go to a temporary folder
# under $TMPDIR, removed at the end unless BENCH_KEEP=1 or a run failed.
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

# One whole-year export through the peer (function id 2), F12 at once;
# prints "seconds KiB". The settings file lives in the books' application
# folder 1, so a run reads what the script wrote there.
export_once() {
  local data=$1 out=$2 name=$3
  bench_export "$name" "$data" $'dialog sheet\nkey F12' '出力が終了しました' "$out" \
    "$build/platform/peers/filingpeer" --timeout 3600 --fid 2 --path "$(bench_windows_path "$out")" \
    "$build/bin/statementoverviewbridge"
}

# Replaces the settings file the first run saved (the defaults) with one
# assigning every posting account of the books: assets to items 22-30,
# liabilities to 32-35, revenues to 2 and monthly 37, expenses to 12-16 and
# monthly 38-41, and the derived values to their items. Item numbers are
# the new format's; the old format (UG16 file) has one item fewer from 20 on.
write_assignments() {
  local data=$1
  local file
  file=$(ls "$data"/app/1/UG*_G_*.env)
  local shift=0
  case "$(basename "$file")" in UG16_*) shift=1 ;; esac
  {
    printf '[P1]\r\n'
    iconv -f CP932 -t UTF-8 "$file" | tr -d '\r' | sed -n '2p' | sed 's/$/\r/'
    printf '[終了]\r\n[P2/P3]\r\n'
    for key in 1/URIAGEDAKA 3/URIAGEGENKA 17/EIGYOUSONEKI 20/ZEIBIKIMAE 21/SISAN 31/FUSAI 36/SIHON; do
      printf '%s\n' "$key"
    done | awk -F/ -v s="$shift" '{ n = $1 >= 20 ? $1 - s : $1; printf "%d/%s[END]\r\n", n, $2 }'
    sqlite3 -separator ' ' "$(ls "$data"/ds-*.sqlite)" "
      SELECT 22 + code / 10000 % 9, '0x' || lower(hex(acc_key)) FROM account WHERE nature = 0x80881010
      UNION ALL SELECT 32 + code / 10000 % 4, '0x' || lower(hex(acc_key)) FROM account WHERE nature = 0x80481010
      UNION ALL SELECT 2, '0x' || lower(hex(acc_key)) FROM account WHERE nature = 0x40888010
      UNION ALL SELECT 37, '0x' || lower(hex(acc_key)) FROM account WHERE nature = 0x40888010
      UNION ALL SELECT 12 + code / 10000 % 5, '0x' || lower(hex(acc_key)) FROM account WHERE nature = 0x40882010
      UNION ALL SELECT 38 + code / 10000 % 4, '0x' || lower(hex(acc_key)) FROM account WHERE nature = 0x40882010;" |
      awk -v s="$shift" '{ n = $1 >= 20 ? $1 - s : $1; printf "%d/%s[END]\r\n", n, $2 }'
    printf '[終了]\r\n'
  } | iconv -f UTF-8 -t CP932 >"$file.new"
  mv "$file.new" "$file"
  grep -c 'END' "$file"
}

# The items of an import file that carry an amount (not the month numbers).
filled() {
  iconv -f CP932 -t UTF-8 "$1" | awk '/<DATA>/ { data = 1 } data && !/TUKIBETU_/ && />-?[0-9]+</ { n++ } END { print n + 0 }'
}

echo "The shipped defaults on $lines lines (one run; it saves the settings file)"
read -r defaults defaultskib < <(export_once "$work/data" "$work/defaults.xml" defaults)
defaultsfilled=$(filled "$work/defaults.xml")
export_once "$work/small" "$work/small-defaults.xml" small-defaults >/dev/null
assigned=$(write_assignments "$work/data")
write_assignments "$work/small" >/dev/null
echo "o: $assigned assignments; b: SQLite GROUP BY account, month"
bench_pairs "o/b $lines" "export_once $work/data $work/o.xml o" "bench_group_by $work/data"
o=$pair_a okib=$pair_akib b=$pair_b ratio=$pair_ratio large=$pair_summary
ofilled=$(filled "$work/o.xml")
bench_pairs "o/b $small" "export_once $work/small $work/small.xml small" "bench_group_by $work/small"
osmall=$pair_a smallkib=$pair_akib bsmall=$pair_b ratiosmall=$pair_ratio

# Seconds per million lines between the two books.
slope() { awk -v large="$1" -v little="$2" -v n=$((lines - small)) 'BEGIN { printf "%.3f", (large - little) * 1000000 / n }'; }
oslope=$(slope "$o" "$osmall")
bslope=$(slope "$b" "$bsmall")
peak=$(mb "$((okib > smallkib ? okib : smallkib))")

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed)
  o  statementoverviewbridge       $o s   peak $(mb "$okib") MB   ($assigned assignments, $ofilled amounts written)
     (o on $small lines:           $osmall s   peak $(mb "$smallkib") MB)
     (the shipped defaults:        $defaults s   peak $(mb "$defaultskib") MB   ($defaultsfilled amounts written))
  b  SQLite GROUP BY               $b s
     (b on $small lines:           $bsmall s)

  $large
  $pair_summary

  growth per million lines: o $oslope s, b $bslope s (o/b $(awk -v o="$oslope" -v b="$bslope" 'BEGIN { printf "%.2f", (b > 0 ? o / b : 0) }'))

  o/b  = $ratio at $lines lines, $ratiosmall at $small   (target <= 1.5: $(verdict "$ratio" "<=" 1.5), $(verdict "$ratiosmall" "<=" 1.5))
  peak = $(mb "$okib") MB at $lines lines, $(mb "$smallkib") MB at $small   (target < 50: $(verdict "$peak" "<=" 50))
REPORT
