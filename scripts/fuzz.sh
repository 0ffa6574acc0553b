#!/usr/bin/env bash
# Builds the data-file fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs it for the given number of seconds (default 60). Fails on any
# crash, hang (an input taking more than 5 s), leak, memory blow-up or sanitizer report; the
# input that caused it is left in build-fuzz/artifacts/.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]
# The inputs found stay in build-fuzz/corpus/ and seed the next run; fuzz/corpus/ holds the
# committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DSTRATIVA_FUZZ=ON -DSTRATIVA_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target data_file_fuzzer >/dev/null

corpus=$dir/corpus
artifacts=$dir/artifacts
scratch=$(mktemp -d "${XDG_RUNTIME_DIR:-/dev/shm}/strativa-fuzz.XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$corpus" "$artifacts"
log=$dir/fuzz.log

artifacts_before=$(ls "$artifacts" | wc -l)

echo "Fuzzing the data file reader, conversions, cleaning and classification for ${seconds} s"
status=0
TMPDIR=$scratch ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$dir/fuzz/data_file_fuzzer" "$corpus" fuzz/corpus \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=80000 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" >"$log" 2>&1 || status=$?

# With -fork=N the jobs' own reports stay out of the log, but their inputs land in artifacts/.
if [ "$(ls "$artifacts" | wc -l)" -ne "$artifacts_before" ]; then
  [ "$status" -eq 0 ] && status=1
fi
if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
  tail -n 60 "$log" >&2
  echo "fuzz.sh: the fuzzer found a fault (exit status $status); see $log and $artifacts/" >&2
  exit 1
fi
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
echo "fuzz.sh: no crash, hang, leak or sanitizer report in ${seconds} s; corpus $(ls "$corpus" | wc -l) inputs"
