#!/usr/bin/env bash
# The export benchmark (run by hand, not by ctest). Generates books of LINES
# one-line entries over ACCOUNTS accounts (default 1,000,000 and 1,000) and
# times, a1 against b and a2 against its write floor in alternating pairs
# (bench/common/pairs.sh), c once:
#   a1  corptaxbridge, the whole year, general ledger off
#   a2  the same with the general ledger on (every journal line becomes
#       ledger elements)
#   b   a bare SQLite GROUP BY account, month over the same store (both sides)
#   c   ledger -f JOURNAL balance --monthly over the same entries
# and prints the median times, the median a1/b with its range and the load,
# c/a1, the XML megabytes per second of a2 and the peak memory of a1 and a2.
# a2 also runs on further books: LINES may be a comma-separated list
# (100000,1000000,4000000), whose first count is the one a1, b and c run on;
# a single count adds books of a fifth of its lines, to show that the memory
# does not grow with them. For each a2 the script prints seconds, MB/s of
# XML, user and system time (of its last run) and peak memory, and the write
# floor beside it: dd writing as many bytes to the same folder and flushing
# them (as the export flushes its file before the rename), and the median
# ratio a2/floor of the pairs.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/export_bench.sh [LINES[,LINES...] [ACCOUNTS [SEED]]] [GENERATOR OPTIONS]
#
# Generator options (see platform/demodata/README.md) shape the books, e.g.
# --tax-mix for books with the consumption-tax mix.
# Work files (about 3 GB for a million lines) go to a temporary folder under
# $TMPDIR, removed at the end unless BENCH_KEEP=1 or a run failed.
# BENCH_BRIDGE=PROGRAM times another build of corptaxbridge (kept in the
# release build's bin folder beside its peers) against the same books.
set -euo pipefail
cd "$(dirname "$0")/.."
counts=()
options=()
while [ $# -gt 0 ]; do
  case $1 in
    --assets) options+=("$1" "$2"); shift 2 ;;
    --*) options+=("$1"); shift ;;
    *) counts+=("$1"); shift ;;
  esac
done
IFS=, read -r -a a2counts <<<"${counts[0]:-1000000}"
lines=${a2counts[0]}
[ ${#a2counts[@]} -gt 1 ] || a2counts+=($((lines / 5)))
accounts=${counts[1]:-1000}
seed=${counts[2]:-1}

measure_format="%M %U %S"
. bench/common/start.sh
bench_start --tool ledger
bench_goal "$lines" 1000000 lines

echo "Generating $lines lines over $accounts accounts (seed $seed) ${options[*]:-}"
bench_books data "$lines" "$accounts" "$seed" --ledger "$work/journal.ledger" ${options[@]+"${options[@]}"}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# The write floor: BYTES of zeros written to the folder of the exports and
# flushed to the disk; prints the seconds.
floor_once() {
  local start=$EPOCHREALTIME
  dd if=/dev/zero of="$work/floor.bin" bs=1M count="$1" iflag=count_bytes conv=fsync status=none
  local end=$EPOCHREALTIME
  rm -f "$work/floor.bin"
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

# One export: the conditions dialog answered with the whole year, the
# ledger on or off and the output file; prints "seconds KiB".
export_once() {
  local data=$1 ledger=$2 out=$3 name=$4
  local check=uncheck
  [ "$ledger" = 1 ] && check=check
  local script
  printf -v script 'dialog 130\nset 1016 4\nset 1000 3\n%s 1021\nset 1015 %s\nkey F12' "$check" "$(bench_windows_path "$out")"
  bench_export "$name" "$data" "$script" '出力が終了しました' "$out" "${BENCH_BRIDGE:-$build/bin/corptaxbridge}"
}

# One a2 run on the books in DATA of COUNT lines: prints what export_once
# prints and leaves its XML bytes in xmlbytes, its user and system seconds
# in a2user, a2sys.
a2_run() {
  local data=$1 count=$2 result
  result=$(export_once "$data" 1 "$work/a2.xml" "a2-$count") || return 1
  read -r _ _ a2user a2sys <<<"$result"
  xmlbytes=$(stat -c %s "$work/a2.xml")
  # BENCH_KEEP_XML=FOLDER keeps each a2 file there (to compare two builds).
  if [ -n "${BENCH_KEEP_XML:-}" ]; then
    mkdir -p "$BENCH_KEEP_XML"
    mv "$work/a2.xml" "$BENCH_KEEP_XML/a2-$count.xml"
  fi
  rm -f "$work/a2.xml"
  echo "$result"
}

# The floor of the a2 run before it: as many bytes as it wrote.
floor_run() { floor_once "$xmlbytes"; }

# a2 against its floor on the books in DATA: appends its row to a2rows and
# its pairs' summary to a2pairs, and leaves its XML bytes in xmlbytes and
# its median seconds and peak in a2, a2kib.
a2rows="" a2pairs=""
a2_once() {
  local data=$1 count=$2
  echo "a2: whole year, general ledger on, $count lines; floor: dd of as many bytes"
  bench_pairs "a2/floor $count" "a2_run $data $count" floor_run
  a2=$pair_a a2kib=$pair_akib
  a2rows+=$(awk -v n="$count" -v t="$a2" -v x="$xmlbytes" -v u="$a2user" -v s="$a2sys" -v k="$a2kib" -v f="$pair_b" \
    -v r="$pair_ratio" 'BEGIN { printf "  %9d  %7.3f  %7.1f  %7.1f  %6.2f  %6.2f  %6.1f  %6.3f  %5.2f\n",
             n, t, x / 1048576, x / 1048576 / t, u, s, k / 1024, f, r }')$'\n'
  a2pairs+="  $pair_summary"$'\n'
}

echo "a1: whole year, general ledger off; b: SQLite GROUP BY account, month"
bench_pairs "a1/b $lines" "export_once $work/data 0 $work/a1.xml a1" "bench_group_by $work/data"
a1=$pair_a a1kib=$pair_akib b=$pair_b ratio_a1b=$pair_ratio a1pairs=$pair_summary
a2_once "$work/data" "$lines"
main_a2=$a2 main_a2kib=$a2kib main_xmlbytes=$xmlbytes
peak_a2kib=$a2kib
for count in "${a2counts[@]:1}"; do
  bench_books "books-$count" "$count" "$accounts" "$seed" ${options[@]+"${options[@]}"}
  a2_once "$work/books-$count" "$count"
  rm -rf "$work/books-$count"
  peak_a2kib=$((a2kib > peak_a2kib ? a2kib : peak_a2kib))
done
a2=$main_a2 a2kib=$main_a2kib xmlbytes=$main_xmlbytes

# BENCH_SKIP_C=1 leaves c out (it does not involve the export; comparing
# two builds of the export, one run of it is enough).
c=0 ckib=0
if [ "${BENCH_SKIP_C:-0}" != 1 ]; then
  echo "c: ledger balance --monthly"
  read -r c ckib _ < <(measure c ledger -f "$work/journal.ledger" balance --monthly)
fi
ratio_ca1=$(awk -v a="$a1" -v c="$c" 'BEGIN { printf "%.1f", c / a }')
xmlmb=$(awk -v x="$xmlbytes" 'BEGIN { printf "%.1f", x / 1048576 }')
rate=$(awk -v x="$xmlbytes" -v t="$a2" 'BEGIN { printf "%.1f", x / 1048576 / t }')

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed) ${options[*]:-}
  a1  export, ledger off          $a1 s   peak $(mb "$a1kib") MB
  a2  export, ledger on           $a2 s   peak $(mb "$a2kib") MB   $xmlmb MB of XML
  b   SQLite GROUP BY             $b s
  c   ledger balance --monthly    $c s   peak $(mb "$ckib") MB

  $a1pairs
  a1/b  = $ratio_a1b   (target <= 1.5: $(verdict "$ratio_a1b" "<=" 1.5))
  c/a1  = $ratio_ca1   (target >= 20: $(verdict "$ratio_ca1" ">=" 20))
  a2    = $rate MB/s of XML   (target >= 450: $(verdict "$rate" ">=" 450))
  peak  = a1 $(mb "$a1kib") MB, a2 $(mb "$peak_a2kib") MB at most   (target < 50: $(verdict "$(mb "$((a1kib > peak_a2kib ? a1kib : peak_a2kib))")" "<=" 50))

  a2 and the write floor (dd of as many bytes to the same folder, flushed):
      lines  a2 s     XML MB   MB/s     user s  sys s   peak MB floor s  a2/floor
$a2rows
$a2pairs
  load average: before $load_before, after $(cut -d' ' -f1-3 /proc/loadavg)
REPORT
