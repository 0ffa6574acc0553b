#!/usr/bin/env bash
# Builds the two fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs them one after the other for the given number of seconds in all
# (default 60): three fifths for data_file_fuzzer (data files through the reader, conversions,
# cleaning, classification and the raw viewer's text), two fifths for report_fuzzer (command
# lines through the option parser and the header limits; pages drawn into memory from
# arbitrary readings and header texts). Fails on any crash, hang (an input taking more than
# 5 s), leak, memory blow-up or sanitizer report; the input that caused it is left in
# build-fuzz/artifacts/.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]
#   FUZZ_TARGETS="report_fuzzer" scripts/fuzz.sh 600 -fork=4    one target only
# The inputs found stay in build-fuzz/corpus/ and build-fuzz/report-corpus/ and seed the next
# run; fuzz/corpus/ and fuzz/report-corpus/ hold the committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=${FUZZ_TARGETS:-data_file_fuzzer report_fuzzer}

dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DSTRATIVA_FUZZ=ON -DSTRATIVA_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets >/dev/null

artifacts=$dir/artifacts
scratch=$(mktemp -d "${XDG_RUNTIME_DIR:-/dev/shm}/strativa-fuzz.XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

# The time of each target: its share of the whole, by the weights below.
declare -A weight=([data_file_fuzzer]=3 [report_fuzzer]=2)
declare -A what=(
  [data_file_fuzzer]="the data file reader, conversions, cleaning and classification"
  [report_fuzzer]="the option parser, the header limits and the printed page")
declare -A corpus=([data_file_fuzzer]=corpus [report_fuzzer]=report-corpus)
total_weight=0
for target in $targets; do
  total_weight=$(( total_weight + ${weight[$target]} ))
done

failed=0
for target in $targets; do
  share=$(( seconds * ${weight[$target]} / total_weight ))
  [ "$share" -lt 1 ] && share=1
  found=$dir/${corpus[$target]}
  seeds=fuzz/${corpus[$target]}
  log=$dir/$target.log
  mkdir -p "$found"
  artifacts_before=$(ls "$artifacts" | wc -l)
  echo "Fuzzing ${what[$target]} for ${share} s ($target)"
  status=0
  # Qt's font library keeps caches it never frees; the suppressions name only libraries of
  # the system.
  TMPDIR=$scratch ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
    "$dir/fuzz/$target" "$found" "$seeds" \
    -max_total_time="$share" -timeout=5 -rss_limit_mb=2048 -max_len=80000 \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$@" >"$log" 2>&1 || status=$?

  # With -fork=N the jobs' own reports stay out of the log, but their inputs land in artifacts/.
  if [ "$(ls "$artifacts" | wc -l)" -ne "$artifacts_before" ]; then
    [ "$status" -eq 0 ] && status=1
  fi
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
    tail -n 60 "$log" >&2
    echo "fuzz.sh: $target found a fault (exit status $status); see $log and $artifacts/" >&2
    failed=1
    continue
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  echo "fuzz.sh: $target: no crash, hang, leak or sanitizer report in ${share} s; corpus $(ls "$found" | wc -l) inputs"
done
exit "$failed"
