#!/usr/bin/env bash
# Renders the PNG icons at the usual sizes from the SVG (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are committed, so building needs no renderer; run this after a
# change to the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.strativa.Strativa.svg -o "${size}x${size}/org.strativa.Strativa.png"
done
