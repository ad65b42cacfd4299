#!/usr/bin/env bash
# Builds the sanitizer configuration and runs every test. JOBS sets the
# parallelism of the build and of ctest (default: the machine's processors).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(scripts/jobs.sh)
scripts/deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
