#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# and runs it through CTest. Any sanitizer report ends its test with a failure, and so the run.
# KALVANO_JOBS sets how many cores it uses (all by default).
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${KALVANO_JOBS:-$(nproc)}
flags="-O1 -g -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVANO_BUILD_BENCH=OFF -DKALVANO_WERROR="${KALVANO_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j "$cores"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
start=$SECONDS
ctest --test-dir build-asan --output-on-failure -j "$cores"
echo "Sanitizer suite: passed in $((SECONDS - start)) s"
