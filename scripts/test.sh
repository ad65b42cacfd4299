#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test, then the short run
# of the fuzz targets (scripts/fuzz.sh --check: their own clang build, every
# seed, a few seconds each). JOBS sets the parallelism of the builds and of
# ctest (default: the machine's processors).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(scripts/jobs.sh)
scripts/deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
scripts/fuzz.sh --check
