// SPDX-License-Identifier: GPL-3.0-or-later
/* The floor `classify` is measured against: a whole process that does the least a run must do
 * with the same file. One read of the file; the title lines skipped; every number of every
 * record parsed in one fused scan (digits, point and exponent straight into a float, no
 * separate split); the readings binned into layers of one thickness; and as many values
 * written per layer as `classify` writes (the layer number and nine values: mean depth, qc,
 * fs, their ratio and five more from them), each as text with six decimals from integer
 * arithmetic.
 *   parse_floor FILE [TITLE_LINES [LAYER]]   (default 10 title lines, layers of 0.1) */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                     1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

/* One number at p, up to end: sign, digits, point, digits, exponent. Returns its end. */
static const char* parseNumber(const char* p, const char* end, float* value) {
    int negative = 0;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p++ == '-';
    }
    unsigned long digits = 0;
    int power = 0;
    while (p < end && (unsigned)(*p - '0') < 10) {
        digits = digits * 10 + (unsigned)(*p++ - '0');
    }
    if (p < end && *p == '.') {
        for (++p; p < end && (unsigned)(*p - '0') < 10; ++p) {
            digits = digits * 10 + (unsigned)(*p - '0');
            --power;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        int sign = 1, exponent = 0;
        ++p;
        if (p < end && (*p == '-' || *p == '+')) {
            sign = *p++ == '-' ? -1 : 1;
        }
        while (p < end && (unsigned)(*p - '0') < 10) {
            exponent = exponent * 10 + (*p++ - '0');
        }
        power += sign * exponent;
    }
    float v = (float)digits;
    if (power >= 0) {
        v *= kPowersOfTen[power > 10 ? 10 : power];
    } else {
        v /= kPowersOfTen[-power > 10 ? 10 : -power];
    }
    *value = negative ? -v : v;
    return p;
}

/* Six decimals from integer arithmetic. */
static char* writeValue(char* out, float value) {
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    unsigned long scaled = (unsigned long)((double)value * 1e6 + 0.5);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = (char)('0' + scaled % 10);
        scaled /= 10;
    } while (scaled != 0 || n < 7);
    while (n > 6) {
        *out++ = digits[--n];
    }
    *out++ = '.';
    while (n > 0) {
        *out++ = digits[--n];
    }
    return out;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("usage: parse_floor FILE [TITLE_LINES [LAYER]]\n", stderr);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        perror(argv[1]);
        return 1;
    }
    char* text = malloc((size_t)info.st_size + 1);
    const ssize_t size = read(fd, text, (size_t)info.st_size + 1);
    close(fd);
    if (size < 0) {
        perror(argv[1]);
        return 1;
    }
    const char* p = text;
    const char* const end = text + size;
    for (int title = argc > 2 ? atoi(argv[2]) : 10; title > 0 && p < end; ++p) {
        title -= *p == '\n';
    }
    const float layer = argc > 3 ? (float)atof(argv[3]) : 0.1f;

    enum { kMaxLayers = 100000 };
    static float sums[kMaxLayers][3];
    static int counts[kMaxLayers];
    int layers = 0;
    while (p < end) {
        float record[3];
        int fields = 0;
        while (p < end && *p != '\n') {
            if (*p == ',' || *p == ' ' || *p == '\t' || *p == '\r') {
                ++p;
            } else if (fields < 3) {
                p = parseNumber(p, end, &record[fields++]);
            } else {
                ++p;
            }
        }
        ++p;
        if (fields == 3) {
            int k = (int)(record[0] / layer);
            k = k < 0 ? 0 : k >= kMaxLayers ? kMaxLayers - 1 : k;
            sums[k][0] += record[0];
            sums[k][1] += record[1];
            sums[k][2] += record[2];
            ++counts[k];
            layers = k + 1 > layers ? k + 1 : layers;
        }
    }

    char* output = malloc((size_t)layers * 160 + 64);
    char* out = output;
    out += sprintf(out, "layer,depth,qc,fs,ratio,a,b,c,d,e\n");
    for (int k = 0; k < layers; ++k) {
        const float n = counts[k] > 0 ? (float)counts[k] : 1.0f;
        const float depth = sums[k][0] / n, qc = sums[k][1] / n, fs = sums[k][2] / n;
        const float ratio = qc > 0 ? 100.0f * fs / qc : 0.0f;
        const float values[9] = {depth, qc, fs, ratio, qc - fs, qc + fs, ratio / 2, 2 * qc, 2 * fs};
        out += sprintf(out, "%d", k + 1);
        for (int i = 0; i < 9; ++i) {
            *out++ = ',';
            out = writeValue(out, values[i]);
        }
        *out++ = '\n';
    }
    fwrite(output, 1, (size_t)(out - output), stdout);
    return 0;
}
