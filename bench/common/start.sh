# Sourced from the top of the tree by the benchmark scripts that drive the
# release programs; bench_start is what each of them starts with:
#   - the packages of the build, /usr/bin/time and each TOOL (a Debian
#     package of that name), through scripts/deps.sh;
#   - a work folder in $work under $TMPDIR, removed at the end unless
#     BENCH_KEEP=1 or a run failed (bench_fail), so that the files a failure
#     names are still there;
#   - the release build, everything or each TARGET, or the one BUILD names
#     (bench/common/build.sh): its folder in $build, the books generator in
#     $generate.
# The functions below serve the runs and the report; bench_pairs
# (bench/common/pairs.sh) times an export against its anchor.
#
#   . bench/common/start.sh
#   bench_start [--tool TOOL]... [--target TARGET]...
. bench/common/build.sh
. bench/common/pairs.sh

bench_start() {
  local tools=(time) targets=()
  while [ $# -gt 0 ]; do
    case $1 in
      --tool) tools+=("$2"); shift 2 ;;
      --target) targets+=("$2"); shift 2 ;;
      *) echo "bench_start: unknown argument $1" >&2; exit 2 ;;
    esac
  done

  scripts/deps.sh "${tools[@]}"

  root=$PWD
  work=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-$(basename "$0" .sh).XXXXXX")
  # A failure in a subshell (a run read through `< <(...)`) cannot drop the
  # parent's trap, so it leaves a mark in the folder instead.
  trap '[ "${BENCH_KEEP:-0}" = 1 ] || [ -e "$work/failed" ] || rm -rf "$work"' EXIT

  bench_build "$work/build.log" ${targets[@]+"${targets[@]}"}
  generate=$build/bin/ledgora-demodata
  [ -x "$generate" ] || bench_fail "the books generator is not built: $generate"
}

# Prints MESSAGE on stderr and ends the script (or the subshell it runs in)
# with status 1, keeping the work folder.
bench_fail() {
  echo "$1" >&2
  touch "$work/failed"
  exit 1
}

# Runs a command (output dropped) under /usr/bin/time and prints the wall
# seconds to the millisecond, then the fields of $measure_format (default
# "%M", the peak memory in KiB): "seconds KiB". Fails when the command does.
measure() {
  local name=$1
  shift
  local start=$EPOCHREALTIME
  if ! /usr/bin/time -f "${measure_format:-%M}" -o "$work/memory-$name" "$@" >/dev/null; then
    echo "$name failed: $*" >&2
    return 1
  fi
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }') $(cat "$work/memory-$name")"
}

# Generates books of LINES one-line entries over ACCOUNTS accounts into
# $work/NAME; OPTIONS go to the generator (platform/demodata/README.md).
#
#   bench_books NAME LINES ACCOUNTS SEED [OPTIONS...]
bench_books() {
  local name=$1 lines=$2 accounts=$3 seed=$4
  shift 4
  "$generate" --generate "$lines" "$accounts" "$seed" "$work/$name" "$@"
}

# The SQLite store of the books in FOLDER.
bench_store() { ls "$1"/ds-*.sqlite; }

# The anchor of the exports built on the account sums: a bare SQLite GROUP BY
# account, month of both sides of the journal in the books in DATA; prints
# what measure prints.
bench_group_by() {
  measure group-by sqlite3 "$(bench_store "$1")" \
    "SELECT dr_code, month_idx, sum(dr_amount), sum(dr_tax) FROM journal_line GROUP BY dr_code, month_idx;
     SELECT cr_code, month_idx, sum(cr_amount), sum(cr_tax) FROM journal_line GROUP BY cr_code, month_idx;"
}

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The size the script's targets are set for, its default: SIZE (what this run
# was given) against GOAL, in UNIT ("lines", "assets"). On smaller books, a
# quick check of the script, the fixed cost of starting the programs weighs
# more than the targets allow for, so NOT MET there would say nothing of the
# build: the verdicts then say that they are not given.
#
#   bench_goal SIZE GOAL UNIT
bench_goal() {
  bench_below_goal=""
  [ "$1" -ge "$2" ] || bench_below_goal="no verdict below the goal's $2 $3"
}

# "met" or "NOT MET": VALUE against TARGET, OP "<=" or ">=" (no verdict below
# the goal's size, bench_goal).
verdict() {
  if [ -n "${bench_below_goal:-}" ]; then
    echo "$bench_below_goal"
    return
  fi
  awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN { ok = op == "<=" ? v <= t : v >= t; print ok ? "met" : "NOT MET" }'
}

# One scripted run of a component: PROGRAM (the component, or the peer that
# starts it) on the books in DATA with settings of its own, its dialogs
# answered by the lines of SCRIPT, timed by measure; VAR=VALUE before
# PROGRAM go to its environment. Fails unless the transcript holds DONE (the
# closing message), FILE was written and the program ended with status 0;
# prints what measure prints.
#
#   bench_export NAME DATA SCRIPT DONE FILE [VAR=VALUE...] PROGRAM [ARGS...]
bench_export() {
  local name=$1 data=$2 script=$3 done=$4 file=$5
  shift 5
  local transcript=$work/transcript-$name.txt
  rm -f "$file" "$transcript"
  mkdir -p "$work/settings-$name"
  printf '%s\n' "$script" >"$work/script-$name.txt"
  measure "$name" env LEDGORA_DATA="$data" LEDGORA_SETTINGS="$work/settings-$name" \
    LEDGORA_UI_SCRIPT="$work/script-$name.txt" LEDGORA_UI_TRANSCRIPT="$transcript" "$@" >"$work/time-$name" ||
    bench_fail "export $name ended with a failure; transcript: $transcript"
  if ! grep -qs "$done" "$transcript" || [ ! -f "$file" ]; then
    bench_fail "export $name failed; transcript: $transcript"
  fi
  cat "$work/time-$name"
}

# The Windows form of a Linux path: the programs see the root as drive Z:.
bench_windows_path() { local path=$1; echo "Z:${path//\//\\}"; }
