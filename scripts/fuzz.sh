#!/usr/bin/env bash
# The fuzz targets (fuzz/README.md), built with the fuzz preset (clang,
# libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer).
#
#   scripts/fuzz.sh TARGET|all [SECONDS [RUNS]]   the campaign: each target
#       for SECONDS (default 600) or RUNS executions, whichever comes first,
#       at the lowest priority, two at a time. New inputs gather in
#       build/fuzz/work/TARGET (the seed corpus in the source stays as it
#       is); a fault leaves its input in build/fuzz/findings/ and each
#       target's whole report stays in build/fuzz/logs/TARGET.log. Prints
#       executions, seconds, executions per second and coverage per target;
#       exits 1 when a target found a fault.
#   scripts/fuzz.sh --check [SECONDS]      the short run of scripts/test.sh:
#       every target over its seed corpus, then SECONDS (default 3) of
#       fuzzing with a fixed seed, nothing kept. A slow machine only runs
#       fewer inputs in that time; it fails only on a fault, whose input
#       is left in build/fuzz/findings/ too.
#
# JOBS sets the build's parallelism (default: the machine's processors) and,
# capped at 2, how many targets run at once; PARALLEL overrides that count.
# NO_BUILD=1 runs the targets as they are built, without configuring or
# building first (a long campaign beside a build of the same tree: the
# linker replaces a target's file whole, so a run keeps the one it started).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
  echo "usage: scripts/fuzz.sh TARGET|all [SECONDS [RUNS]] | --check [SECONDS]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 3 ] || usage
mode=campaign
which=$1
seconds=${2:-600}
runs=${3:-}
if [ "$which" = --check ]; then
  mode=check
  seconds=${2:-3}
  [ -z "$runs" ] || usage
fi
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage
[ -z "$runs" ] || [[ $runs =~ ^[1-9][0-9]*$ ]] || usage

jobs=$(scripts/jobs.sh)
parallel=${PARALLEL:-$((jobs < 2 ? jobs : 2))}
build=$root/build/fuzz
if [ "${NO_BUILD:-0}" != 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
fi

# "name folder-of-its-source" per line, written by the configure step.
declare -A folders
names=()
while read -r name folder; do
  folders[$name]=$folder
  names+=("$name")
done <"$build/fuzz/targets.txt"
if [ "$which" != all ] && [ "$mode" = campaign ]; then
  [ -n "${folders[$which]:-}" ] || { echo "no fuzz target $which; there are: ${names[*]}" >&2; exit 2; }
  names=("$which")
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Runs one target; its report goes to $results/NAME.log, its status to
# $results/NAME.status.
run_target() {
  local name=$1 folder=${folders[$1]} started=$SECONDS
  local binary=$build/fuzz/$name seeds=$folder/corpus/$name log=$results/$name.log
  [ "$mode" = check ] || { mkdir -p "$build/logs"; log=$build/logs/$name.log; }
  local findings=$build/findings options=(-print_final_stats=1 -timeout=30)
  [ -f "$folder/$name.dict" ] && options+=(-dict="$folder/$name.dict")
  mkdir -p "$findings"
  options+=(-artifact_prefix="$findings/$name-")
  local status=0
  if [ "$mode" = check ]; then
    local work=$results/$name.work
    mkdir -p "$work"
    # Every seed once, then a short run from them with a fixed seed.
    { "$binary" "${options[@]}" -runs=0 "$seeds" &&
      "$binary" "${options[@]}" -seed=1 -max_total_time="$seconds" "$work" "$seeds"; } >"$log" 2>&1 || status=$?
  else
    local work=$build/work/$name
    mkdir -p "$work"
    [ -z "$runs" ] || options+=(-runs="$runs")
    nice -n 19 "$binary" "${options[@]}" -max_total_time="$seconds" "$work" "$seeds" >"$log" 2>&1 || status=$?
  fi
  echo "$status" >"$results/$name.status"
  echo "$((SECONDS - started))" >"$results/$name.seconds"
}

running=0
for name in "${names[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-30s %12s %8s %10s %8s %8s  %s\n' target executions seconds "exec/s" edges features result
for name in "${names[@]}"; do
  log=$results/$name.log
  [ "$mode" = check ] || log=$build/logs/$name.log
  status=$(cat "$results/$name.status")
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  # A target that failed on its seeds has printed no coverage line yet.
  coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p' || true)
  result=ok
  if [ "$status" != 0 ]; then
    result="FAULT (status $status)"
    failed=1
  fi
  printf '%-30s %12s %8s %10s %8s %8s  %s\n' "$name" "${executions:--}" "$(cat "$results/$name.seconds")" \
    "${speed:--}" ${coverage:--- -} "$result"
  if [ "$status" != 0 ]; then
    grep -E 'invariant broken|ERROR:|SUMMARY:|Test unit written' "$log" | sed 's/^/    /' || true
    [ "$mode" = check ] && tail -n 40 "$log" | sed 's/^/    /'
  fi
done
exit "$failed"
