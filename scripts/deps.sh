#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and each
# PACKAGE named (the benchmarks' tools), only those that are missing; prints
# nothing when everything is already there.
#
#   scripts/deps.sh [PACKAGE...]
set -euo pipefail

# clang-format-14 checks the layout of the C++ files in the test build;
# clang, libfuzzer-14-dev and libxml2-dev build the fuzz targets; lld links the
# test and fuzz builds; python3 runs the test files' name check.
packages=(cmake make python3 g++ lld libgtest-dev libsqlite3-dev sqlite3 libxml2-utils qt6-base-dev fonts-noto-cjk
          clang-format-14 clang libfuzzer-14-dev libxml2-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
