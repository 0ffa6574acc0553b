#!/usr/bin/env bash
# Whole-process benchmarks of strativa-cli, each beside its baseline in one run:
#   bench/cli-bench.sh [BUILD] [OLD_BUILD]
# BUILD (default build/) holds strativa-cli, strativa-report, strtof_baseline and parse_floor.
# OLD_BUILD, when given, holds the strativa-report (or strativa-cli) of an earlier version to
# compare the printed page with. Scratch data goes to a folder under ${TMPDIR:-/tmp}, removed at the end.
# Needs hyperfine; uses perf stat where the kernel allows it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
old=${2:+$(realpath "$2")}
cli=$build/strativa-cli
floor=$build/strtof_baseline
parse_floor=$build/parse_floor
scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=1700000000

echo "== machine"
echo "$(nproc) logical CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "$(free -g | awk '/Mem:/ {print $2}') GiB RAM; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# Two SI soundings of 4000 readings with 10 title lines, CR LF, as the tool's users have them:
# 80 m deep (800 layers of 0.1 m) and 300 m deep (3000 layers).
python3 - "$scratch" <<'PY'
import math, random, sys
for name, step in (("si4000.txt", 0.02), ("si4000-3000-layers.txt", 0.075)):
    random.seed(4)
    with open(f"{sys.argv[1]}/{name}", "w", newline="") as f:
        for i in range(10):
            f.write(f"Title line {i + 1}\r\n")
        for i in range(4000):
            band = 1 + 0.8 * math.sin(i / 25)
            qc = 5 * band * (0.5 + random.random())
            fs = qc * (0.005 + 0.04 * random.random() / band)
            f.write(f"{step * (i + 1):.3f},{qc:.4f},{fs:.5f}\r\n")
PY
small=$scratch/si4000.txt
deep=$scratch/si4000-3000-layers.txt

echo
echo "== start-up: shared objects and relocations of strativa-cli"
ldd "$cli"
LD_DEBUG=statistics "$cli" classify --file-units si "$small" 2>&1 >/dev/null | grep -E "relocations|objects" || true

echo
echo "== classify beside the strtof floor (whole processes)"
hyperfine -N --warmup 30 --runs 300 --export-markdown "$scratch/classify.md" \
  -n "single-pass floor, 4000 readings" "$parse_floor $small" \
  -n "strtof floor, 4000 readings" "$floor $small" \
  -n "classify, 4000 readings (800 layers)" "$cli classify --file-units si $small" \
  -n "strtof floor, 300 m" "$floor $deep" \
  -n "classify, 4000 readings (3000 layers)" "$cli classify --file-units si $deep"
cat "$scratch/classify.md"
if perf stat -r 2 true >/dev/null 2>&1; then
  for command in "$floor $small" "$cli classify --file-units si $small" \
                 "$floor $deep" "$cli classify --file-units si $deep"; do
    echo "perf stat -r 40 $command"
    perf stat -r 40 $command 2>&1 >/dev/null | grep -E "task-clock|elapsed"
  done
fi

echo
echo "== report --screen classification --pdf"
reports=(-n "this build" "$build/strativa-report --screen classification --file-units si --pdf $scratch/new.pdf $small")
if [ -n "$old" ]; then
  oldreport=$old/strativa-report
  [ -x "$oldreport" ] || oldreport="$old/strativa-cli report"
  reports+=(-n "earlier build" "$oldreport --screen classification --file-units si --pdf $scratch/old.pdf $small")
fi
hyperfine -N --warmup 3 --runs 30 --export-markdown "$scratch/report.md" "${reports[@]}"
cat "$scratch/report.md"

echo
echo "== batch: 2000 copies of the 4000-reading file"
# On a RAM file system (/dev/shm) the runs measure the work; on the disk every table waits for
# its fsync, in the one run and in each single run alike.
batch() {  # FOLDER
  local base=$1
  mkdir -p "$base/in" "$base/one-run" "$base/single-runs"
  for i in $(seq -w 1 2000); do cp "$small" "$base/in/cpt$i.txt"; done
  for cpus in "0,1" "0-$(($(nproc) - 1))"; do
    local n
    n=$(taskset -c "$cpus" nproc)
    hyperfine -N --warmup 1 --runs 5 --export-markdown "$base/batch-$n.md" \
      -n "one run, $n cores" \
      "taskset -c $cpus $cli classify --file-units si --out-dir $base/one-run $(echo "$base"/in/*.txt)" \
      -n "xargs -P $n of single runs" \
      "taskset -c $cpus sh -c 'ls $base/in/*.txt | xargs -P $n -n 1 $cli classify --file-units si --out-dir $base/single-runs'"
    cat "$base/batch-$n.md"
  done
  diff -r "$base/one-run" "$base/single-runs" && echo "outputs identical: $(ls "$base/one-run" | wc -l) files"
}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/strativa-bench-XXXXXX)
  trap 'rm -rf "$scratch" "$shm"' EXIT
  echo "-- in $shm (RAM)"
  batch "$shm"
  rm -rf "$shm"
fi
echo "-- in $scratch (disk)"
batch "$scratch"

echo
echo "== peak resident set (KiB, /usr/bin/time)"
peak() { /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1; }
echo "strtof floor, one file:              $(peak "$floor" "$small")"
echo "classify, one file:                  $(peak "$cli" classify --file-units si "$small")"
echo "classify, 3000 layers:               $(peak "$cli" classify --file-units si "$deep")"
inputs=("$scratch"/in/*.txt)
for count in 20 200 2000; do
  echo "classify --out-dir, $count files:     $(peak "$cli" classify --file-units si --out-dir "$scratch/one-run" "${inputs[@]:0:$count}")"
done
echo "classify, 200 files to one table:    $(peak "$cli" classify --file-units si "${inputs[@]:0:200}")"
