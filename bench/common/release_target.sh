# Sourced by the benchmark scripts that run one benchmark program: builds
# TARGET of the release configuration (the build's log shown only when it
# fails) and leaves its path in $bench_program.
#
#   . bench/common/release_target.sh TARGET
scripts/deps.sh
. bench/common/build.sh
bench_log=$(mktemp "${TMPDIR:-/tmp}/ledgora-bench-build.XXXXXX")
trap 'rm -f "$bench_log"' EXIT
bench_build "$bench_log" "$1"
bench_program=$build/bench/$1
