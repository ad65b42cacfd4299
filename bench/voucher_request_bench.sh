#!/usr/bin/env bash
# The main frame's voucher-request benchmark (run by hand, not by ctest):
# generated books of LINES journal lines over ACCOUNTS accounts (default
# 1,000,000 and 1,000, every entry its own voucher); then REQUESTS voucher
# requests (default 10,000, spread over the whole journal) each read the
# record, make and attach the voucher rule as the frame does, count and read
# the voucher's lines through the voucher-number index, choose the entry
# task and fill its block. Prints the time per request (indexed: well under
# a millisecond to a few) and the slowest.
#
#   [BUILD=FOLDER] bench/voucher_request_bench.sh [LINES [ACCOUNTS [SEED [REQUESTS]]]]
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/common/release_target.sh bench-voucher-request
"$bench_program" "${1:-1000000}" "${2:-1000}" "${3:-1}" "${4:-10000}"
