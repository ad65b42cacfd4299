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

echo "Building the demo books and generating $lines lines over $accounts accounts (seed $seed)"
"$generate" "$root/platform/demodata/demo/npo_demo.txt" "$work/demo"
"$generate" --generate "$lines" "$accounts" "$seed" "$work/generated"
printf 'frame\nclose\n' >"$work/script.txt"

# One start to idle and close; prints "seconds KiB", the seconds to the
# millisecond.
start_once() {
  local name=$1
  mkdir -p "$work/settings-$name" "$work/runtime-$name"
  local start=$EPOCHREALTIME
  env LEDGORA_DATA="$work/$name" LEDGORA_SETTINGS="$work/settings-$name" XDG_RUNTIME_DIR="$work/runtime-$name" \
    LEDGORA_UI_SCRIPT="$work/script.txt" LEDGORA_UI_TRANSCRIPT="$work/transcript-$name.txt" \
    /usr/bin/time -f "%M" -o "$work/memory-$name" "$build/bin/ledgora" >/dev/null
  local end=$EPOCHREALTIME
  if ! grep -q '^frame closed' "$work/transcript-$name.txt"; then
    echo "ledgora on $name did not reach its frame; transcript: $work/transcript-$name.txt" >&2
    trap - EXIT
    exit 1
  fi
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }') $(cat "$work/memory-$name")"
}

read -r demo demokib < <(start_once demo)
read -r big bigkib < <(start_once generated)
printf '%-28s %10s %12s\n' "books" "seconds" "peak KiB"
printf '%-28s %10s %12s\n' "demo" "$demo" "$demokib"
printf '%-28s %10s %12s\n' "generated, $lines lines" "$big" "$bigkib"
