#!/usr/bin/env bash
# The demo: installs what is missing, builds the release configuration, builds
# the bundled demo books into ./demo/data (once, again when the description
# changes), and runs corptaxbridge as a filing program would start it, through
# the filing-program peer, with the conditions dialog answered by
# scripts/demo/corptax_conditions.txt. Prints where the import file is, the
# completion status and the file's first lines in UTF-8. JOBS sets the
# build's parallelism (default: the machine's processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=$(scripts/jobs.sh)
scripts/deps.sh
demo=$root/demo
mkdir -p "$demo"
echo "Building the release configuration (log: demo/build.log)"
if ! { cmake --preset release && cmake --build --preset release -j "$jobs"; } >"$demo/build.log" 2>&1; then
  tail -n 40 "$demo/build.log" >&2
  exit 1
fi

build=$root/build/release
description=$root/platform/demodata/demo/npo_demo.txt
if [ ! -f "$demo/data/mgmt.sqlite" ] || [ "$description" -nt "$demo/data/mgmt.sqlite" ]; then
  rm -rf "$demo/data"
  "$build/platform/demodata/ledgora-demodata" "$description" "$demo/data"
  echo "Demo books built into $demo/data"
fi
mkdir -p "$demo/settings" "$demo/out"
rm -f "$demo/out/kessan.xml" "$demo/transcript.txt"

# The programs see the Linux root as drive Z:; a path too long for the link
# command line goes through drive D: mapped onto the output folder instead.
output="Z:${demo//\//\\}\\out\\kessan.xml"
if [ ${#output} -gt 200 ]; then
  export LEDGORA_DRIVE_D=$demo/out
  output='D:\kessan.xml'
fi

export LEDGORA_DATA=$demo/data
export LEDGORA_SETTINGS=$demo/settings
export LEDGORA_UI_SCRIPT=$root/scripts/demo/corptax_conditions.txt
export LEDGORA_UI_TRANSCRIPT=$demo/transcript.txt

echo "Starting corptaxbridge as the filing program would, output path $output"
status=0
"$build/platform/peers/filingpeer" --path "$output" "$build/bin/corptaxbridge" >"$demo/peer.txt" || status=$?
sed 's/^/  peer: /' "$demo/peer.txt"

completion=$(sed -n 's/^message 1025 [0-9]* \(-\{0,1\}[0-9]*\)$/\1/p' "$demo/peer.txt" | tail -n 1)
case "$completion" in
  0) meaning="0 (file written)" ;;
  1) meaning="1 (cancelled)" ;;
  2) meaning="2 (error)" ;;
  *) meaning="none came (the peer ended with $status)" ;;
esac
echo "Completion status: $meaning"
echo "What the user saw: $demo/transcript.txt"
if [ "$completion" != 0 ] || [ ! -f "$demo/out/kessan.xml" ]; then
  echo "No import file was written." >&2
  exit 1
fi
echo "Import file: $demo/out/kessan.xml ($(wc -c <"$demo/out/kessan.xml") bytes, Shift_JIS, CR LF)"
echo "Its first lines in UTF-8:"
# sed reads its input to the end: a reader that stops early would end iconv
# with SIGPIPE, which pipefail makes the script's status.
iconv -f CP932 -t UTF-8 "$demo/out/kessan.xml" | tr -d '\r' | sed -n '1,60p'

# statementdetailbridge: the balance list of the same books, started the same
# way, its dialog answered by scripts/demo/statementdetail_conditions.txt.
rm -f "$demo/out/uchiwake.xml" "$demo/transcript-statementdetail.txt"
list_output="${output%\\*}\\uchiwake.xml"
export LEDGORA_UI_SCRIPT=$root/scripts/demo/statementdetail_conditions.txt
export LEDGORA_UI_TRANSCRIPT=$demo/transcript-statementdetail.txt
echo
echo "Starting statementdetailbridge as the filing program would, output path $list_output"
status=0
"$build/platform/peers/filingpeer" --path "$list_output" "$build/bin/statementdetailbridge" >"$demo/peer-statementdetail.txt" || status=$?
sed 's/^/  peer: /' "$demo/peer-statementdetail.txt"
completion=$(sed -n 's/^message 1025 [0-9]* \(-\{0,1\}[0-9]*\)$/\1/p' "$demo/peer-statementdetail.txt" | tail -n 1)
case "$completion" in
  0) meaning="0 (file written)" ;;
  1) meaning="1 (cancelled)" ;;
  2) meaning="2 (error)" ;;
  *) meaning="none came (the peer ended with $status)" ;;
esac
echo "Completion status: $meaning"
echo "What the user saw: $demo/transcript-statementdetail.txt"
if [ "$completion" != 0 ] || [ ! -f "$demo/out/uchiwake.xml" ]; then
  echo "No balance list was written." >&2
  exit 1
fi
echo "Balance list: $demo/out/uchiwake.xml ($(wc -c <"$demo/out/uchiwake.xml") bytes, Shift_JIS, CR LF)"
echo "Its first lines in UTF-8:"
iconv -f CP932 -t UTF-8 "$demo/out/uchiwake.xml" | tr -d '\r' | sed -n '1,40p'
echo "  ..."
echo "未払金 (2110) with its payees (one of them is not in use and left out):"
iconv -f CP932 -t UTF-8 "$demo/out/uchiwake.xml" | tr -d '\r' |
  awk '/<KANJYOKAMOKU Count=/ { block = $0; next }
       block != "" { block = block "\n" $0 }
       /<\/KANJYOKAMOKU>/ { if (block ~ /_CODE>2110</) print block; block = "" }'
