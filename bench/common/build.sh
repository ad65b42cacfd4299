# Sourced by the benchmark scripts: bench_build builds the release
# configuration (TARGETS alone when given, else everything) with BENCH_JOBS
# jobs (default 4), its log in LOG and shown only when the build fails, and
# leaves the build folder in $build.
#
#   bench_build LOG [TARGET...]
bench_build() {
  local log=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  echo "Building the release configuration (log: $log)"
  if ! { cmake --preset release && cmake --build --preset release -j "${BENCH_JOBS:-4}" ${targets[@]+"${targets[@]}"}; } \
    >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    exit 1
  fi
  build=$PWD/build/release
}
