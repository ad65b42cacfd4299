#!/usr/bin/env bash
# The Qt host's benchmark (run by hand, not by ctest), offscreen, on the
# release build, the Qt host against the scripted host in alternating pairs
# (bench/common/pairs.sh; RUNS, when given, is the number of pairs):
#   launch  corptaxbridge started, its conditions dialog shown and cancelled
#           with Esc, the notice closed, the program ended (an upper bound
#           of launch -> dialog shown)
#   frame   ledgora started on the demo books, its main frame shown and
#           closed as soon as it is idle, the program ended (an upper bound
#           of launch -> frame shown)
#   export  the whole-year export of generated books (LINES lines over 1,000
#           accounts, general ledger off and on)
# and prints the median seconds under each host and the median of the Qt
# host's time over the scripted host's, with its range and the load.
#
#   [BUILD=FOLDER] [PAIRS=N] bench/qt_host_bench.sh [LINES [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
[ $# -lt 2 ] || PAIRS=$2

. bench/common/start.sh
bench_start --target corptaxbridge --target ledgora --target ledgora_qt --target ledgora-demodata \
  --target filing_program_files
bench_books data "$lines" 1000 1 >/dev/null
"$generate" platform/demodata/demo/npo_demo.txt "$work/demo" >/dev/null

# Seconds of one run of corptaxbridge under host $1 with script $2.
run_once() {
  local host=$1 script=$2 name=$3
  rm -rf "$work/settings-$name" "$work/transcript-$name.txt" "$work/out.xml"
  mkdir -p "$work/settings-$name"
  local start=$EPOCHREALTIME
  env LEDGORA_UI="$host" QT_QPA_PLATFORM=offscreen LEDGORA_DATA="$work/data" \
    LEDGORA_SETTINGS="$work/settings-$name" LEDGORA_UI_SCRIPT="$script" \
    LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" "$build/bin/corptaxbridge" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

# Seconds of one ledgora run under host $1: start, frame shown, closed when idle, end.
frame_once() {
  local host=$1 name=frame-$1
  rm -rf "$work/settings-$name" "$work/runtime-$name" "$work/transcript-$name.txt"
  mkdir -p "$work/settings-$name" "$work/runtime-$name"
  local start=$EPOCHREALTIME
  env LEDGORA_UI="$host" QT_QPA_PLATFORM=offscreen LEDGORA_DATA="$work/demo" \
    LEDGORA_SETTINGS="$work/settings-$name" XDG_RUNTIME_DIR="$work/runtime-$name" \
    LEDGORA_UI_SCRIPT="$work/frame.txt" LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" \
    "$build/bin/ledgora" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

printf 'dialog 130\nkey Esc\n' >"$work/cancel.txt"
for ledger in uncheck check; do
  printf 'dialog 130\nset 1016 4\nset 1000 3\n%s 1021\nset 1015 Z:%s\nkey F12\n' "$ledger" "${work//\//\\}\\out.xml" \
    >"$work/export-$ledger.txt"
done

# Each pair: the Qt host (A), then the scripted host (B).
bench_pairs "launch qt/scripted" "run_once qt $work/cancel.txt launch-qt" "run_once scripted $work/cancel.txt launch-scripted"
launch_qt=$pair_a launch_scripted=$pair_b launch_pairs=$pair_summary
grep -q 'dialog 130 closed 1003' "$work/transcript-launch-qt.txt" || { echo "the Qt run did not show the dialog" >&2; exit 1; }
printf 'frame\nclose\n' >"$work/frame.txt"
bench_pairs "frame qt/scripted" "frame_once qt" "frame_once scripted"
frame_qt=$pair_a frame_scripted=$pair_b frame_pairs=$pair_summary
grep -q '^frame shown' "$work/transcript-frame-qt.txt" || { echo "the Qt run did not show the frame" >&2; exit 1; }
bench_pairs "off qt/scripted" "run_once qt $work/export-uncheck.txt off-qt" "run_once scripted $work/export-uncheck.txt off-scripted"
off_qt=$pair_a off_scripted=$pair_b off_ratio=$pair_ratio off_pairs=$pair_summary
bench_pairs "on qt/scripted" "run_once qt $work/export-check.txt on-qt" "run_once scripted $work/export-check.txt on-scripted"
on_qt=$pair_a on_scripted=$pair_b on_ratio=$pair_ratio
grep -q '出力が終了しました' "$work/transcript-on-qt.txt" || { echo "the Qt export failed" >&2; exit 1; }

cat <<REPORT

Qt host, offscreen; medians of ${PAIRS:-7} pairs; books of $lines lines
  launch to dialog, Esc, exit   scripted $launch_scripted s   qt $launch_qt s   (target: qt < 0.150 s)
  ledgora to frame, close, exit scripted $frame_scripted s   qt $frame_qt s   (the dialogs' target: 0.150 s)
  export, ledger off            scripted $off_scripted s   qt $off_qt s   qt/scripted $off_ratio
  export, ledger on             scripted $on_scripted s   qt $on_qt s   qt/scripted $on_ratio   (target <= 1.05)

  $launch_pairs
  $frame_pairs
  $off_pairs
  $pair_summary
REPORT
