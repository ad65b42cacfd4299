#!/usr/bin/env bash
# The balance-list benchmark (run by hand, not by ctest). Generates books of
# LINES one-line entries over ACCOUNTS accounts (default 1,000,000 and 1,000)
# and a fifth of the lines over the same accounts, and times:
#   d   statementdetailbridge, the whole year, started through the filing
#       program's peer (filingpeer) with the output path, F12 at once
#   b   a bare SQLite GROUP BY account, month over the same store (both sides)
# and prints d, b, d/b and the peak memory of d on both books (the peer and
# the component together), which must not grow with the lines.
#
#   bench/statementdetail_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end
# unless BENCH_KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
lines=${1:-1000000}
accounts=${2:-1000}
seed=${3:-1}

scripts/deps.sh
if [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: time"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq time >/dev/null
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

small=$((lines / 5))
echo "Generating $lines and $small lines over $accounts accounts (seed $seed)"
"$generate" --generate "$lines" "$accounts" "$seed" "$work/data"
"$generate" --generate "$small" "$accounts" "$seed" "$work/small"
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

# One export of the whole year through the peer; prints "seconds KiB".
export_once() {
  local data=$1 out=$2 name=$3
  mkdir -p "$work/settings-$name"
  printf 'dialog 130\nset 1000 3\nuncheck 1004\nkey F12\n' >"$work/script-$name.txt"
  measure "$name" env LEDGORA_DATA="$data" LEDGORA_SETTINGS="$work/settings-$name" \
    LEDGORA_UI_SCRIPT="$work/script-$name.txt" LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" \
    "$build/platform/peers/filingpeer" --timeout 3600 --fid 1 --path "Z:${out//\//\\}" \
    "$build/bin/statementdetailbridge" >"$work/time-$name"
  if ! grep -q '出力が終了しました' "$work/transcript-$name.txt" || [ ! -f "$out" ]; then
    echo "export $name failed; transcript: $work/transcript-$name.txt" >&2
    trap - EXIT
    exit 1
  fi
  cat "$work/time-$name"
}

echo "d: statementdetailbridge, whole year, through the peer"
read -r d dkib < <(export_once "$work/data" "$work/d.xml" d)
echo "d on $small lines"
read -r dsmall smallkib < <(export_once "$work/small" "$work/small.xml" small)

echo "b: SQLite GROUP BY account, month"
read -r b _ < <(measure b sqlite3 "$store" \
  "SELECT dr_code, month_idx, sum(dr_amount), sum(dr_tax) FROM journal_line GROUP BY dr_code, month_idx;
   SELECT cr_code, month_idx, sum(cr_amount), sum(cr_tax) FROM journal_line GROUP BY cr_code, month_idx;")

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print v <= t ? "met" : "NOT MET" }'; }
ratio=$(awk -v d="$d" -v b="$b" 'BEGIN { printf "%.2f", d / b }')
peak=$(mb "$((dkib > smallkib ? dkib : smallkib))")

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed)
  d   statementdetailbridge       $d s   peak $(mb "$dkib") MB
      (d on $small lines:          $dsmall s   peak $(mb "$smallkib") MB)
  b   SQLite GROUP BY             $b s

  d/b   = $ratio   (target <= 1.5: $(verdict "$ratio" 1.5))
  peak  = $peak MB at $lines lines, $(mb "$smallkib") MB at $small   (target < 50: $(verdict "$peak" 50))
REPORT
