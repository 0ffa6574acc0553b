#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test:
#   1. the whole test suite in an AddressSanitizer + UndefinedBehaviorSanitizer build
#      (build-asan/), leaks included;
#   2. the two fuzz targets for FUZZ_SECONDS seconds in all (default 75; scripts/fuzz.sh);
#   3. the whole test suite in the normal build (build/), last, so that ctest's summary of it
#      closes the output.
# Every stage runs even when an earlier one fails; the command fails when any stage failed.
# Benchmarks are built in build/ but not run.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
failed=()

scripts/install-deps.sh || exit 1
scripts/build.sh build || exit 1

echo "== Sanitizer build (ASan + UBSan) and its tests"
# An instrumented compile of a test file takes up to 1.5 GB: no more compilers at once than
# the memory holds.
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
asan_jobs=$(( avail_kb / 1500000 ))
[ "$asan_jobs" -lt 1 ] && asan_jobs=1
[ "$asan_jobs" -gt "$jobs" ] && asan_jobs=$jobs
if cmake -S . -B build-asan -G Ninja -DSTRATIVA_SANITIZE=ON -DSTRATIVA_BENCHMARKS=OFF >/dev/null &&
   cmake --build build-asan -j"$asan_jobs"; then
  # Leaks are reported by LeakSanitizer at exit; the suppressions name only libraries of the
  # system, never the program's own code.
  if ! (cd build-asan &&
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
        LSAN_OPTIONS=suppressions=$PWD/../scripts/lsan.supp:print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --output-on-failure -j"$jobs" >ctest.log 2>&1); then
    tail -n 80 build-asan/ctest.log
    failed+=("sanitizer tests (build-asan/ctest.log)")
  else
    grep -E 'tests passed|tests failed' build-asan/ctest.log | sed 's/^/build-asan: /'
  fi
else
  failed+=("sanitizer build")
fi

echo "== Fuzzing"
scripts/fuzz.sh "${FUZZ_SECONDS:-75}" || failed+=("fuzzers (build-fuzz/*.log)")

if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED before the main suite: ${failed[*]}"
fi
echo "== Tests (build/)"
cd build
ctest --output-on-failure -j"$jobs"
status=$?
[ ${#failed[@]} -ne 0 ] && exit 1
exit $status
