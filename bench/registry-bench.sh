#!/usr/bin/env bash
# A registry in one run, whole processes: COUNT generated soundings of 500 to 2000 readings on
# the disk, classified through --files-from on every processor into an output folder, beside
# xargs -P running one strativa-cli per file into another folder (both durable), and beside the
# same batch into a memory file system (/dev/shm: the work without the disk's flushes):
#   bench/registry-bench.sh [BUILD] [COUNT]
# BUILD (default build/) holds strativa-cli; COUNT defaults to 100000. Prints the machine, the
# commands, the wall time, files per second and the peak memory of each, checks that both
# folders hold the same tables, and removes its scratch folder (under ${TMPDIR:-/tmp}, which
# must be on a disk, not in memory) at the end. Needs GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build}")/strativa-cli
count=${2:-100000}
jobs=$(nproc)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-registry-XXXXXX")
memory=$(mktemp -d /dev/shm/strativa-registry-XXXXXX)
trap 'rm -rf "$scratch" "$memory"' EXIT

echo "== machine"
echo "$jobs logical CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "$(free -g | awk '/Mem:/ {print $2}') GiB RAM; $(df -T "$scratch" | awk 'NR==2 {print $2}')" \
  "scratch disk; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# One sounding per file, 500 to 2000 readings of depth, qc, fs; each file from its own seed,
# written by every processor at once.
python3 - "$scratch" "$count" "$jobs" <<'PY'
import math, os, random, sys
from multiprocessing import Pool
root, count, jobs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(f"{root}/in")
def sounding(k):
    rng = random.Random(k)
    rows = []
    for i in range(rng.randint(500, 2000)):
        band = 1 + 0.8 * math.sin(i / 25 + k)
        qc = 5 * band * (0.5 + rng.random())
        fs = qc * (0.005 + 0.04 * rng.random() / band)
        rows.append(f"{0.02 * (i + 1):.3f},{qc:.4f},{fs:.5f}\n")
    with open(f"{root}/in/r{k:06d}.txt", "w") as f:
        f.write("".join(rows))
with Pool(jobs) as pool:
    pool.map(sounding, range(count), chunksize=500)
with open(f"{root}/in.list", "w") as names:
    names.writelines(f"{root}/in/r{k:06d}.txt\n" for k in range(count))
PY
echo "$count files, $(du -sh "$scratch/in" | cut -f1)"
mkdir "$scratch/batch" "$scratch/xargs"
options="classify --file-units si --title-lines 0"
sync

echo
echo "== one run: $cli $options --out-dir OUT --files-from LIST"
/usr/bin/time -f "%e s wall, %U s user, %S s system, %M KiB peak" \
  "$cli" $options --out-dir "$scratch/batch" --files-from "$scratch/in.list"
echo
echo "== the same into a memory file system: --out-dir /dev/shm/..."
/usr/bin/time -f "%e s wall, %U s user, %S s system, %M KiB peak" \
  "$cli" $options --out-dir "$memory" --files-from "$scratch/in.list"
rm -rf "$memory"
echo
echo "== xargs -P $jobs -n 1 $cli $options --out-dir OUT < LIST"
/usr/bin/time -f "%e s wall, %U s user, %S s system, %M KiB peak (largest single run)" \
  xargs -P "$jobs" -n 1 "$cli" $options --out-dir "$scratch/xargs" < "$scratch/in.list"
diff -rq "$scratch/batch" "$scratch/xargs" && echo "both folders hold the same $count tables"
