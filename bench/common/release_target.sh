# Sourced by the benchmark scripts that run one benchmark program: builds
# TARGET of the release configuration (the build's log shown only when it
# fails) and leaves its path in $bench_program.
#
#   . bench/common/release_target.sh TARGET
scripts/deps.sh
bench_log=$(mktemp "${TMPDIR:-/tmp}/ledgora-bench-build.XXXXXX")
trap 'rm -f "$bench_log"' EXIT
echo "Building the release configuration (log: $bench_log)"
if ! { cmake --preset release && cmake --build --preset release -j "${BENCH_JOBS:-4}" --target "$1"; } \
  >"$bench_log" 2>&1; then
  tail -n 40 "$bench_log" >&2
  exit 1
fi
bench_program=$PWD/build/release/bench/$1
