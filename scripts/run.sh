#!/usr/bin/env bash
# Installs what is needed, builds, and starts the desktop program. On a machine without a
# display it says so and shows the main job on the command line instead: the printed page of
# the soil classification screen for the bundled English-units sample, written as a PDF, and
# the classification itself as CSV.
#   scripts/run.sh [OUTPUT_FOLDER]     (the PDF goes to OUTPUT_FOLDER, default build/output)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/strativa
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): writing the classification page of the English sample as a PDF and printing its classification instead."

cli=build/strativa-cli
if [ ! -x "$cli" ]; then
  echo "run.sh: $cli was not built" >&2
  exit 1
fi

# The English-units sample: the one named so, else the first sounding in samples/.
shopt -s nullglob nocaseglob
candidates=(samples/*english*.txt samples/*.txt samples/*.dat samples/*.prn)
shopt -u nullglob nocaseglob
if [ ${#candidates[@]} -eq 0 ]; then
  echo "run.sh: no sample sounding found in samples/" >&2
  exit 1
fi
sample=${candidates[0]}

out=${1:-build/output}
mkdir -p "$out"
pdf="$out/classification.pdf"

# The command-line tool draws the page with Qt; without a display it needs the offscreen
# platform.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Each step reports its own failure; the classification is shown even if the page failed.
status=0
if "$cli" report --screen classification --pdf "$pdf" "$sample"; then
  echo "Wrote $pdf (the printed page of the soil classification screen for $sample)."
else
  echo "run.sh: the classification page could not be written" >&2
  status=1
fi
echo
echo "Soil classification of $sample:"
"$cli" classify "$sample" || status=1
exit $status
