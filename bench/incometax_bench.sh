#!/usr/bin/env bash
# The income-tax statements benchmark (run by hand, not by ctest). Generates
# a sole proprietor's blue books of LINES one-line entries over ACCOUNTS
# accounts (default 1,000,000 and 1,000; business form 6: general,
# real-estate and farm income, the statement lines with the chart's
# accounts attached) and times, side by side:
#   a  incometaxbridge, business income (kind 1): the general statements,
#      and the real-estate and farm income for the deduction, from the
#      totals of every account
#   b  a bare SQLite GROUP BY account, month over the same store (both sides)
# and prints the times, a/b and the peak memory of a, also on books of a
# fifth of the lines, to show that it does not grow with them. Each is run
# RUNS times (default 3) and the fastest run counts, so that a busy machine
# and a cold file cache weigh on neither side.
#
#   bench/incometax_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files (about 1.5 GB for a million lines) go to a temporary folder
# under $TMPDIR, removed at the end unless BENCH_KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
lines=${1:-1000000}
accounts=${2:-1000}
seed=${3:-1}
runs=${RUNS:-3}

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
books=(--sole-proprietor --business-form 6)

small=$((lines / 5))
echo "Generating $lines and $small lines over $accounts accounts (seed $seed) ${books[*]}"
"$generate" --generate "$lines" "$accounts" "$seed" "$work/data" "${books[@]}"
"$generate" --generate "$small" "$accounts" "$seed" "$work/small" "${books[@]}"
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

# One export of business income, started alone with the output file typed
# into the conditions dialog; prints "seconds KiB".
export_once() {
  local data=$1 out=$2 name=$3
  local windows="Z:${out//\//\\}"
  rm -f "$out" "$work/transcript-$name.txt"
  mkdir -p "$work/settings-$name"
  printf 'dialog 130\nradio 1010\nset 1016 %s\nkey F12\n' "$windows" >"$work/script-$name.txt"
  measure "$name" env LEDGORA_DATA="$data" LEDGORA_SETTINGS="$work/settings-$name" \
    LEDGORA_UI_SCRIPT="$work/script-$name.txt" LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" \
    "$build/bin/incometaxbridge" >"$work/time-$name"
  if ! grep -q '出力が終了しました' "$work/transcript-$name.txt" || [ ! -f "$out" ]; then
    echo "export $name failed; transcript: $work/transcript-$name.txt" >&2
    trap - EXIT
    exit 1
  fi
  cat "$work/time-$name"
}

# The fastest of `runs` runs of a command that prints "seconds KiB".
fastest() {
  for _ in $(seq "$runs"); do "$@"; done | sort -n | head -n 1
}
group_by() {
  measure b sqlite3 "$store" \
    "SELECT dr_code, month_idx, sum(dr_amount), sum(dr_tax) FROM journal_line GROUP BY dr_code, month_idx;
     SELECT cr_code, month_idx, sum(cr_amount), sum(cr_tax) FROM journal_line GROUP BY cr_code, month_idx;"
}

echo "a: business income on $lines lines ($runs runs)"
read -r a akib < <(fastest export_once "$work/data" "$work/a.xml" a)
echo "a on $small lines"
read -r asmall smallkib < <(fastest export_once "$work/small" "$work/small.xml" small)
echo "b: SQLite GROUP BY account, month"
read -r b _ < <(fastest group_by)

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print v <= t ? "met" : "NOT MET" }'; }
ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')
peak=$(mb "$((akib > smallkib ? akib : smallkib))")

cat <<REPORT

Books: $lines lines, $accounts accounts (seed $seed) ${books[*]}
  a  incometaxbridge, kind 1      $a s   peak $(mb "$akib") MB
     (a on $small lines:          $asmall s   peak $(mb "$smallkib") MB)
  b  SQLite GROUP BY              $b s

  a/b  = $ratio   (target <= 1.5: $(verdict "$ratio" 1.5))
  peak = $(mb "$akib") MB at $lines lines, $(mb "$smallkib") MB at $small   (target < 50: $(verdict "$peak" 50))
REPORT
