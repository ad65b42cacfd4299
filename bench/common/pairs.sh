# Sourced by bench/common/start.sh: times an export against its anchor (the
# bare read of the same figures) in alternating runs, A B A B ..., so that a
# change in the machine's load weighs on both sides of every pair alike. One
# warm-up pair (the file cache, the first start of a program) is discarded;
# the figure is the median of the PAIRS (default 7) ratios A/B, with their
# range, and the load beside it.

# The median, lowest and highest of the numbers on stdin, one a line:
# "median low high" to three decimals; the median of an even count is the
# mean of the middle two. Nothing read prints nothing and fails.
pairs_stats() {
  sort -g | awk '
    { v[NR] = $1 }
    END {
      if (NR == 0) exit 1
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.3f %.3f %.3f\n", m, v[1], v[NR]
    }'
}

# Whether TEXT is a number of seconds.
pairs_number() { [[ $1 =~ ^[0-9]+(\.[0-9]+)?$ ]]; }

# Runs one side of pair NAME in this shell and leaves the seconds and KiB
# (0 when it printed none) it printed in run_seconds, run_kib; a side that
# fails or prints no time ends the script.
#
#   pairs_run NAME CMD [ARGS...]
pairs_run() {
  local name=$1 out=$work/pair.out kib
  shift
  "$@" >"$out" || bench_fail "$name: $* failed"
  read -r run_seconds kib _ <"$out" || true
  pairs_number "$run_seconds" || bench_fail "$name: $* printed no time"
  run_kib=0
  [[ ${kib:-} =~ ^[0-9]+$ ]] && run_kib=$kib
  return 0
}

# The 1-minute load average.
pairs_load() { cut -d' ' -f1 /proc/loadavg; }

# Runs CMD_A and CMD_B alternately: a warm-up pair, then PAIRS pairs. Each
# command is a function or program with its arguments as words (no word may
# hold a space); it runs in this shell, so it may leave variables behind,
# and prints "seconds [KiB [more...]]" as its first line (measure,
# bench_export; the line may lack its newline). Prints the summary line and leaves in:
#   pair_ratio pair_low pair_high   the median A/B and the range of the pairs
#   pair_a pair_b                   the median seconds of each side
#   pair_akib pair_bkib             the highest KiB each side printed (0 if none)
#   pair_load                       the 1-minute load before and after, "x-y"
#   pair_summary                    the line printed
#
#   bench_pairs NAME CMD_A CMD_B
bench_pairs() {
  local name=$1 cmd_a cmd_b
  read -r -a cmd_a <<<"$2"
  read -r -a cmd_b <<<"$3"
  local pairs=${PAIRS:-7}
  case $pairs in
    '' | *[!0-9]* | 0) bench_fail "PAIRS must be a whole number of at least 1, not '$pairs'" ;;
  esac
  local as=() bs=() ratios=() i akib=0 bkib=0 load_before
  load_before=$(pairs_load)
  echo "$name: $pairs pairs after a warm-up pair (A: ${cmd_a[0]}, B: ${cmd_b[0]})"
  for ((i = 0; i <= pairs; i++)); do
    pairs_run "$name" "${cmd_a[@]}"
    if [ "$i" -gt 0 ]; then
      as+=("$run_seconds")
      akib=$((run_kib > akib ? run_kib : akib))
    fi
    pairs_run "$name" "${cmd_b[@]}"
    if [ "$i" -gt 0 ]; then
      bs+=("$run_seconds")
      bkib=$((run_kib > bkib ? run_kib : bkib))
      ratios+=("$(awk -v a="${as[-1]}" -v b="$run_seconds" 'BEGIN { if (b <= 0) exit 1; printf "%.6f", a / b }')") ||
        bench_fail "$name: ${cmd_b[*]} took no measurable time"
    fi
  done
  read -r pair_ratio pair_low pair_high < <(printf '%s\n' "${ratios[@]}" | pairs_stats)
  read -r pair_a _ < <(printf '%s\n' "${as[@]}" | pairs_stats)
  read -r pair_b _ < <(printf '%s\n' "${bs[@]}" | pairs_stats)
  pair_akib=$akib pair_bkib=$bkib
  pair_load="$load_before-$(pairs_load)"
  pair_ratio=$(awk -v r="$pair_ratio" 'BEGIN { printf "%.2f", r }')
  pair_summary=$(printf '%s: A/B %s (pairs %.2f-%.2f), A %s s, B %s s (medians of %d pairs), load %s' \
    "$name" "$pair_ratio" "$pair_low" "$pair_high" "$pair_a" "$pair_b" "$pairs" "$pair_load")
  echo "  $pair_summary"
}
