// SPDX-License-Identifier: GPL-3.0-or-later
/* The floor the soil behaviour type table is measured against: a whole process that reads the
 * same bytes as strativa-cli, skips the title lines, converts every number with strtof, works
 * out the same chain in the plainest way (SI file, a = 0.8, qc fs u2 in MPa) and writes the same
 * number of values a row with printf's "%.9g".
 *   sbt_baseline FILE WATER_DEPTH [TITLE_LINES]   (default 10 title lines) */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#define CAPACITY 4000

static double clampd(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

static double indexOf(double q, double f) {
    const double a = 3.47 - log10(q), b = log10(f) + 1.22;
    return sqrt(a * a + b * b);
}

static int zoneOf(double i) {
    return i < 1.31 ? 7 : i < 2.05 ? 6 : i < 2.60 ? 5 : i < 2.95 ? 4 : i < 3.60 ? 3 : 2;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs("usage: sbt_baseline FILE WATER_DEPTH [TITLE_LINES]\n", stderr);
        return 2;
    }
    FILE* file = fopen(argv[1], "rb");
    if (file == NULL) {
        perror(argv[1]);
        return 1;
    }
    static char text[1 << 22];
    const size_t size = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[size] = '\0';
    const double zw = atof(argv[2]);
    int titleLines = argc > 3 ? atoi(argv[3]) : 10;
    char* p = text;
    while (titleLines > 0 && *p != '\0') {
        if (*p++ == '\n') {
            --titleLines;
        }
    }
    static float values[CAPACITY * 4];
    int count = 0;
    while (*p != '\0' && count < CAPACITY * 4) {
        char* end = p;
        const float value = strtof(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        values[count++] = value;
        p = end;
    }
    const int readings = count / 4;
    double sigma = 0, previous = 0, gamma = 18;
    printf("index,depth,qc,fs,u2,qt,Rf,gamma,sigma_v0,u0,sigma_v0_eff,Qt,Bq,Fr,n,Qtn,Ic,zone,"
           "Isbt,sbt_zone\n");
    for (int i = 0; i < readings; ++i) {
        const double z = values[4 * i], qc = values[4 * i + 1], fs = values[4 * i + 2] * 1000;
        const double u2 = values[4 * i + 3];
        const double qtm = qc + u2 * 0.2, qt = qtm * 1000, rf = 100 * fs / qt;
        gamma = clampd(9.81 * (0.27 * log10(rf) + 0.36 * log10(qt / 100) + 1.236), 10.5, 22);
        sigma += gamma * (z - previous);
        previous = z;
        const double u0 = 9.81 * (z > zw ? z - zw : 0), eff = sigma - u0, net = qt - sigma;
        const double fr = 100 * fs / net;
        double n = 1, qtn = 0, ic = 0;
        for (int k = 0; k < 200; ++k) {
            qtn = net / 100 * pow(100 / eff, n);
            ic = indexOf(qtn, fr);
            const double next = clampd(0.381 * ic + 0.05 * eff / 100 - 0.15, 0, 1);
            const int done = fabs(next - n) < 1e-6;
            n = next;
            if (done) {
                break;
            }
        }
        const double isbt = indexOf(qt / 100, rf);
        printf("%d,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,"
               "%.9g,%d,%.9g,%d\n",
               i + 1, z, qc, fs / 1000, u2, qtm, rf, gamma, sigma, u0, eff, net / eff,
               (u2 * 1000 - u0) / net, fr, n, qtn, ic, zoneOf(ic), isbt, zoneOf(isbt));
    }
    return 0;
}
