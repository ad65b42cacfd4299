# Sourced by the benchmark scripts: bench_build leaves the release build
# folder in $build. With BUILD=FOLDER given it uses that release build as it
# is and builds nothing (the build must hold the script's programs);
# otherwise it builds the release configuration (TARGETS alone when given,
# else everything) with BENCH_JOBS jobs (default 4), its log in LOG and shown
# only when the build fails.
#
#   bench_build LOG [TARGET...]
bench_build() {
  local log=$1
  shift
  if [ -n "${BUILD:-}" ]; then
    # A test or sanitizer build would time the checks, not the programs.
    if ! grep -qs '^CMAKE_BUILD_TYPE:STRING=Release$' "$BUILD/CMakeCache.txt"; then
      echo "BUILD=$BUILD is not a release build folder (cmake --preset release)" >&2
      exit 2
    fi
    build=$(cd "$BUILD" && pwd)
    echo "Using the release build in $build"
    return
  fi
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
