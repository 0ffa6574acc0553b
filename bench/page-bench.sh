#!/usr/bin/env bash
# Whole-process benchmarks of the printed page, each beside its floor in one run:
#   bench/page-bench.sh [BUILD] [OLD_BUILD]
# BUILD (default build/) holds strativa-cli, strativa-report and one_line_pdf (the floor: Qt
# writing a PDF of one line on the report's page). OLD_BUILD, when given, holds the strativa-cli
# of an earlier version, run beside this one. Measured:
# - report --screen classification of 4000 readings beside the floor: hyperfine, then the
#   instruction counts of both (valgrind --tool=callgrind, the same whatever else the machine
#   is doing) with the share of zlib, font embedding and font lookup;
# - a report batch of 300 soundings of 300 readings into an output folder on the scratch disk,
#   beside the same batch into a memory file system (/dev/shm: no disk) and beside xargs -P of
#   single runs writing the same pages.
# Pages go to /dev/shm unless the disk is measured. Scratch data goes to a folder under
# ${TMPDIR:-/tmp}, removed at the end. Needs hyperfine and valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
old=${2:+$(realpath "$2")}
cli=$build/strativa-cli
floor=$build/one_line_pdf
jobs=$(nproc)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-page-XXXXXX")
memory=$(mktemp -d /dev/shm/strativa-page-XXXXXX)
trap 'rm -rf "$scratch" "$memory"' EXIT
export QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=1700000000
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch/runtime}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

echo "== machine"
echo "$jobs logical CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "$(free -g | awk '/Mem:/ {print $2}') GiB RAM; $(df -T "$scratch" | awk 'NR==2 {print $2}')" \
  "scratch disk; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# The SI sounding of 4000 readings the other benchmarks use (10 title lines, CR LF, 80 m), and
# 300 soundings of 300 readings for the batch.
python3 - "$scratch" <<'PY'
import math, os, random, sys
root = sys.argv[1]
def sounding(path, count, k, step=0.02, titles=0, end="\n"):
    with open(path, "w", newline="") as f:
        for i in range(titles):
            f.write(f"Title line {i + 1}{end}")
        for i in range(count):
            band = 1 + 0.8 * math.sin(i / 25 + k)
            qc = 5 * band * (0.5 + random.random())
            fs = qc * (0.005 + 0.04 * random.random() / band)
            f.write(f"{step * (i + 1):.3f},{qc:.4f},{fs:.5f}{end}")
random.seed(4)
sounding(f"{root}/si4000.txt", 4000, 0, titles=10, end="\r\n")
os.makedirs(f"{root}/in")
with open(f"{root}/in.list", "w") as names:
    for k in range(300):
        sounding(f"{root}/in/s{k:05d}.txt", 300, k)
        names.write(f"{root}/in/s{k:05d}.txt\n")
PY
page="--file-units si --screen classification"

echo
echo "== report --screen classification, 4000 readings, beside the one-line PDF (whole processes)"
commands=(-n "one_line_pdf (floor)" "$floor $memory/floor.pdf"
  -n "report --screen classification" "$cli report $page --pdf $memory/page.pdf $scratch/si4000.txt")
if [[ -n $old ]]; then
  commands+=(-n "the same, OLD_BUILD" "$old/strativa-cli report $page --pdf $memory/old.pdf $scratch/si4000.txt")
fi
hyperfine -N --warmup 5 --runs 40 "${commands[@]}"

echo
echo "== instructions (valgrind --tool=callgrind)"
count() {
  local out=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" 2>&1 | grep -o 'Collected : [0-9]*'
  callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
    grep -E ' (\?\?\?:deflate|\?\?\?:QPdfEnginePrivate::embedFont\(QFontSubset\*\)|\?\?\?:QFontDatabasePrivate::findFont\(QFontDef const&, int, bool\)|[^ ]*ChartControl.cpp:strativa::ChartControl::drawInto\(QPainter&, QRect const&\) const) \[' |
    sed -E 's/ \[.*//; s/\?\?\?://; s/[^ ]*ChartControl.cpp:strativa:://'
}
echo "-- one_line_pdf"
count "$scratch/floor.cg" "$floor" "$memory/floor.pdf"
echo "-- strativa-report --screen classification"
count "$scratch/page.cg" "$build/strativa-report" $page --pdf "$memory/page.pdf" "$scratch/si4000.txt"
if [[ -n $old && -x $old/strativa-report ]]; then
  echo "-- OLD_BUILD strativa-report --screen classification"
  count "$scratch/old.cg" "$old/strativa-report" $page --pdf "$memory/old.pdf" "$scratch/si4000.txt"
fi

echo
echo "== report batch: 300 soundings of 300 readings, --screen uv, into an output folder"
batch="report --file-units si --title-lines 0 --screen uv"
mkdir -p "$scratch/out" "$scratch/old" "$scratch/xargs" "$memory/out"
commands=(-n "batch --out-dir, disk" "$cli $batch --out-dir $scratch/out --files-from $scratch/in.list"
  -n "batch --out-dir, memory file system (no disk)" \
  "$cli $batch --out-dir $memory/out --files-from $scratch/in.list"
  -n "xargs -P $jobs of single runs, --out-dir (durable)" \
  "xargs -a $scratch/in.list -P $jobs -n 1 $cli $batch --out-dir $scratch/xargs")
if [[ -n $old ]]; then
  commands+=(-n "batch --out-dir, disk, OLD_BUILD" \
    "$old/strativa-cli $batch --out-dir $scratch/old --files-from $scratch/in.list")
fi
hyperfine --warmup 1 --runs 10 "${commands[@]}"
