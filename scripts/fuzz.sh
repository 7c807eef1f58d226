#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each one for a bounded time
# (FUZZ_SECONDS, default 25) from its seeds, as many at once as there are cores. Prints per
# target the runs, executions per second, the coverage gained and the findings. A crash, a
# sanitizer report, a hang or a failed property is a finding: its input is kept under
# build-fuzz/findings and the script fails. KALVANO_JOBS sets how many cores it uses (all by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-25}
cores=${KALVANO_JOBS:-$(nproc)}
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVANO_FUZZ=ON \
  -DKALVANO_WERROR="${KALVANO_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j "$cores"

targets=(language_file address_file settings_file number_text heat_loss condensation)
# Seeds beside each target's own: the test fixtures and the shipped files of its kind.
declare -A fixtures=(
  [language_file]="tests/data/lang tests/data/startup programfolder"
  [address_file]="tests/data/address"
)
findings=build-fuzz/findings
rm -rf "$findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  local target=$1 start=$SECONDS
  mkdir -p "$work/$target"
  # The first folder takes what the run adds; the seed folders in the repository stay as they are.
  # shellcheck disable=SC2086
  if build-fuzz/fuzz/${target}_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$work/$target" "fuzz/corpus/$target" ${fixtures[$target]:-} >"$work/$target.log" 2>&1; then
    echo ok >"$work/$target.status"
  else
    echo FAILED >"$work/$target.status"
  fi
  echo $((SECONDS - start)) >"$work/$target.seconds"
}

for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= cores)); do wait -n || true; done
  run "$target" &
done
wait

failed=0
printf '%-15s %10s %8s %8s %10s %12s  %s\n' target runs seconds exec/s new-cov new-inputs findings
for target in "${targets[@]}"; do
  log=$work/$target.log
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  inited=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -1)
  final=$(grep -oE '(DONE|pulse|NEW|REDUCE|RELOAD) +cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || true)
  status=$(cat "$work/$target.status")
  found=$(find "$findings" -name "$target-*" | wc -l)
  printf '%-15s %10s %8s %8s %10s %12s  %s\n' "$target" "$(stat number_of_executed_units)" "$(cat "$work/$target.seconds")" \
    "$(stat average_exec_per_sec)" "$((${final:-0} - ${inited:-0}))" "$(stat new_units_added)" \
    "$([[ $status == ok ]] && echo none || echo "$found input(s) kept")"
  if [[ $status != ok ]]; then
    failed=1
    grep -E '^\*\*\* |ERROR|runtime error|SUMMARY' "$log" | grep -v 'NOTE' | head -20 | sed "s/^/  $target: /"
    for input in "$findings/$target"-*; do
      if [[ -e $input ]]; then echo "  reproduce: build-fuzz/fuzz/${target}_fuzzer $input"; fi
    done
  fi
done
if ((failed)); then
  echo "Fuzzing found faults; the inputs are in $findings (run the target with one to reproduce)."
  exit 1
fi
