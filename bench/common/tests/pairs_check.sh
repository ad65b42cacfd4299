#!/usr/bin/env bash
# Checks the arithmetic of bench/common/pairs.sh by hand (not run by ctest):
# the median, lowest and highest of a list of ratios, worked out on paper,
# and the pairing order and warm-up of bench_pairs with stand-in commands.
#
#   bench/common/tests/pairs_check.sh
set -euo pipefail
cd "$(dirname "$0")/../../.."
. bench/common/pairs.sh

failures=0
expect() {
  local what=$1 got=$2 want=$3
  if [ "$got" != "$want" ]; then
    echo "FAIL $what: got '$got', want '$want'"
    failures=$((failures + 1))
  fi
}

# Odd count: the middle one after sorting; numbers sort by value, not text.
expect "odd" "$(printf '%s\n' 1.5 0.9 10 1.2 2 | pairs_stats)" "1.500 0.900 10.000"
# Even count: the mean of the middle two.
expect "even" "$(printf '%s\n' 2.0 1.0 4.0 3.0 | pairs_stats)" "2.500 1.000 4.000"
expect "two" "$(printf '%s\n' 1.35 2.08 | pairs_stats)" "1.715 1.350 2.080"
expect "one" "$(printf '%s\n' 0.71 | pairs_stats)" "0.710 0.710 0.710"
if printf '' | pairs_stats >/dev/null; then
  echo "FAIL empty: no ratio gave a median"
  failures=$((failures + 1))
fi

# bench_pairs with stand-ins that print the seconds the list gives them and
# log their order: the warm-up pair (100 s and 1 s) must not count.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench_fail() {
  echo "bench_fail: $1"
  exit 1
}
a_times=(100 3 4 9) b_times=(1 1 2 3) a_run=0 b_run=0
side_a() {
  echo "A" >>"$work/order"
  echo "${a_times[a_run]} $((1000 + a_run))"
  a_run=$((a_run + 1))
}
side_b() {
  echo "B" >>"$work/order"
  echo "${b_times[b_run]}"
  b_run=$((b_run + 1))
}
# Pairs after the warm-up: 3/1, 4/2, 9/3, ratios 3, 2, 3.
PAIRS=3 bench_pairs check side_a side_b >/dev/null
expect "order" "$(tr -d '\n' <"$work/order")" "ABABABAB"
expect "ratio" "$pair_ratio $pair_low $pair_high" "3.00 2.000 3.000"
expect "sides" "$pair_a $pair_b" "4.000 2.000"
expect "peak" "$pair_akib $pair_bkib" "1003 0"
expect "summary" "${pair_summary%%, load*}" "check: A/B 3.00 (pairs 2.00-3.00), A 4.000 s, B 2.000 s (medians of 3 pairs)"

# Each of these must end the run instead of giving a figure.
side_fails() { return 3; }
side_silent() { echo "no time here"; }
side_unterminated() { printf '0.5'; }
for refused in "0 side_a side_b" "x side_a side_b" "1 side_fails side_b" "1 side_a side_silent"; do
  read -r pairs cmd_a cmd_b <<<"$refused"
  a_run=0 b_run=0
  if (PAIRS=$pairs bench_pairs check "$cmd_a" "$cmd_b" >/dev/null); then
    echo "FAIL accepted: PAIRS=$pairs $cmd_a $cmd_b"
    failures=$((failures + 1))
  fi
done
# A time without its newline (printf) still counts.
a_run=0
PAIRS=1 bench_pairs check side_a side_unterminated >/dev/null
expect "unterminated" "$pair_b" "0.500"

[ "$failures" -eq 0 ] && echo "pairs_check: all passed"
exit "$((failures > 0))"
