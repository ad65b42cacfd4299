#!/usr/bin/env bash
# The Qt host's benchmark (run by hand, not by ctest), offscreen, on the
# release build:
#   launch  corptaxbridge started, its conditions dialog shown and cancelled
#           with Esc, the notice closed, the program ended: the median of RUNS
#           runs under each host (an upper bound of launch -> dialog shown)
#   frame   ledgora started on the demo books, its main frame shown and
#           closed as soon as it is idle, the program ended: the median of
#           RUNS runs under each host (an upper bound of launch -> frame shown)
#   export  the whole-year export of generated books (LINES lines over 1,000
#           accounts, general ledger off and on) under each host, the median
#           of RUNS runs, and the Qt host's time over the scripted host's
#
#   bench/qt_host_bench.sh [LINES [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
runs=${2:-5}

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

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The median seconds of $runs runs.
timed() {
  for _ in $(seq "$runs"); do run_once "$@"; done | median
}

printf 'dialog 130\nkey Esc\n' >"$work/cancel.txt"
for ledger in uncheck check; do
  printf 'dialog 130\nset 1016 4\nset 1000 3\n%s 1021\nset 1015 Z:%s\nkey F12\n' "$ledger" "${work//\//\\}\\out.xml" \
    >"$work/export-$ledger.txt"
done

launch_scripted=$(timed scripted "$work/cancel.txt" launch)
launch_qt=$(timed qt "$work/cancel.txt" launch)
grep -q 'dialog 130 closed 1003' "$work/transcript-launch.txt" || { echo "the Qt run did not show the dialog" >&2; exit 1; }
printf 'frame\nclose\n' >"$work/frame.txt"
frame_scripted=$(for _ in $(seq "$runs"); do frame_once scripted; done | median)
frame_qt=$(for _ in $(seq "$runs"); do frame_once qt; done | median)
grep -q '^frame shown' "$work/transcript-frame-qt.txt" || { echo "the Qt run did not show the frame" >&2; exit 1; }
off_scripted=$(timed scripted "$work/export-uncheck.txt" off)
off_qt=$(timed qt "$work/export-uncheck.txt" off)
on_scripted=$(timed scripted "$work/export-check.txt" on)
on_qt=$(timed qt "$work/export-check.txt" on)
grep -q '出力が終了しました' "$work/transcript-on.txt" || { echo "the Qt export failed" >&2; exit 1; }

ratio() { awk -v q="$1" -v s="$2" 'BEGIN { printf "%.3f", q / s }'; }
cat <<REPORT

Qt host, offscreen; median of $runs runs; books of $lines lines
  launch to dialog, Esc, exit   scripted $launch_scripted s   qt $launch_qt s   (target: qt < 0.150 s)
  ledgora to frame, close, exit scripted $frame_scripted s   qt $frame_qt s   (the dialogs' target: 0.150 s)
  export, ledger off            scripted $off_scripted s   qt $off_qt s   qt/scripted $(ratio "$off_qt" "$off_scripted")
  export, ledger on             scripted $on_scripted s   qt $on_qt s   qt/scripted $(ratio "$on_qt" "$on_scripted")   (target <= 1.05)
REPORT
