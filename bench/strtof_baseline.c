// SPDX-License-Identifier: GPL-3.0-or-later
/* The floor a command-line run is measured against: a whole process that reads the same
 * bytes as strativa-cli, skips the title lines and converts every number with strtof, and
 * prints the count and the sum so that no conversion can be left out.
 *   strtof_baseline FILE [TITLE_LINES]   (default 10 title lines) */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("usage: strtof_baseline FILE [TITLE_LINES]\n", stderr);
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

    int titleLines = argc > 2 ? atoi(argv[2]) : 10;
    char* p = text;
    while (titleLines > 0 && *p != '\0') {
        if (*p++ == '\n') {
            --titleLines;
        }
    }
    long count = 0;
    double sum = 0;
    while (*p != '\0') {
        char* end = p;
        const float value = strtof(p, &end);
        if (end == p) {
            ++p; /* a separator or a line end */
            continue;
        }
        sum += value;
        ++count;
        p = end;
    }
    printf("%ld numbers, sum %.9g\n", count, sum);
    return 0;
}
