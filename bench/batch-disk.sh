#!/usr/bin/env bash
# Whole-process benchmarks of strativa-cli batches that write to disk, each beside its floor:
#   bench/batch-disk.sh [BUILD] [FILES] [REGISTRY]
# BUILD (default build/) holds strativa-cli. FILES (default 300) soundings of 4000 readings are
# classified into an output folder on the scratch disk, beside the same batch into a memory
# file system (/dev/shm: the cost of the work without the disk) and beside xargs -P running one
# strativa-cli per file (with --out-dir, durable as the batch is; and with the shell's redirect,
# not durable). REGISTRY (default 10000) soundings of 500 to 2000 readings then go through
# --files-from on every processor: files per second and peak memory, beside xargs -P.
# Scratch data goes to a folder under ${TMPDIR:-/tmp} (on the disk, not in the repository),
# removed at the end. Needs hyperfine and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build}")/strativa-cli
files=${2:-300}
registry=${3:-10000}
jobs=$(nproc)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-batch-XXXXXX")
memory=$(mktemp -d /dev/shm/strativa-batch-XXXXXX)
trap 'rm -rf "$scratch" "$memory"' EXIT

echo "== machine"
echo "$jobs logical CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "$(free -g | awk '/Mem:/ {print $2}') GiB RAM; $(df -T "$scratch" | awk 'NR==2 {print $2}')" \
  "scratch disk; load average: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$scratch" "$files" "$registry" <<'PY'
import math, os, random, sys
root, files, registry = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def sounding(path, count, k):
    with open(path, "w") as f:
        for i in range(count):
            band = 1 + 0.8 * math.sin(i / 25 + k)
            qc = 5 * band * (0.5 + random.random())
            fs = qc * (0.005 + 0.04 * random.random() / band)
            f.write(f"{0.02 * (i + 1):.3f},{qc:.4f},{fs:.5f}\n")
random.seed(4)
os.makedirs(f"{root}/in"); os.makedirs(f"{root}/registry")
with open(f"{root}/in.list", "w") as names:
    for k in range(files):
        sounding(f"{root}/in/s{k:05d}.txt", 4000, k)
        names.write(f"{root}/in/s{k:05d}.txt\n")
with open(f"{root}/registry.list", "w") as names:
    for k in range(registry):
        sounding(f"{root}/registry/r{k:06d}.txt", random.randint(500, 2000), k)
        names.write(f"{root}/registry/r{k:06d}.txt\n")
PY
mkdir -p "$scratch/out" "$scratch/xargs" "$scratch/redirect" "$scratch/registry-out" \
  "$scratch/registry-xargs"
options="classify --file-units si --title-lines 0"

echo
echo "== $files files of 4000 readings to an output folder, beside their floors"
hyperfine --warmup 2 --runs 15 \
  -n "batch --out-dir, disk" "$cli $options --out-dir $scratch/out --files-from $scratch/in.list" \
  -n "batch --out-dir, memory file system" \
  "$cli $options --out-dir $memory --files-from $scratch/in.list" \
  -n "xargs -P $jobs of single runs, --out-dir (durable)" \
  "xargs -P $jobs -I{} $cli $options --out-dir $scratch/xargs {} < $scratch/in.list" \
  -n "xargs -P $jobs of single runs, shell redirect (not durable)" \
  "xargs -P $jobs -I{} sh -c '$cli $options {} > $scratch/redirect/\$(basename {}).csv' < $scratch/in.list"
rm -f "$memory"/*

echo
echo "== $registry soundings of 500-2000 readings through --files-from on $jobs processors"
/usr/bin/time -f "batch: %e s wall, %M KiB peak" \
  "$cli" $options --out-dir "$scratch/registry-out" --files-from "$scratch/registry.list"
/usr/bin/time -f "xargs -P $jobs of single runs: %e s wall" \
  xargs -P "$jobs" -n 1 "$cli" $options --out-dir "$scratch/registry-xargs" \
  < "$scratch/registry.list"
echo "(files per second = $registry / wall; 400,000 files scale linearly: the batch keeps at most"
echo " 4 results per worker and one chunk of 1000 staged files in memory)"
