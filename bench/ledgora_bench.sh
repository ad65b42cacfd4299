#!/usr/bin/env bash
# The main program's start-up benchmark (run by hand, not by ctest): ledgora
# started on the demo books and on generated books of LINES journal lines
# over ACCOUNTS accounts (default 1,000,000 and 1,000), answered by a script
# that closes the frame as soon as it is idle. Prints for each the seconds
# from start to the end of the program (start-up, the damaged-data check,
# idle, close and shut-down) and its peak memory, which must not grow much
# with the lines.
#
#   bench/ledgora_bench.sh [LINES [ACCOUNTS [SEED]]]
#
# Work files go to a temporary folder under $TMPDIR, removed at the end
# unless BENCH_KEEP=1 or a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
accounts=${2:-1000}
seed=${3:-1}

. bench/common/start.sh
bench_start

echo "Building the demo books and generating $lines lines over $accounts accounts (seed $seed)"
"$generate" "$root/platform/demodata/demo/npo_demo.txt" "$work/demo"
bench_books generated "$lines" "$accounts" "$seed"
printf 'frame\nclose\n' >"$work/script.txt"

# One start to idle and close; prints "seconds KiB".
start_once() {
  local name=$1
  mkdir -p "$work/settings-$name" "$work/runtime-$name"
  measure "$name" env LEDGORA_DATA="$work/$name" LEDGORA_SETTINGS="$work/settings-$name" \
    XDG_RUNTIME_DIR="$work/runtime-$name" LEDGORA_UI_SCRIPT="$work/script.txt" \
    LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" "$build/bin/ledgora" >"$work/time-$name"
  grep -q '^frame closed' "$work/transcript-$name.txt" ||
    bench_fail "ledgora on $name did not reach its frame; transcript: $work/transcript-$name.txt"
  cat "$work/time-$name"
}

read -r demo demokib < <(start_once demo)
read -r big bigkib < <(start_once generated)
printf '%-28s %10s %12s\n' "books" "seconds" "peak KiB"
printf '%-28s %10s %12s\n' "demo" "$demo" "$demokib"
printf '%-28s %10s %12s\n' "generated, $lines lines" "$big" "$bigkib"
