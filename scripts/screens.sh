#!/usr/bin/env bash
# Draws every dialog of every deliverable offscreen with the Qt host
# (ledgora-screens) into docs/screens/, where the README's pictures come from;
# the overview's sheet pages and account selection are drawn from the real
# sheet, with the item captions of the shipped item file, and the main
# program's frame and dialogs from its own classes. docs/screens/layout.txt
# records what each picture shows; the test build fails when it differs from
# what the build draws, so commit it with the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(scripts/jobs.sh)
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target ledgora-screens -j "$jobs" >/dev/null
rm -rf docs/screens
QT_QPA_PLATFORM=offscreen build/release/bin/ledgora-screens docs/screens
