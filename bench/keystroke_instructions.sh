#!/usr/bin/env bash
# Instructions of one keystroke to the frame, in the main window and in the same-labels window
# beside it, counted by callgrind over the to-frame row of bench_window_keystroke: the inclusive
# instructions of mainWindowKeyToFrame and plainWindowKeyToFrame divided by their calls.
#
#   bench/keystroke_instructions.sh [BENCH_BINARY] [MIN_TIME_SECONDS]
#
# BENCH_BINARY defaults to build/bench/bench_window_keystroke; MIN_TIME_SECONDS (default 0.5) is
# the benchmark's minimum time, which under callgrind gives some hundred keystrokes.
set -euo pipefail
bench=${1:-build/bench/bench_window_keystroke}
min_time=${2:-0.5}
for tool in valgrind callgrind_annotate; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (Debian: apt-get install valgrind)" >&2; exit 2; }
done
[ -x "$bench" ] || { echo "no benchmark at $bench: build the target bench_window_keystroke" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$bench" \
  --benchmark_filter=KeystrokeToFrame --benchmark_min_time="$min_time" >"$out/bench.log" 2>&1 ||
  { cat "$out/bench.log" >&2; exit 1; }

# In the caller tree each function's line ("*") follows the lines of its callers ("<"), which
# carry the calls; the benchmark loop is the caller that counts.
callgrind_annotate --tree=caller --inclusive=yes "$out/callgrind.out" | awk '
  function number(text) { gsub(/,/, "", text); return text + 0 }
  / < .*BM_KeystrokeToFrame/ { calls = $0; sub(/.*\(/, "", calls); sub(/x\).*/, "", calls); callerIr = number($1) }
  / \* .*(main|plain)WindowKeyToFrame\(/ {
    which = ($0 ~ /mainWindowKeyToFrame/) ? "main" : "plain"
    if (calls > 0) { perKey[which] = callerIr / calls; keys[which] = calls }
  }
  / \* / { calls = 0 }
  END {
    if (!("main" in perKey) || !("plain" in perKey) || perKey["plain"] == 0) { print "no keystrokes counted" > "/dev/stderr"; exit 1 }
    printf "instructions per key to the frame: main window %.0f, same-labels window %.0f, ratio %.2f (%d keys each)\n",
           perKey["main"], perKey["plain"], perKey["main"] / perKey["plain"], keys["main"]
  }'
grep -E "^labels a keystroke" "$out/bench.log" || true
