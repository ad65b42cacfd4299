# Sourced by scripts/demo.sh after the build and the books ($demo, $build,
# $root set): one function for each kind of run, each printing a few lines
# and adding its row to the summary; a run that did not write its file is
# added to $failed.

rows=()
failed=()

# The programs see the Linux root as drive Z:; a path too long for the link
# command line (200 bytes with the longest name, statement.xml) goes through
# drive D: mapped onto demo/out instead.
out_prefix="Z:${demo//\//\\}\\out\\"
if [ $((${#out_prefix} + 13)) -gt 200 ]; then
  export LEDGORA_DRIVE_D=$demo/out
  out_prefix='D:\'
fi

# A summary row: COMPONENT STATUS FILE BYTES.
add_row() { rows+=("$1|$2|$3|$4"); }

# The words for a completion status or an exit status: 0 written,
# 1 cancelled, 2 error.
status_word() {
  case $1 in
    0) echo "0 written" ;;
    1) echo "1 cancelled" ;;
    2) echo "2 error" ;;
    *) echo "$2" ;;
  esac
}
exit_word() { echo "exit $1"; }

# The closing message the user saw (the last message box of TRANSCRIPT).
closing_message() {
  local line
  [ -f "$1" ] || return 0
  line=$(grep '^message ' "$1" | tail -n 1 || true)
  [ -z "$line" ] || echo "  closing message: ${line#message }"
}

# Adds the row of FILE under demo/out written by PROGRAM with STATUS, or
# adds PROGRAM to $failed when the status is not 0 or the file is missing.
record_file() {
  local program=$1 status=$2 word=$3 file=$demo/out/$4
  if [ "$status" = 0 ] && [ -f "$file" ]; then
    add_row "$program" "$word" "${file#"$root"/}" "$(wc -c <"$file")"
  else
    add_row "$program" "$word" "${file#"$root"/} (not written)" -
    failed+=("$program")
  fi
}

# A link component started as its filing program would: filingpeer opens a
# window and starts PROGRAM with the output path demo/out/FILE; the
# conditions are answered by scripts/demo/NAME_conditions.txt, or by
# CONDITIONS_conditions.txt when `conditions` names another run's (a
# program that shows the same dialog). PEER OPTIONS go to filingpeer
# (--fid N).
#
#   [conditions=CONDITIONS] run_export NAME PROGRAM FILE WHAT [PEER OPTIONS...]
run_export() {
  local name=$1 program=$2 file=$3 what=$4
  shift 4
  local script=$root/scripts/demo/${conditions:-$name}_conditions.txt
  local transcript=$demo/transcript-$name.txt peer=$demo/peer-$name.txt
  rm -f "$demo/out/$file" "$transcript"
  echo
  echo "$program: $what, started as the filing program would, output path $out_prefix$file"
  local status=0
  LEDGORA_UI_SCRIPT=$script LEDGORA_UI_TRANSCRIPT=$transcript \
    "$build/platform/peers/filingpeer" "$@" --path "$out_prefix$file" "$build/bin/$program" >"$peer" || status=$?
  # The completion status is the last message 1025 the peer's window got.
  local completion
  completion=$(sed -n 's/^message 1025 [0-9]* \(-\{0,1\}[0-9]*\)$/\1/p' "$peer" | tail -n 1)
  local word
  word=$(status_word "$completion" none)
  [ -n "$completion" ] || echo "  no completion status came (the peer ended with $status)"
  echo "  completion status $word; what the user saw: ${transcript#"$root"/}; the peer's report: ${peer#"$root"/}"
  closing_message "$transcript"
  record_file "$program" "${completion:-none}" "$word" "$file"
}

# assetexportbridge as the user starts it, alone: the asset CSV on drive D:,
# mapped onto demo/out/assets/, the asset-kind file and an error log beside
# it; a log would be "opened" in Notepad: LEDGORA_LAUNCH_LOG records that.
#
#   run_alone NAME PROGRAM WHAT
run_alone() {
  local name=$1 program=$2 what=$3
  local transcript=$demo/transcript-$name.txt assets=$demo/out/assets
  mkdir -p "$assets"
  rm -f "$assets"/* "$transcript" "$demo/launch.txt"
  echo
  echo "$program: $what, asset CSV D:\\assets.csv = ${assets#"$root"/}/assets.csv"
  local status=0
  LEDGORA_DRIVE_D=$assets LEDGORA_UI_SCRIPT=$root/scripts/demo/${name}_conditions.txt \
    LEDGORA_UI_TRANSCRIPT=$transcript LEDGORA_LAUNCH_LOG=$demo/launch.txt "$build/bin/$program" || status=$?
  local word
  word=$(status_word "$status" "exit $status")
  echo "  exit status $word; what the user saw: ${transcript#"$root"/}"
  closing_message "$transcript"
  record_file "$program" "$status" "$word" assets/assets.csv
  [ ! -f "$assets/syurui.SSC" ] || add_row "$program" "$word" "${assets#"$root"/}/syurui.SSC" "$(wc -c <"$assets/syurui.SSC")"
  if [ -f "$assets/${program}SysErr.txt" ]; then
    echo "  error log (Notepad recorded in ${demo#"$root"/}/launch.txt):"
    iconv -f CP932 -t UTF-8 "$assets/${program}SysErr.txt" | tr -d '\r' | sed 's/^/    /'
  fi
}

# The lines of ledgora's parallel-link switch (dialog 2408) in TRANSCRIPT:
# the dialog, its state line (static 132) and its button 1, and the steps
# taken on it (4 to 7).
switch_lines() {
  awk '/^dialog / { in_switch = $2 == "2408" }
       /^dialog 2408 / || /^step [4-7]:/ { print; next }
       in_switch && (/^  static 132 / || /^  button 1 /) { print }' "$1"
}

# The main program on the demo books: the user logs in as the books' session
# user, two tasks open (the screens are stand-ins in this version), the
# direct menu and the version dialog show, and 終了 ends it after the notice
# before the backup at exit, whose task opens last. Its log is in
# application folder 2 of the data folder.
run_ledgora() {
  local transcript=$demo/transcript-ledgora.txt
  rm -f "$transcript"
  echo
  echo "ledgora: the main program on the demo books, answered by scripts/demo/ledgora_tasks.txt"
  local status=0
  LEDGORA_UI_SCRIPT=$root/scripts/demo/ledgora_tasks.txt LEDGORA_UI_TRANSCRIPT=$transcript \
    "$build/bin/ledgora" || status=$?
  echo "  ended with $status; the frame and task windows it showed (${transcript#"$root"/}):"
  grep -E '^(frame|child|step|message|dialog 10[13]|  static 1(01|14|16) )' "$transcript" | sed 's/^/    /'
  echo "  its log (${LEDGORA_DATA#"$root"/}/app/2/ledgora.log):"
  iconv -f CP932 -t UTF-8 "$LEDGORA_DATA/app/2/ledgora.log" | tr -d '\r' | grep -v '^---' | sed 's/^/    /'
  add_row "ledgora (tasks)" "$(exit_word "$status")" - -
  [ "$status" = 0 ] || failed+=("ledgora (tasks)")
}

# The table of the runs, then the first lines of the corporation-tax file.
summary() {
  echo
  echo "Summary (the files are Shift_JIS with CR LF; all of each is in ${demo#"$root"/}/out/):"
  printf '  %-24s  %-12s  %-32s  %9s\n' component status file bytes
  local row component status file bytes
  for row in "${rows[@]}"; do
    IFS='|' read -r component status file bytes <<<"$row"
    printf '  %-24s  %-12s  %-32s  %9s\n' "$component" "$status" "$file" "$bytes"
  done
  local first=$demo/out/kessan.xml
  if [ -f "$first" ]; then
    echo
    echo "The first lines of ${first#"$root"/} in UTF-8:"
    # sed reads its input to the end: a reader that stops early would end
    # iconv with SIGPIPE, which pipefail makes the script's status.
    iconv -f CP932 -t UTF-8 "$first" | tr -d '\r' | sed -n '1,20p'
  fi
}
