#!/bin/sh
# Benchmark of a whole site: writes N generated GEF soundings (default 500) of R readings
# (default 2000) along a line, then times strativa-cli site --list and site --pdf (the drawn
# section) on them, and the desktop's Open Site on the folder to its section painted
# (site_screen_probe), with the peak memory of each run (GNU time's maximum resident set size).
# Usage: bench/site-section.sh BUILD_DIR [N [R]]
set -eu
build=$1
count=${2:-500}
readings=${3:-2000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir" "$count" "$readings" <<'PY'
import math, random, sys
folder, count, readings = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
for i in range(count):
    x, y = 155000 + 4.0 * i, 463000 + 1.5 * i + random.uniform(-2, 2)
    z = 1.0 + 0.5 * math.sin(i / 30)
    head = ["#GEFID= 1, 1, 0", "#COLUMN= 3", "#COLUMNINFO= 1, m, penetration length, 1",
            "#COLUMNINFO= 2, MPa, cone resistance, 2", "#COLUMNINFO= 3, MPa, local friction, 3",
            f"#XYID= 31000, {x:.2f}, {y:.2f}", f"#ZID= 31000, {z:.2f}", "#EOH="]
    clay = 4 + 2 * math.sin(i / 40)
    rows = []
    for k in range(readings):
        d = 0.02 * k
        qc, fs = (0.7, 0.03) if clay <= d < clay + 5 else (9 + random.uniform(-1, 1), 0.06)
        rows.append(f"{d:.2f} {qc:.3f} {fs:.4f}")
    with open(f"{folder}/s{i:04d}.gef", "w") as out:
        out.write("\n".join(head + rows) + "\n")
PY
for what in "--list" "--pdf $dir/site.pdf"; do
    /usr/bin/time -f "site $what: %e s, peak %M KiB" "$build/strativa-cli" site $what \
        --folder "$dir" >/dev/null
done
/usr/bin/time -f "desktop Open Site: %e s in all, peak %M KiB" "$build/site_screen_probe" "$dir"
