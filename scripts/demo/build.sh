# Sourced by scripts/demo.sh: demo_build builds the release configuration
# with JOBS jobs, its whole output in LOG and its progress on the screen (one
# line a tenth, or one line kept up to date on a terminal); on a failure it
# shows the end of the log and exits 1. Leaves the time it took in
# $build_time (since, from scripts/demo.sh).
#
#   demo_build JOBS LOG

# A first build of this tree costs about 18 CPU-minutes (measured: 15 user,
# 3 system); it took 24 minutes with 3 jobs on an 8-core machine busy with
# other builds. Only what changed is compiled again; a build with nothing to
# do still reads every dependency, some 30 to 75 seconds on that machine.
demo_build() {
  local jobs=$1 log=$2
  echo "Building the release configuration with $jobs jobs (log: ${log#"$root"/})."
  echo "A first build takes about 3 minutes on 8 free cores and 10 on 2 (much longer on a busy machine); after that, seconds to a minute."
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
