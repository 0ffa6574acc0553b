#!/usr/bin/env python3
"""Writes the three example soundings of this folder (fixed seed, so reruns give the same
bytes). The soil profile is invented: clay over silt over sand, a second clay and a dense
sand at depth, with a gradual change at each boundary and random scatter on every reading."""
import math
import random

# (top of layer in m, qc range in MPa, friction ratio range in %)
PROFILE = [
    (0.0, (0.6, 1.4), (3.5, 5.5)),   # soft to firm clay
    (3.2, (2.0, 4.5), (2.0, 3.0)),   # clayey silt
    (5.1, (8.0, 18.0), (0.5, 1.0)),  # medium dense sand
    (8.4, (0.8, 1.5), (3.0, 6.0)),   # stiff clay
    (10.6, (2.5, 5.0), (2.0, 2.8)),  # sandy silt
    (11.9, (12.0, 25.0), (0.5, 0.9)),  # dense sand
]


def layer_at(depth):
    index = 0
    for k, layer in enumerate(PROFILE):
        if depth >= layer[0]:
            index = k
    return index


def reading(rng, depth):
    """qc and fs in MPa at a depth in m."""
    k = layer_at(depth)
    top, (qlo, qhi), (rlo, rhi) = PROFILE[k]
    bottom = PROFILE[k + 1][0] if k + 1 < len(PROFILE) else 99.0
    # Slow trend inside the layer plus scatter.
    phase = (depth - top) / max(bottom - top, 0.5)
    qc = qlo + (qhi - qlo) * (0.5 + 0.35 * math.sin(6.0 * phase + k) + 0.15 * rng.uniform(-1, 1))
    rf = rlo + (rhi - rlo) * rng.uniform(0.1, 0.9)
    # Within 0.25 m of the next layer the cone already feels it.
    if k + 1 < len(PROFILE) and bottom - depth < 0.25:
        _, (nqlo, nqhi), (nrlo, nrhi) = PROFILE[k + 1]
        w = 1.0 - (bottom - depth) / 0.25
        qc = (1 - w) * qc + w * 0.5 * (nqlo + nqhi)
        rf = (1 - w) * rf + w * 0.5 * (nrlo + nrhi)
    qc = max(qc * rng.uniform(0.95, 1.05), 0.05)
    return qc, qc * rf / 100.0


def write(name, title_lines, rows):
    with open(name, "wb") as out:
        for line in title_lines + rows:
            out.write((line + "\r\n").encode("ascii"))


def main():
    rng = random.Random(20240517)

    # English: ft and ton/ft², readings every 0.164 ft (5 cm) from 0.164 ft to about 49 ft.
    rows = []
    for i in range(1, 301):
        depth_m = 0.05 * i
        qc, fs = reading(rng, depth_m)
        rows.append("%.3f,%.2f,%.3f" % (depth_m * 3.28084, qc * 10.44277, fs * 10.44277))
    write("english-10-title-lines.txt", [
        "Strativa example sounding (invented data for trying the program)",
        "Site: Example Levee Reach 4, station 12+50",
        "Sounding: CPT-E1    Cone: 10 cm2 electric cone    Date: 2024-05-17",
        "Ground water table: 6.5 ft below ground surface",
        "Units: English - depth in ft; qc and fs in ton/ft2",
        "Columns: depth, cone tip resistance qc, sleeve friction fs",
        "Separator: comma    Records: 300    Depth step: 0.164 ft",
        "Soils: clay, silt, sand, stiff clay, sandy silt, dense sand",
        "Load with 10 title lines and English file units",
        "depth_ft,qc_tsf,fs_tsf",
    ], rows)

    # SI: m and MPa, readings every 0.05 m from 0.05 m to 16 m.
    rows = []
    for i in range(1, 321):
        depth = 0.05 * i
        qc, fs = reading(rng, depth)
        rows.append("%.2f,%.3f,%.4f" % (depth, qc, fs))
    write("si-sounding.txt", [
        "Strativa example sounding CPT-S2 (invented data), SI units: depth m, qc MPa, fs MPa",
        "Columns: depth, qc, fs (comma separated), 320 records every 0.05 m",
        "Load with 3 title lines and SI file units",
    ], rows)

    # Millivolts: depth in m, tip and sleeve in mV for factors 50 and 0.5 MPa per mV.
    rows = []
    for i in range(1, 281):
        depth = 0.05 * i
        qc, fs = reading(rng, depth)
        rows.append("%.2f\t%.5f\t%.5f" % (depth, qc / 50.0, fs / 0.5))
    write("millivolt-sounding.txt", [
        "Strativa example sounding CPT-M3 (invented data), raw cone output",
        "Units: depth m; tip and sleeve in mV. Cone factors: tip 50 MPa/mV, sleeve 0.5 MPa/mV",
        "Columns: depth, tip, sleeve (tab separated), 280 records every 0.05 m. 3 title lines",
    ], rows)


if __name__ == "__main__":
    main()
