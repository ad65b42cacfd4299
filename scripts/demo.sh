#!/usr/bin/env bash
# The demo: installs what is missing, builds the release configuration
# (showing its progress), builds the bundled demo books into ./demo/data and
# the sole proprietor's books of the user staff into ./demo/data-staff (once,
# again when the description changes), then runs each link component on
# them as its caller would and the main program ledgora:
#   corptaxbridge            through the filing-program peer, while ledgora
#                            holds the parallel link open on the same books
#   grouptaxbridge           through the peer, the corporation-tax road with
#                            the group tax consolidation's function
#   consumptiontaxbridge     through the peer
#   statementdetailbridge    through the peer
#   incometaxbridge          through the peer, on the staff books
#   incometaxassetbridge     through the peer, on the staff books
#   statementoverviewbridge  through the peer
#   assetexportbridge        alone, as the user starts it
#   ledgora                  two tasks, the direct menu, the version dialog,
#                            then 終了
# Each run's dialogs are answered by its script in scripts/demo/; what the
# user saw goes to demo/transcript-NAME.txt (ledgora's to
# demo/transcript-ledgora-link.txt and demo/transcript-ledgora.txt), the peer's report to
# demo/peer-NAME.txt, the files to demo/out/. Ends with a table of the runs
# and the first lines of the corporation-tax file, and exits 1 when a run
# did not write its file. JOBS sets the build's parallelism (default: the
# machine's processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
demo_start=$EPOCHREALTIME

# "2 min 37 s" for the seconds since START.
since() {
  awk -v s="$1" -v e="$EPOCHREALTIME" 'BEGIN { t = int(e - s + 0.5); m = int(t / 60);
    if (m > 0) printf "%d min %d s", m, t % 60; else printf "%d s", t }'
}

jobs=$(scripts/jobs.sh)
scripts/deps.sh
demo=$root/demo
mkdir -p "$demo"

. scripts/demo/build.sh
demo_build "$jobs" "$demo/build.log"

build=$root/build/release
description=$root/platform/demodata/demo/npo_demo.txt
# Builds the demo books into FOLDER (generator options before the
# description) when they are missing or older than the description.
books() {
  local folder=$1
  shift
  if [ ! -f "$folder/mgmt.sqlite" ] || [ "$description" -nt "$folder/mgmt.sqlite" ]; then
    rm -rf "$folder"
    "$build/bin/ledgora-demodata" "$@" "$description" "$folder" >/dev/null
    echo "Demo books built into ${folder#"$root"/}"
  fi
}
books "$demo/data"
books "$demo/data-staff" --session staff
mkdir -p "$demo/settings" "$demo/out"
export LEDGORA_DATA=$demo/data
export LEDGORA_SETTINGS=$demo/settings
# The programs' named objects (the single-instance checks, the parallel
# link's mappings) go to a runtime folder of the demo's own: another
# ledgora or component of the same user, one in use or another tree's demo,
# would otherwise count as the link's guest and keep the switch from
# withdrawing the permission.
mkdir -p -m 700 "$demo/runtime"
export XDG_RUNTIME_DIR=$demo/runtime

. scripts/demo/runs.sh

# corptaxbridge runs while ledgora is open on the same books: ledgora's
# parallel-link switch (ケルミ連携切替) allows the connection, the component
# reads the copy of the management database it names, and ledgora withdraws
# the permission once the export has ended.
link_done="$demo/link-done"
rm -f "$link_done" "$demo/transcript-ledgora-link.txt"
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
echo
echo "ledgora: allowing the parallel link (ツール > ケルミ連携切替) for corptaxbridge"
LEDGORA_UI_SCRIPT=$demo/ledgora_link.txt LEDGORA_UI_TRANSCRIPT=$demo/transcript-ledgora-link.txt \
  "$build/bin/ledgora" >"$demo/ledgora_link.log" 2>&1 &
ledgora_pid=$!
# Until ledgora's switch stands allowed and waits (at most a minute).
for _ in $(seq 600); do
  grep -q '^step 5: wait file' "$demo/transcript-ledgora-link.txt" 2>/dev/null && break
  kill -0 "$ledgora_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^step 5: wait file' "$demo/transcript-ledgora-link.txt" 2>/dev/null; then
  echo "ledgora did not allow the link; see $demo/transcript-ledgora-link.txt" >&2
  kill "$ledgora_pid" 2>/dev/null || true
  exit 1
fi
run_export corptax corptaxbridge kessan.xml "the corporation-tax export, through the parallel link"
touch "$link_done"
link_status=0
wait "$ledgora_pid" || link_status=$?
rm -f "$link_done"
echo "ledgora withdrew the permission and ended with $link_status; its switch:"
switch_lines "$demo/transcript-ledgora-link.txt" | sed 's/^/  /'
add_row "ledgora (link)" "$(exit_word "$link_status")" - -
[ "$link_status" = 0 ] || failed+=("ledgora (link)")

conditions=corptax run_export grouptax grouptaxbridge renketsu.xml \
  "the group tax consolidation's corporation-tax export, on the corporation-tax conditions"
run_export consumptiontax consumptiontaxbridge sy.xml "the consumption-tax export, road A"
run_export statementdetail statementdetailbridge uchiwake.xml "the balance list"
LEDGORA_DATA=$demo/data-staff run_export incometax incometaxbridge statement.xml \
  "the income-tax statements of the staff books" --fid 1
LEDGORA_DATA=$demo/data-staff run_export incometaxasset incometaxassetbridge genka.xml \
  "the depreciation schedule of the staff books" --fid 2
run_export statementoverview statementoverviewbridge gaikyo.xml "the business overview"
run_alone fixedasset assetexportbridge "the asset CSV, started by the user"
run_ledgora

summary
echo
echo "Done in $(since "$demo_start") (the build $build_time)."
[ ${#failed[@]} -eq 0 ] || { echo "Not written: ${failed[*]}" >&2; exit 1; }
