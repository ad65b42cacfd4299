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
# It prints the times, the peak memory of each run and the memory per asset
# ((e - s) / (9/10 ASSETS)), against the expectations: j within 20 % of e,
# about 2.5 KB per asset, every peak under 50 MB.
#
#   bench/incometaxasset_bench.sh [ASSETS [LINES [SEED]]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end
# unless BENCH_KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
assets=${1:-10000}
lines=${2:-1000000}
seed=${3:-1}
accounts=1000
few=$((assets / 10))

scripts/deps.sh
if [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: time"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq time >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-asset-bench.XXXXXX")
[ "${BENCH_KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
echo "Building the release configuration (log: $work/build.log)"
if ! { cmake --preset release && cmake --build --preset release -j "${BENCH_JOBS:-4}"; } >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log" >&2
  exit 1
fi
build=$root/build/release
generate=$build/platform/demodata/ledgora-demodata

echo "Generating $assets assets with $lines journal lines, with one, and $few assets (seed $seed)"
"$generate" --generate "$lines" "$accounts" "$seed" "$work/journal" --assets "$assets" --sole-proprietor
"$generate" --generate 1 "$accounts" "$seed" "$work/empty" --assets "$assets" --sole-proprietor
"$generate" --generate 1 "$accounts" "$seed" "$work/few" --assets "$few" --sole-proprietor

# One export of all incomes of the generated proprietor (general and real
# estate: kind 3) alone into OUT; prints "seconds KiB".
export_once() {
  local data=$1 out=$2 name=$3
  local windows="Z:${out//\//\\}"
  mkdir -p "$work/settings-$name"
  printf 'dialog 130\nradio 1012\nset 1014 %s\nkey F12\n' "$windows" >"$work/script-$name.txt"
  local start=$EPOCHREALTIME
  env LEDGORA_DATA="$data" LEDGORA_SETTINGS="$work/settings-$name" \
    LEDGORA_UI_SCRIPT="$work/script-$name.txt" LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" \
    /usr/bin/time -f "%M" -o "$work/memory-$name" "$build/bin/incometaxassetbridge" >/dev/null
  local end=$EPOCHREALTIME
  if ! grep -q '正常に出力しました' "$work/transcript-$name.txt" || [ ! -f "$out" ]; then
    echo "export $name failed; transcript: $work/transcript-$name.txt" >&2
    trap - EXIT
    exit 1
  fi
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }') $(cat "$work/memory-$name")"
}

echo "j: $assets assets, $lines journal lines"
read -r j jkib < <(export_once "$work/journal" "$work/j.xml" j)
echo "e: $assets assets, one journal line"
read -r e ekib < <(export_once "$work/empty" "$work/e.xml" e)
echo "s: $few assets, one journal line"
read -r s skib < <(export_once "$work/few" "$work/s.xml" s)
rows=$(grep -c '<SISAN ' "$work/e.xml" || true)

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN { ok = op == "<=" ? v <= t : v >= t; print ok ? "met" : "NOT MET" }'; }
ratio=$(awk -v j="$j" -v e="$e" 'BEGIN { printf "%.2f", j / e }')
perasset=$(awk -v e="$ekib" -v s="$skib" -v n="$((assets - few))" 'BEGIN { printf "%.2f", (e - s) / n }')
peak=$(( jkib > ekib ? jkib : ekib ))

cat <<REPORT

Schedule of $assets assets ($rows rows written), seed $seed
  j  with $lines journal lines   $j s   peak $(mb "$jkib") MB
  e  with one journal line        $e s   peak $(mb "$ekib") MB
  s  $few assets                  $s s   peak $(mb "$skib") MB

  j/e       = $ratio   (the journal is not read: target <= 1.2: $(verdict "$ratio" "<=" 1.2))
  per asset = $perasset KB   ((e - s) / $((assets - few)); about 2.5 expected)
  peak      = $(mb "$peak") MB   (target < 50: $(verdict "$(mb "$peak")" "<=" 50))
REPORT
