#!/usr/bin/env bash
# Peak memory of the page batch: the report program (strativa-report, what `strativa-cli report
# --screen all --out-dir` runs on each processor's share of the files) over one file and over
# N files, each run a process of its own; peak resident set by GNU time.
#   bench/report-memory.sh [BUILD] [N]
# BUILD (default build/) holds strativa-report; N (default 2000) copies of samples/si-sounding.txt
# are written to a folder under ${TMPDIR:-/tmp}, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
count=${2:-2000}
report=$build/strativa-report
scratch=$(mktemp -d "${TMPDIR:-/tmp}/strativa-memory-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=1700000000
mkdir -p "$scratch/in" "$scratch/out"
for i in $(seq 1 "$count"); do
  cp samples/si-sounding.txt "$scratch/in/s$i.txt"
done

# Peak resident set (KiB) and wall time of the report program over the first `n` files.
peak() {
  local n=$1
  rm -f "$scratch/out"/*
  local files=()
  for i in $(seq 1 "$n"); do files+=("$scratch/in/s$i.txt"); done
  /usr/bin/time -f "%M %e" -o "$scratch/time" \
    "$report" --screen all --file-units si --out-dir "$scratch/out" "${files[@]}" >/dev/null
  local written
  written=$(find "$scratch/out" -name '*.pdf' | wc -l)
  [ "$written" -eq "$n" ] || { echo "only $written of $n pages written" >&2; exit 1; }
  cat "$scratch/time"
}

read -r one oneTime < <(peak 1)
echo "1 file:      peak $((one / 1024)) MiB ($one KiB), ${oneTime} s"
for n in 250 "$count"; do
  [ "$n" -le "$count" ] || continue
  read -r many manyTime < <(peak "$n")
  echo "$n files: peak $((many / 1024)) MiB ($many KiB), ${manyTime} s," \
    "$(awk -v a="$many" -v b="$one" 'BEGIN { printf "%.2f", a / b }') times one file"
done
