#!/usr/bin/env bash
# Prints how many jobs a build or a test run may use: JOBS when it is set (a
# whole number from 1), else the machine's processors.
set -euo pipefail
jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a whole number from 1, not '$jobs'" >&2
  exit 2
fi
echo "$jobs"
