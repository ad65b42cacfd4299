#!/usr/bin/env bash
# A program on the layer's main, copied away from the Qt host's module: it
# does not link Qt; asked for the Qt host it says why on stderr, answers
# nothing (a script that would export is not replayed) and fails; chosen
# for a display alone, the scripted host answers with a note.
#   missing_module_test.sh PROGRAM   (a component with conditions dialog 130)
set -euo pipefail
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ledgora-qtmodule.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if readelf -d "$program" | grep -q 'NEEDED.*Qt'; then fail "$program links Qt"; fi
cp "$program" "$work/component"
mkdir -m 700 "$work/data" "$work/settings" "$work/runtime"
printf 'dialog 130\nset 1016 4\nkey F12\n' >"$work/export.txt"

# Runs the copy with the environment given; its status, stderr and transcript
# land in $work/<name>.{status,err,txt}.
run() {
  local name=$1
  shift
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u LEDGORA_UI -u LEDGORA_UI_SCRIPT LEDGORA_DATA="$work/data" \
    LEDGORA_SETTINGS="$work/settings" XDG_RUNTIME_DIR="$work/runtime" LEDGORA_UI_TRANSCRIPT="$work/$name.txt" \
    "$@" "$work/component" >/dev/null 2>"$work/$name.err" || status=$?
  echo "$status" >"$work/$name.status"
  touch "$work/$name.txt"
}

run asked LEDGORA_UI=qt QT_QPA_PLATFORM=offscreen LEDGORA_UI_SCRIPT="$work/export.txt"
[ "$(cat "$work/asked.status")" = 1 ] || fail "asked for the Qt host: status $(cat "$work/asked.status"), not 1"
grep -qF "component: LEDGORA_UI=qt, but the Qt host cannot be loaded: $work/ledgora-qt.so: " "$work/asked.err" ||
  fail "no clear error: $(cat "$work/asked.err")"
grep -q 'dialog 130 unanswered' "$work/asked.txt" || fail "the dialog was answered: $(cat "$work/asked.txt")"
if grep -q '出力が終了しました' "$work/asked.txt"; then fail "the script was replayed"; fi

run display DISPLAY=:99
grep -q '^component: the Qt host cannot be loaded (.*ledgora-qt.so.*): the scripted host answers$' "$work/display.err" ||
  fail "no note of the fallback: $(cat "$work/display.err")"
grep -q 'dialog 130 unanswered' "$work/display.txt" || fail "the scripted host did not answer: $(cat "$work/display.txt")"
run scripted LEDGORA_UI=scripted
[ "$(cat "$work/display.status")" = "$(cat "$work/scripted.status")" ] ||
  fail "the fallback ended $(cat "$work/display.status"), the scripted host $(cat "$work/scripted.status")"
echo "ok"
