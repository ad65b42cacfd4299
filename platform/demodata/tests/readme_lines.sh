#!/usr/bin/env bash
# Runs every block of command lines in the tree README as it stands, against
# this build's programs, as a new user would type it into a fresh shell at
# the top of the tree: each block in a home folder of its own, empty at the
# start, with runtime and temporary folders of its own. Fails when a line of
# a block fails, when a component a block runs (a line naming bin/...bridge
# that the block does not expect to fail, with "||") leaves no import file,
# or when a block names the shared /tmp. The line that ledgora prints
# without books to make the demo books is run too, as printed, from the
# block's home folder, and must make them in ~/ledgora-data. A block the test must not run carries the comment
# <!-- readme-lines: not run: WHY --> just before it (blank lines between
# are allowed).
# Usage: readme_lines.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every code block (fenced, or indented by four spaces after a blank line)
# into work/blocks/NNN (its lines, indentation taken off) with its first
# line's number in NNN.line and the reason it is not run in NNN.skip.
mkdir "$work/blocks"
awk -v out="$work/blocks" '
  function start(first) {
    count++
    file = sprintf("%s/%03d", out, count)
    print first > (file ".line"); close(file ".line")
    printf "" > file
    if (skip != "") { print skip > (file ".skip"); close(file ".skip") }
    skip = ""
  }
  fenced {
    if ($0 ~ /^```/) { fenced = 0; close(file); previous = "x"; next }
    print > file
    next
  }
  indented {
    if ($0 ~ /^    / || $0 == "") { print substr($0, 5) > file; previous = $0; next }
    indented = 0
    close(file)
  }
  /^```/ { start(NR + 1); fenced = 1; next }
  /^    / && previous == "" { start(NR); indented = 1; print substr($0, 5) > file; previous = $0; next }
  /^<!-- readme-lines: not run: .* -->$/ {
    skip = $0
    sub(/^<!-- readme-lines: not run: /, "", skip)
    sub(/ *-->$/, "", skip)
    previous = ""
    next
  }
  $0 != "" { skip = "" }
  { previous = $0 }
' "$source_dir/README.md"

blocks=("$work"/blocks/[0-9][0-9][0-9])
if [ ! -e "${blocks[0]}" ]; then
  echo "README.md: no blocks of command lines" >&2
  exit 1
fi

failures=0
fail() {
  echo "README.md line $1: $2" >&2
  failures=$((failures + 1))
}

ran=0
printed_run=0
for block in "${blocks[@]}"; do
  line=$(cat "$block.line")
  if [ -e "$block.skip" ]; then
    echo "README.md line $line: not run: $(cat "$block.skip")"
    continue
  fi
  # The lines name the release build; this build has the same layout.
  script=$(sed "s|build/release/|$build_dir/|g" "$block")
  if grep -qE '(^|[^~A-Za-z0-9_.])/tmp|Z:\\tmp' "$block"; then
    fail "$line" "the block names the shared /tmp; give it a folder of its own"
  fi
  home=$work/home-$(basename "$block")
  private=$work/private-$(basename "$block")
  mkdir -p "$home" "$private/runtime" "$private/tmp"
  chmod 700 "$private/runtime"
  # Nothing of the caller's environment but the search path and the
  # sanitizers' options: no LEDGORA_* folder, no display. A program that
  # would start a viewer only records it.
  output=$private/output.txt
  if ! (cd "$source_dir" && env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$private/runtime" \
        TMPDIR="$private/tmp" LEDGORA_LAUNCH_LOG="$private/launch.txt" \
        ${ASAN_OPTIONS+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${UBSAN_OPTIONS+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} \
        ${LSAN_OPTIONS+"LSAN_OPTIONS=$LSAN_OPTIONS"} \
        bash -euo pipefail -c "$script") >"$output" 2>&1; then
    fail "$line" "the block failed:"
    sed 's/^/  | /' "$block" >&2
    sed 's/^/  > /' "$output" >&2
    continue
  fi
  ran=$((ran + 1))

  # Every component run the block expects to succeed left its import file.
  runs=$(sed -e ':a' -e '/\\$/N; s/\\\n//; ta' "$block" | grep -E '/bin/[a-z]+bridge' | grep -cv '||' || true)
  files=$(find "$home" \( -name '*.xml' -o -name '*.csv' \) -size +0 | wc -l)
  if [ "$files" -lt "$runs" ]; then
    fail "$line" "$runs component runs, $files import files written"
    sed 's/^/  > /' "$output" >&2
  fi

  # The line a program without books prints to make the demo books, run as
  # printed from another folder.
  while IFS=$'\t' read -r program printed; do
    printed_run=$((printed_run + 1))
    if ! (cd "$home" && env -i PATH="$PATH" HOME="$home" sh -c "$printed") >"$private/printed.txt" 2>&1 ||
      [ ! -f "$home/ledgora-data/mgmt.sqlite" ]; then
      fail "$line" "the line $program printed did not make the demo books: $printed"
      sed 's/^/  > /' "$private/printed.txt" >&2
    fi
  done < <(sed -n 's/^\([a-z-]*\): unanswered message .*<LF>例: \([^<]*\)<LF>.*/\1\t\2/p' "$output")
done

echo "README: $ran blocks run, $printed_run printed lines run, $failures failures"
[ "$failures" -eq 0 ]
