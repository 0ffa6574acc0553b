#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus into fuzz/corpus (rerun to get the same bytes).

Each seed is an 11-byte header (title lines, file units, chart units, tip factor and sleeve
factor as little-endian floats) followed by the bytes of a data file.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")
BRO_FIXTURE = os.path.join(HERE, "..", "tests", "engine", "reading", "fixtures",
                           "bro-odd-prefixes.xml")


def header(titles, file_units, graph_units, tip=50.0, sleeve=0.5):
    return bytes([titles, file_units, graph_units]) + struct.pack("<ff", tip, sleeve)


def records(n, sep=",", eol="\r\n", step=0.05, fields=3):
    lines = []
    for i in range(1, n + 1):
        values = [f"{i * step:.2f}", f"{1 + (i * 37 % 11) / 3:.3f}", f"{(i * 13 % 7) / 50:.4f}"]
        values += ["0.0"] * (fields - 3)
        lines.append(sep.join(values))
    return eol.join(lines) + eol


def titles(n, eol="\r\n"):
    return "".join(f"Title line {i + 1}{eol}" for i in range(n))


SEEDS = {
    "english-3-titles-commas": header(3, 1, 0) + (titles(3) + records(40, step=0.164)).encode(),
    "si-to-english-tabs-5-fields": header(2, 2, 0) + (titles(2) + records(30, "\t", fields=5)).encode(),
    "si-blanks-lf": header(0, 2, 1) + records(25, "   ", "\n").encode(),
    "millivolt-default-factors": header(3, 0, 1) + (titles(3) + records(30, "\t")).encode(),
    "millivolt-english-large-factors": header(1, 0, 0, 99999.0, -9999.0) + (titles(1) + records(20)).encode(),
    "byte-order-mark-cr-only": header(1, 2, 1) + b"\xef\xbb\xbf" + (titles(1, "\r") + records(12, ",", "\r")).encode(),
    "trailing-blanks-blank-lines": header(0, 1, 1) + b"  1.0, 2.0, 0.1  \r\n\r\n \t\r\n2.0,3.0,0.2\t\r\n3.0 , 4.0 , 0.3\r\n",
    "decimal-commas": header(0, 2, 1) + b"0,05 1,25 0,04\r\n0,10 1,30 0,05\r\n",
    "not-finite-values": header(0, 2, 1) + b"0.1,nan,0.1\r\n0.2,inf,0.1\r\n0.3,1e40,0.1\r\n",
    "six-fields": header(0, 2, 1) + b"1,2,3,4,5,6\r\n2,3,4,5,6,7\r\n",
    "unsorted-negative-depths": header(0, 2, 1) + b"-1.0,2.0,0.1\r\n5.0,2.0,0.1\r\n0.5,-3,-0.2\r\n2.0,0,0\r\n",
    "many-layers": header(0, 2, 1) + b"0.001,1,0.01\r\n0.002,1,0.01\r\n3000.0,5,0.2\r\n",
    "exponents-and-signs": header(0, 1, 0) + b"+1e-1,+2.5E+1,.5e0\r\n2.,3.,-0.\r\n3e0,1e-45,1e-40\r\n",
    "empty": header(0, 2, 1),
    "titles-only": header(4, 1, 0) + titles(4).encode(),
    # Byte 0 / 16 picks the format: 1 recognised, 2 GEF-CPT, 3 AGS4, 4 table.
    "gef-voids-separators": header(16, 1, 0) + (
        "#GEFID = 1, 1, 0\r\n#PROJECTID = CPT, 4711\r\n#TESTID= S-1\r\n#STARTDATE=2021,3,9\r\n"
        "#COLUMNINFO= 1, m, length, 1\r\n#COLUMNINFO=2,MPa,qc,2\r\n#COLUMNINFO= 3, kPa, fs, 3\r\n"
        "#COLUMNINFO= 4, m, depth, 11\r\n#COLUMNVOID= 2, -9999\r\n#COLUMNSEPARATOR= ;\r\n"
        "#RECORDSEPARATOR= !\r\n#MEASUREMENTVAR= 14, 1.25, m, level\r\n#EOH=\r\n"
        "0.00;-9999;0;0.00;!\r\n0.02;1.25;15;0.019;!\r\n0.04;2.5e0;20;0.039;!\r\n").encode(),
    "gef-kn-cone-area": header(32, 2, 1) + (
        "#GEFID= 1, 0, 0\n#COLUMNINFO= 1, cm, penetration length, 1\n"
        "#COLUMNINFO= 2, kN, cone, 2\n#COLUMNINFO= 3, MPa, fs, 3\n"
        "#MEASUREMENTVAR= 1, 10, cm2, area\n#EOH=\n -2.0E+00 5.0E+00 1.2E-02\n"
        " -4.0E+00 7.5E+00 2.4E-02\n").encode(),
    "ags-two-locations": header(48, 2, 1) + (
        '"GROUP","LOCA"\r\n"HEADING","LOCA_ID","LOCA_STAR"\r\n"DATA","A","2020-06-01"\r\n'
        '"DATA","B",""\r\n\r\n"GROUP","SCPG"\r\n"HEADING","LOCA_ID","SCPG_TESN","SCPG_WAT"\r\n'
        '"DATA","B","1","2.5"\r\n\r\n"GROUP","SCPT"\r\n'
        '"HEADING","LOCA_ID","SCPG_TESN","SCPT_DPTH","SCPT_RES","SCPT_FRES"\r\n'
        '"UNIT","","","m","MN/m2","kN/m2"\r\n"DATA","A","1","0.50","1.5","20"\r\n'
        '"DATA","B","2","3.00","8.0",""\r\n"DATA","B","1","1.00","2.0","25"\r\n').encode(),
    "table-units-row": header(64, 1, 0) + (
        "Projektnummer ,5120\r\nSondierung ,DS-3\r\n\r\nNr, Tiefe, Conus, Reibung\r\n"
        " , (cm), (MPa), (kPa)\r\n1, 10, 0.51, 12.5\r\n2, 12, 0.64, 14.0\r\n").encode(),
    "table-recognised-semicolons": header(16, 2, 1) + (
        "Sonde 4\ndiepte [m];qc [MPa];fs [MPa]\n0,10;1,50;0,020\n0,12;1,75;0,025\n").encode(),
    "table-index-no-units": header(17, 2, 1) + (
        ",depth,qt,fs\r\n0,0.1,2097.1,19.2\r\n1,0.15,2585.5,38.3\r\n").encode(),
    # 5 BRO-XML.
    "bro-namespaced": header(80, 2, 1) + open(BRO_FIXTURE, "rb").read(),
    "bro-recognised": header(16, 1, 0) + open(BRO_FIXTURE, "rb").read(),
    "bro-doctype": header(80, 2, 1) + (
        '<?xml version="1.0"?>\n<!DOCTYPE d [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;">]>\n'
        '<d xmlns="http://www.broservices.nl/xsd/dscpt/1.1">&b;</d>\n').encode(),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
