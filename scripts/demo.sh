#!/usr/bin/env bash
# The demo: installs what is missing, builds the release configuration, builds
# the bundled demo books into ./demo/data (once, again when the description
# changes), and runs corptaxbridge as a filing program would start it, through
# the filing-program peer, while ledgora holds the parallel link open on the
# same books, with the conditions dialog answered by
# scripts/demo/corptax_conditions.txt. Prints where the import file is, the
# completion status and the file's first lines in UTF-8. Then runs the main
# program ledgora on the same books with scripts/demo/ledgora_tasks.txt and
# prints the frame and task lines it showed and its log. JOBS sets the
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

# Prints the completion status the peer saw (the last message 1025 in its
# output FILE) and leaves it in $completion; STATUS is the peer's exit status.
report_completion() {
  completion=$(sed -n 's/^message 1025 [0-9]* \(-\{0,1\}[0-9]*\)$/\1/p' "$1" | tail -n 1)
  case "$completion" in
    0) echo "Completion status: 0 (file written)" ;;
    1) echo "Completion status: 1 (cancelled)" ;;
    2) echo "Completion status: 2 (error)" ;;
    *) echo "Completion status: none came (the peer ended with $2)" ;;
  esac
}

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

# The corporation-tax export runs while ledgora is open on the same books:
# ledgora's parallel-link switch (ケルミ連携切替) allows the connection, the
# component reads the copy of the management database it names, and ledgora
# withdraws the permission once the export has ended.
link_done="$demo/link-done"
rm -f "$link_done" "$demo/ledgora_link_transcript.txt"
cat >"$demo/ledgora_link.txt" <<SCRIPT
frame
command "ツール(T)>ケルミ連携切替"
dialog 2408
click 1
wait file "Z:${link_done//\//\\}" 600
click 1
key Esc
frame
command "ファイル(F)>終了"
answer yes
dialog 101
key Enter
SCRIPT
echo "Starting ledgora and allowing the parallel link (ケルミ連携切替)"
LEDGORA_UI_SCRIPT=$demo/ledgora_link.txt LEDGORA_UI_TRANSCRIPT=$demo/ledgora_link_transcript.txt \
  "$build/bin/ledgora" >"$demo/ledgora_link.log" 2>&1 &
ledgora_pid=$!
# Until ledgora's switch stands allowed and waits (at most a minute).
for _ in $(seq 600); do
  grep -q '^step 5: wait file' "$demo/ledgora_link_transcript.txt" 2>/dev/null && break
  kill -0 "$ledgora_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^step 5: wait file' "$demo/ledgora_link_transcript.txt" 2>/dev/null; then
  echo "ledgora did not allow the link; see $demo/ledgora_link_transcript.txt" >&2
  kill "$ledgora_pid" 2>/dev/null || true
  exit 1
fi

echo "Starting corptaxbridge as the filing program would, through the parallel link, output path $output"
status=0
"$build/platform/peers/filingpeer" --path "$output" "$build/bin/corptaxbridge" >"$demo/peer.txt" || status=$?
sed 's/^/  peer: /' "$demo/peer.txt"
touch "$link_done"
link_status=0
wait "$ledgora_pid" || link_status=$?
rm -f "$link_done"
echo "ledgora withdrew the permission and ended with $link_status; its switch:"
grep -E '^(dialog 2408|  static 132|  button 1|step [4-7]:)' "$demo/ledgora_link_transcript.txt" | sed 's/^/  /'

report_completion "$demo/peer.txt" "$status"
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

# consumptiontaxbridge: the consumption-tax export of the same books, road A
# over the whole year, started the same way; the dialog is answered by
# scripts/demo/consumptiontax_conditions.txt.
sy_output="${output%kessan.xml}sy.xml"
rm -f "$demo/out/sy.xml"
export LEDGORA_UI_SCRIPT=$root/scripts/demo/consumptiontax_conditions.txt
echo
echo "Starting consumptiontaxbridge as the filing program would, output path $sy_output"
sy_status=0
"$build/platform/peers/filingpeer" --path "$sy_output" "$build/bin/consumptiontaxbridge" >"$demo/peer_consumptiontax.txt" ||
  sy_status=$?
sed 's/^/  peer: /' "$demo/peer_consumptiontax.txt"
sy_completion=$(sed -n 's/^message 1025 [0-9]* \(-\{0,1\}[0-9]*\)$/\1/p' "$demo/peer_consumptiontax.txt" | tail -n 1)
echo "Completion status: ${sy_completion:-none came (the peer ended with $sy_status)}"
if [ "$sy_completion" != 0 ] || [ ! -f "$demo/out/sy.xml" ]; then
  echo "No consumption-tax file was written." >&2
  exit 1
fi
echo "Import file: $demo/out/sy.xml ($(wc -c <"$demo/out/sy.xml") bytes, Shift_JIS, CR LF)"
echo "Its items that carry a value (the other 1,200 or so are empty), in UTF-8:"
iconv -f CP932 -t UTF-8 "$demo/out/sy.xml" | tr -d '\r' | grep -v '><' | grep -v '^\s*</\?[A-Z0-9]*>$' || true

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
report_completion "$demo/peer-statementdetail.txt" "$status"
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

# incometaxbridge: the sole proprietor's books of the demo (data set 2, the
# one the user staff selected) built into demo/data-staff with staff as the
# session user, and their business income exported through the peer with
# the dialog answered by scripts/demo/incometax_conditions.txt.
staffdata=$demo/data-staff
if [ ! -f "$staffdata/mgmt.sqlite" ] || [ "$description" -nt "$staffdata/mgmt.sqlite" ]; then
  rm -rf "$staffdata"
  "$build/platform/demodata/ledgora-demodata" --session staff "$description" "$staffdata"
  echo "Demo books of the user staff built into $staffdata"
fi
rm -f "$demo/out/statement.xml" "$demo/transcript-incometax.txt"
statement="Z:${demo//\//\\}\\out\\statement.xml"
if [ ${#statement} -gt 200 ]; then
  export LEDGORA_DRIVE_D=$demo/out
  statement='D:\statement.xml'
fi
echo
echo "Starting incometaxbridge as the filing program would, output path $statement"
status=0
LEDGORA_DATA=$staffdata LEDGORA_UI_SCRIPT=$root/scripts/demo/incometax_conditions.txt \
  LEDGORA_UI_TRANSCRIPT=$demo/transcript-incometax.txt \
  "$build/platform/peers/filingpeer" --fid 1 --path "$statement" "$build/bin/incometaxbridge" \
  >"$demo/peer-incometax.txt" || status=$?
sed 's/^/  peer: /' "$demo/peer-incometax.txt"
report_completion "$demo/peer-incometax.txt" "$status"
echo "What the user saw: $demo/transcript-incometax.txt"
if [ "$completion" != 0 ] || [ ! -f "$demo/out/statement.xml" ]; then
  echo "No income-tax statement file was written." >&2
  exit 1
fi
echo "Import file: $demo/out/statement.xml ($(wc -c <"$demo/out/statement.xml") bytes, Shift_JIS, CR LF)"
echo "Its first lines in UTF-8:"
iconv -f CP932 -t UTF-8 "$demo/out/statement.xml" | tr -d '\r' | sed -n '1,40p'

# incometaxassetbridge: the depreciation schedule of the sole proprietor's
# books (data set 2 of the demo, selected by the user staff), started as the
# income-tax filing program would, with the conditions answered by
# scripts/demo/incometaxasset_conditions.txt.
# The staff books of the income-tax statements above, built here when missing.
staff_data=$demo/data-staff
if [ ! -f "$staff_data/mgmt.sqlite" ] || [ "$description" -nt "$staff_data/mgmt.sqlite" ]; then
  rm -rf "$staff_data"
  "$build/platform/demodata/ledgora-demodata" --session staff "$description" "$staff_data"
  echo "Demo books of the user staff built into $staff_data"
fi
rm -f "$demo/out/genka.xml" "$demo/transcript-incometaxasset.txt"
asset_output="Z:${demo//\//\\}\\out\\genka.xml"
if [ ${#asset_output} -gt 200 ]; then
  export LEDGORA_DRIVE_D=$demo/out
  asset_output='D:\genka.xml'
fi
echo
echo "Starting incometaxassetbridge as the filing program would, output path $asset_output"
asset_status=0
LEDGORA_DATA=$staff_data LEDGORA_UI_SCRIPT=$root/scripts/demo/incometaxasset_conditions.txt \
  LEDGORA_UI_TRANSCRIPT=$demo/transcript-incometaxasset.txt \
  "$build/platform/peers/filingpeer" --fid 2 --path "$asset_output" "$build/bin/incometaxassetbridge" \
  >"$demo/peer-incometaxasset.txt" || asset_status=$?
sed 's/^/  peer: /' "$demo/peer-incometaxasset.txt"
report_completion "$demo/peer-incometaxasset.txt" "$asset_status"
asset_completion=$completion
echo "What the user saw: $demo/transcript-incometaxasset.txt"
if [ "$asset_completion" != 0 ] || [ ! -f "$demo/out/genka.xml" ]; then
  echo "No depreciation schedule was written." >&2
  exit 1
fi
echo "Import file: $demo/out/genka.xml ($(wc -c <"$demo/out/genka.xml") bytes, Shift_JIS, CR LF)"
echo "Its first lines in UTF-8:"
iconv -f CP932 -t UTF-8 "$demo/out/genka.xml" | tr -d '\r' | sed -n '1,50p'

# statementoverviewbridge: the business overview (new format: the year ends
# after 2018-03-31) of the same books, its sheet answered by
# scripts/demo/statementoverview_conditions.txt.
rm -f "$demo/out/gaikyo.xml" "$demo/transcript-statementoverview.txt"
overview_output="${output%\\*}\\gaikyo.xml"
export LEDGORA_UI_SCRIPT=$root/scripts/demo/statementoverview_conditions.txt
export LEDGORA_UI_TRANSCRIPT=$demo/transcript-statementoverview.txt
echo
echo "Starting statementoverviewbridge as the filing program would, output path $overview_output"
status=0
"$build/platform/peers/filingpeer" --path "$overview_output" "$build/bin/statementoverviewbridge" >"$demo/peer-statementoverview.txt" || status=$?
sed 's/^/  peer: /' "$demo/peer-statementoverview.txt"
report_completion "$demo/peer-statementoverview.txt" "$status"
echo "What the user saw: $demo/transcript-statementoverview.txt"
if [ "$completion" != 0 ] || [ ! -f "$demo/out/gaikyo.xml" ]; then
  echo "No overview was written." >&2
  exit 1
fi
echo "Overview: $demo/out/gaikyo.xml ($(wc -c <"$demo/out/gaikyo.xml") bytes, Shift_JIS, CR LF)"
echo "Its first lines in UTF-8:"
iconv -f CP932 -t UTF-8 "$demo/out/gaikyo.xml" | tr -d '\r' | sed -n '1,60p'

# assetexportbridge: the user runs it alone (no filing program starts it).
# Its conditions dialog is answered by scripts/demo/fixedasset_conditions.txt
# with the asset CSV on drive D:, mapped onto demo/out/assets/; the asset-kind
# file and the error log go beside it. A log would be "opened" in Notepad:
# LEDGORA_LAUNCH_LOG only records that start.
assets=$demo/out/assets
mkdir -p "$assets"
rm -f "$assets"/* "$demo/assets_transcript.txt" "$demo/launch.txt"
echo
echo "Starting assetexportbridge alone, asset CSV D:\\assets.csv = $assets/assets.csv"
status=0
LEDGORA_DRIVE_D=$assets LEDGORA_UI_SCRIPT=$root/scripts/demo/fixedasset_conditions.txt \
  LEDGORA_UI_TRANSCRIPT=$demo/assets_transcript.txt LEDGORA_LAUNCH_LOG=$demo/launch.txt \
  "$build/bin/assetexportbridge" || status=$?
echo "Exit status: $status (0 written, 1 cancelled, 2 error)"
echo "What the user saw: $demo/assets_transcript.txt; the closing message:"
grep '^message "減価償却"' "$demo/assets_transcript.txt" | sed 's/^/  /' || true
if [ "$status" != 0 ] || [ ! -f "$assets/assets.csv" ]; then
  echo "No asset CSV was written." >&2
  exit 1
fi
for file in assets.csv syurui.SSC; do
  echo "$file ($(wc -c <"$assets/$file") bytes, Shift_JIS, CR LF), its first lines in UTF-8:"
  iconv -f CP932 -t UTF-8 "$assets/$file" | tr -d '\r' | sed -n '1,12p' | cut -b1-240 | iconv -f UTF-8 -t UTF-8 -c || true
done
if [ -f "$assets/assetexportbridgeSysErr.txt" ]; then
  echo "Error log (Notepad recorded in $demo/launch.txt):"
  iconv -f CP932 -t UTF-8 "$assets/assetexportbridgeSysErr.txt" | tr -d '\r' | sed 's/^/  /'
fi

# The main program on the same books: the user logs in as the books' session
# user, two tasks open (the screens are stand-ins in this version), the
# direct menu and the version dialog show, and 終了 ends it after the notice
# before the backup at exit, whose task opens last. Its log is in
# application folder 2 of the data folder.
rm -f "$demo/ledgora_transcript.txt"
echo
echo "Starting ledgora on the demo books with scripts/demo/ledgora_tasks.txt"
status=0
LEDGORA_UI_SCRIPT=$root/scripts/demo/ledgora_tasks.txt LEDGORA_UI_TRANSCRIPT=$demo/ledgora_transcript.txt \
  "$build/bin/ledgora" || status=$?
echo "ledgora ended with $status; the frame and task windows it showed:"
grep -E '^(frame|child|step|message|dialog 10[13]|  static 1(01|14|16) )' "$demo/ledgora_transcript.txt" | sed 's/^/  /'
echo "Its log ($demo/data/app/2/ledgora.log):"
iconv -f CP932 -t UTF-8 "$demo/data/app/2/ledgora.log" | tr -d '\r' | grep -v '^---' | sed 's/^/  /'
