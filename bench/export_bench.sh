#!/usr/bin/env bash
# The export benchmark (run by hand, not by ctest). Generates books of LINES
# one-line entries over ACCOUNTS accounts (default 1,000,000 and 1,000) and
# times, side by side:
#   a1  corptaxbridge, the whole year, general ledger off
#   a2  the same with the general ledger on (every journal line becomes
#       ledger elements)
#   b   a bare SQLite GROUP BY account, month over the same store (both sides)
#   c   ledger -f JOURNAL balance --monthly over the same entries
# and prints the times, a1/b, c/a1, the XML megabytes per second of a2 and
# the peak memory of a1 and a2 (a2 also on books of a fifth of the lines, to
# show that it does not grow with them).
#
#   bench/export_bench.sh [LINES [ACCOUNTS [SEED]]] [GENERATOR OPTIONS]
#
# Generator options (see platform/demodata/README.md) shape the books, e.g.
# --tax-mix for books with the consumption-tax mix.
# Work files (about 3 GB for a million lines) go to a temporary folder under
# $TMPDIR, removed at the end unless BENCH_KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
counts=()
options=()
while [ $# -gt 0 ]; do
  case $1 in
    --assets) options+=("$1" "$2"); shift 2 ;;
    --*) options+=("$1"); shift ;;
    *) counts+=("$1"); shift ;;
  esac
done
lines=${counts[0]:-1000000}
accounts=${counts[1]:-1000}
seed=${counts[2]:-1}

scripts/deps.sh
missing=()
command -v ledger >/dev/null || missing+=(ledger)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-bench.XXXXXX")
[ "${BENCH_KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
echo "Building the release configuration (log: $work/build.log)"
if ! { cmake --preset release && cmake --build --preset release -j "${BENCH_JOBS:-4}"; } >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log" >&2
  exit 1
fi
build=$root/build/release
generate=$build/platform/demodata/ledgora-demodata

echo "Generating $lines lines over $accounts accounts (seed $seed) ${options[*]:-}"
"$generate" --generate "$lines" "$accounts" "$seed" "$work/data" --ledger "$work/journal.ledger" ${options[@]+"${options[@]}"}
small=$((lines / 5))
"$generate" --generate "$small" "$accounts" "$seed" "$work/small" ${options[@]+"${options[@]}"}
store=$(ls "$work"/data/ds-*.sqlite)

# Runs a command (output dropped) under /usr/bin/time for its peak memory
# and prints "seconds KiB", the seconds to the millisecond.
measure() {
  local name=$1
  shift
  local start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/memory-$name" "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }') $(cat "$work/memory-$name")"
}

# One export: the conditions dialog answered with the whole year, the
# ledger on or off and the output file; prints "seconds KiB".
export_once() {
  local data=$1 ledger=$2 out=$3 name=$4
  local windows="Z:${out//\//\\}"
  local check=uncheck
  [ "$ledger" = 1 ] && check=check
  mkdir -p "$work/settings-$name"
  printf 'dialog 130\nset 1016 4\nset 1000 3\n%s 1021\nset 1015 %s\nkey F12\n' "$check" "$windows" \
    >"$work/script-$name.txt"
  measure "$name" env LEDGORA_DATA="$data" LEDGORA_SETTINGS="$work/settings-$name" \
    LEDGORA_UI_SCRIPT="$work/script-$name.txt" LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" \
    "$build/bin/corptaxbridge" >"$work/time-$name"
  if ! grep -q '出力が終了しました' "$work/transcript-$name.txt" || [ ! -f "$out" ]; then
    echo "export $name failed; transcript: $work/transcript-$name.txt" >&2
    trap - EXIT
    exit 1
  fi
  cat "$work/time-$name"
}

echo "a1: whole year, general ledger off"
read -r a1 a1kib < <(export_once "$work/data" 0 "$work/a1.xml" a1)
echo "a2: whole year, general ledger on"
read -r a2 a2kib < <(export_once "$work/data" 1 "$work/a2.xml" a2)
xmlbytes=$(stat -c %s "$work/a2.xml")
rm -f "$work/a2.xml"
echo "a2 on $small lines"
read -r _ smallkib < <(export_once "$work/small" 1 "$work/small.xml" small)
rm -f "$work/small.xml"

echo "b: SQLite GROUP BY account, month"
read -r b _ < <(measure b sqlite3 "$store" \
  "SELECT dr_code, month_idx, sum(dr_amount), sum(dr_tax) FROM journal_line GROUP BY dr_code, month_idx;
   SELECT cr_code, month_idx, sum(cr_amount), sum(cr_tax) FROM journal_line GROUP BY cr_code, month_idx;")

echo "c: ledger balance --monthly"
read -r c ckib < <(measure c ledger -f "$work/journal.ledger" balance --monthly)

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN { ok = op == "<=" ? v <= t : v >= t; print ok ? "met" : "NOT MET" }'; }
ratio_a1b=$(awk -v a="$a1" -v b="$b" 'BEGIN { printf "%.2f", a / b }')
ratio_ca1=$(awk -v a="$a1" -v c="$c" 'BEGIN { printf "%.1f", c / a }')
xmlmb=$(awk -v x="$xmlbytes" 'BEGIN { printf "%.1f", x / 1048576 }')
rate=$(awk -v x="$xmlbytes" -v t="$a2" 'BEGIN { printf "%.1f", x / 1048576 / t }')

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed) ${options[*]:-}
  a1  export, ledger off          $a1 s   peak $(mb "$a1kib") MB
  a2  export, ledger on           $a2 s   peak $(mb "$a2kib") MB   $xmlmb MB of XML
      (a2 on $small lines:             peak $(mb "$smallkib") MB)
  b   SQLite GROUP BY             $b s
  c   ledger balance --monthly    $c s   peak $(mb "$ckib") MB

  a1/b  = $ratio_a1b   (target <= 1.5: $(verdict "$ratio_a1b" "<=" 1.5))
  c/a1  = $ratio_ca1   (target >= 20: $(verdict "$ratio_ca1" ">=" 20))
  a2    = $rate MB/s of XML   (target >= 100: $(verdict "$rate" ">=" 100))
  peak  = a1 $(mb "$a1kib") MB, a2 $(mb "$a2kib") MB   (target < 50: $(verdict "$(mb "$((a1kib > a2kib ? a1kib : a2kib))")" "<=" 50))
REPORT
