#!/bin/sh
# check_pictures.sh TOOL RECORD: fails when the layout record the build's
# ledgora-screens draws differs from RECORD (docs/screens/layout.txt), that
# is when a committed picture no longer shows what the build draws.
set -u
tool=$1
committed=$2
drawn=$(mktemp -d) || exit 1
trap 'rm -rf "$drawn"' EXIT
if ! QT_QPA_PLATFORM=offscreen "$tool" --records-only "$drawn"; then
    echo "check_pictures: ledgora-screens failed" >&2
    exit 1
fi
if ! diff -u "$committed" "$drawn/layout.txt"; then
    echo "docs/screens/ no longer shows what the build draws (the lines above differ):" \
         "run scripts/screens.sh and commit docs/screens/." >&2
    exit 1
fi
