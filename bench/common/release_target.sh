# Sourced by the benchmark scripts that run one benchmark program: builds
# TARGET of the release configuration (the build's log shown only when it
# fails), or takes it from the release build BUILD names, and leaves its
# path in $bench_program. These programs time their own lookups against a
# per-lookup target; they have no anchor to pair with.
#
#   [BUILD=FOLDER] . bench/common/release_target.sh TARGET
scripts/deps.sh
. bench/common/build.sh
bench_log=$(mktemp "${TMPDIR:-/tmp}/ledgora-bench-build.XXXXXX")
trap 'rm -f "$bench_log"' EXIT
bench_build "$bench_log" "$1"
bench_program=$build/bench/$1
if [ ! -x "$bench_program" ]; then
  echo "$bench_program is not built (cmake --build --preset release --target $1)" >&2
  exit 1
fi
