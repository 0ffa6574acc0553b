#!/usr/bin/env bash
# classify --method robertson as a whole process beside sbt_baseline, the plain C program that
# reads the same file and writes as many values a row:
#   bench/sbt-bench.sh [BUILD] [RUNS]
# BUILD (default build/) holds strativa-cli and sbt_baseline; RUNS (default 50) is perf stat's
# repeat count. The file: 10 title lines, 4000 SI records of depth, qc, fs and u2 (u2 read from
# column 4, in MPa as qc), CR LF, down to 300 m; the water table at 1.5 m. Scratch data goes to
# a folder under ${TMPDIR:-/tmp}, removed at the end. Needs perf stat.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-50}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-sbt-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

echo "$(nproc) logical CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs);" \
  "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

file=$scratch/cptu4000.txt
python3 - "$file" <<'PY'
import math, random, sys
random.seed(20)
with open(sys.argv[1], "w", newline="") as f:
    for i in range(10):
        f.write(f"Title line {i + 1}\r\n")
    for i in range(4000):
        band = 1 + 0.8 * math.sin(i / 25)
        qc = 5 * band * (0.5 + random.random())
        fs = qc * (0.005 + 0.04 * random.random() / band)
        u2 = 0.01 * i * 0.075 * (0.5 + random.random()) / band
        f.write(f"{0.075 * (i + 1):.3f},{qc:.4f},{fs:.5f},{u2:.4f}\r\n")
PY
echo "file: $(wc -c <"$file") bytes"

baseline=("$build/sbt_baseline" "$file" 1.5)
cli=("$build/strativa-cli" classify --method robertson --file-units si --u2-column 4
     --water-depth 1.5 "$file")
# Both write one row per reading with the same fields; the tool leaves undefined ones empty.
echo "rows: baseline $("${baseline[@]}" | wc -l), strativa-cli $("${cli[@]}" 2>/dev/null | wc -l)"
for command in "${baseline[*]}" "${cli[*]}"; do
  echo "perf stat -r $runs $command"
  # shellcheck disable=SC2086
  perf stat -r "$runs" $command 2>&1 >/dev/null | grep -E "task-clock|elapsed"
done
