# Sourced by scripts/demo.sh: demo_build builds the release configuration
# with JOBS jobs, its whole output in LOG and its progress on the screen (one
# line a tenth, or one line kept up to date on a terminal); on a failure it
# shows the end of the log and exits 1. Leaves the time it took in
# $build_time (since, from scripts/demo.sh).
#
#   demo_build JOBS LOG

# A first build of this tree costs about 8 CPU-minutes: a fresh clone's whole
# demo took 4 min 9 s on two free cores (383 s user, 95 s system), the build
# 4 min 6 s of it; on a machine busy with other builds the same build took
# 24 minutes. Only what changed is compiled again.
demo_build() {
  local jobs=$1 log=$2
  echo "Building the release configuration with $jobs jobs (log: ${log#"$root"/})."
  echo "A first build takes about 4 minutes on 2 free cores, less on more (much longer on a busy machine); after that, seconds to a minute."
  local start=$EPOCHREALTIME
  if ! { cmake --preset release && cmake --build --preset release -j "$jobs"; } 2>&1 | tee "$log" | build_progress "$start"; then
    echo >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  build_time=$(since "$start")
  echo "Built in $build_time."
}

# Reads the build's output and shows how far it is from its "[ 42%]" marks.
build_progress() {
  local start=$1 line percent shown=-1
  while IFS= read -r line; do
    [[ $line =~ ^\[\ *([0-9]+)%\] ]] || continue
    percent=${BASH_REMATCH[1]}
    if [ -t 1 ]; then
      [ "$percent" -gt "$shown" ] || continue
      printf '\r  %3d%% (%s)' "$percent" "$(since "$start")"
      shown=$percent
    elif [ $((percent / 10)) -gt $((shown / 10)) ] || [ "$shown" -lt 0 ]; then
      printf '  %3d%% (%s)\n' "$percent" "$(since "$start")"
      shown=$percent
    fi
  done
  if [ -t 1 ] && [ "$shown" -ge 0 ]; then echo; fi
}
