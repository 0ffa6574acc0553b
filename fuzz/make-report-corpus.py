#!/usr/bin/env python3
"""Writes the report fuzzer's seed corpus into fuzz/report-corpus (rerun to get the same bytes).

A seed with an even first byte is a command line (arguments separated by zero bytes); with an
odd first byte it is a page: a flags byte, the number of readings, seven length-prefixed texts
and the readings as little-endian floats (see ReportFuzzer.cpp).
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "report-corpus")


def command(*args):
    return b"\x00" + b"\x00".join(a.encode("utf-8", "surrogateescape") for a in args)


def texts(number="P-77", title="Quay wall", location="CPT 3", gwt="1.2 m", cone="10-9",
          date="2024-05-01", file="/data/cpt 3.txt"):
    out = b""
    for text in (number, title, location, gwt, cone, date, file):
        raw = text.encode("utf-8", "surrogateescape")
        out += bytes([len(raw)]) + raw
    return out


def page(screen, si, readings, pdf=False, even=False, **header):
    flags = screen | (4 if si else 0) | (8 if pdf else 0) | (16 if even else 0)
    body = b"".join(struct.pack("<fff", *r) for r in readings)
    return bytes([1, flags]) + struct.pack("<H", len(readings)) + texts(**header) + body


def sounding(n, step):
    return [(i * step, 1.0 + 8.0 * (i > n // 2) + 0.3 * math.sin(0.3 * i), 0.02 + 0.01 * (i % 3))
            for i in range(1, n + 1)]


SEEDS = {
    "command-report": command("report", "--screen", "uv", "--pdf", "out.pdf", "--png", "out.png",
                              "--title", "Levee 4", "--cone-no", "C10-118", "--date",
                              "2024-05-01", "--file-units", "si", "--title-lines", "0", "in.txt"),
    "command-classify": command("classify", "--file-units", "mv", "--tip-factor", "-0.5",
                                "--sleeve-factor", "1e-3", "--", "-file.txt"),
    "command-option-as-value": command("report", "--title", "--help", "in.txt"),
    "command-equals": command("readings", "--graph-units=si", "--title-lines=15", "a.txt"),
    "command-source-date": command("report", "--screen", "profile", "--pdf", "p.pdf", "f.txt",
                                   "1700000000"),
    "page-profile-english": page(0, False, sounding(120, 0.164)),
    "page-classification-si-pdf": page(1, True, sounding(200, 0.05), pdf=True),
    "page-uv-control-texts": page(2, True, sounding(80, 0.05), title="Quay\twall\r\n\x7f",
                                  cone="C\x1b[31m10", file="/data/cpt\n7\udcc2\udc85.txt"),
    # Two readings 3276.6 m apart: 32,766 layers of 0.1 m.
    "page-32766-layers": page(1, True, [(0.0, 5.0, 0.05), (3276.6, 6.0, 0.06)], even=True),
    "page-extreme-values": page(0, False, [(-3e38, 3e38, -3e38), (3e38, 1e-38, 3e38),
                                           (0.0, 0.0, 0.0)]),
    "page-4000-readings": page(2, False, sounding(4000, 0.01), even=True),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
