/* SPDX-License-Identifier: MIT */
/* The checked library's reports, read back by its tests: stderr goes to a
   file, and after each call the text added since the last read is fetched.
   The file is opened afresh for every read, as a reader kept open does not
   see later writes on every C runtime. */
#ifndef ZARN_REPORT_LOG_H
#define ZARN_REPORT_LOG_H

#include <stdio.h>

static const char *report_log_path = "checked_reports.log";
static long report_log_offset = 0;

static int report_log_open(const char *path) {
    report_log_path = path;
    return freopen(path, "w", stderr) != NULL;
}

/* The reports written since the last call, into text (NUL-terminated);
   returns the number of lines. */
static int report_log_read(char *text, size_t size) {
    FILE *f;
    size_t n = 0;
    int lines = 0;
    const char *p;
    fflush(stderr);
    f = fopen(report_log_path, "rb");
    if (f != NULL) {
        fseek(f, report_log_offset, SEEK_SET);
        n = fread(text, 1, size - 1, f);
        fclose(f);
    }
    text[n] = 0;
    report_log_offset += (long)n;
    for (p = text; *p; p++) lines += *p == '\n';
    return lines;
}

#endif
