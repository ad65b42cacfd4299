#!/usr/bin/env bash
# Runs the command lines of the tree README's "Running a component yourself"
# as they stand, against this build's programs, in a home folder of its own:
# fails when a line fails or a component run leaves no import file.
# Usage: readme_lines.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
section="## Running a component yourself"

# The fenced block after the marker line, within the section.
lines=$(awk -v section="$section" '
  /^## / { inside = ($0 == section); marked = 0 }
  inside && /^<!-- readme-lines/ { marked = 1; next }
  marked && !block && /^```/ { block = 1; next }
  block && /^```/ { exit }
  block { print }' "$source_dir/README.md")
if [ -z "$lines" ]; then
  echo "README.md: no block of command lines marked readme-lines under \"$section\"" >&2
  exit 1
fi

# The lines name the release build; this build has the same layout.
script=${lines//build\/release\//$build_dir/}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Nothing of the caller's environment but the search path and the
# sanitizers' options: no LEDGORA_* folder, no display.
cd "$source_dir"
env -i PATH="$PATH" HOME="$home" \
  ${ASAN_OPTIONS+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${UBSAN_OPTIONS+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
  bash -euo pipefail -c "$script"

# Every component started must have left its file, whatever the lines check.
runs=$(grep -cE '/bin/[a-z]+bridge' <<<"$script" || true)
files=$(find "$home" -name '*.xml' -size +0 | wc -l)
if [ "$runs" -eq 0 ] || [ "$files" -lt "$runs" ]; then
  echo "README lines: $runs component runs, $files import files written" >&2
  exit 1
fi
echo "README lines: $runs component runs, $files import files written"
