#!/usr/bin/env bash
# The bank-statement link's show-journal benchmark (run by hand, not by
# ctest): generated books of LINES journal lines over ACCOUNTS accounts
# (default 1,000,000 and 1,000) get a bank detail for every entry (ITMT) and
# a journal row for every line (SWKT); then LOOKUPS show-journal lookups
# (default 10,000, spread over the whole journal) each find a detail by its
# four ids and its slip's first journal row through the row accessor, as
# the main program does for the bank-statement program's request. Prints the
# time per lookup (indexed: a few milliseconds at most) and the slowest.
#
#   [BUILD=FOLDER] bench/show_journal_bench.sh [LINES [ACCOUNTS [SEED [LOOKUPS]]]]
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/common/release_target.sh bench-show-journal
"$bench_program" "${1:-1000000}" "${2:-1000}" "${3:-1}" "${4:-10000}"
