/* SPDX-License-Identifier: MIT */
/*
 * The checked library's rules, one call each: every call below either draws
 * nothing for one reason or breaks one duty the library can see, and must
 * make the checked library write exactly one line naming that rule; the
 * calls between them are fine and must make it write nothing. Its stderr
 * goes to a file, read back after every call (report_log.h).
 */
#include <stdio.h>
#include <string.h>

#include "report_log.h"
#include "zarn.h"

static int failures;

/* The lines the last call wrote must be one naming `rule`, or none. */
static void expect_report(const char *call, const char *rule) {
    char text[4096];
    char want[64];
    const int lines = report_log_read(text, sizeof text);
    snprintf(want, sizeof want, "): %s: ", rule ? rule : "");
    if (rule ? lines == 1 && strstr(text, want) != NULL : lines == 0) {
        printf("ok   %-28s %s\n", rule ? rule : "(no report)", call);
    } else {
        printf("FAIL %-28s %s wrote:\n%s\n", rule ? rule : "(no report)", call, text);
        failures++;
    }
}

#define CALL(rule, call) \
    do {                 \
        call;            \
        expect_report(#call, rule); \
    } while (0)

int main(void) {
    static uint32_t screen[32][32], texture[8][8];
    static const uint32_t rows[32] = {0};
    const int32_t pitch = sizeof screen[0], tex_pitch = sizeof texture[0];
    if (!report_log_open("checked_rules.log")) {
        printf("cannot write checked_rules.log\n");
        return 1;
    }
    CALL(NULL, ZARN_Init_Lib());
    CALL("no-buffer", ZARN_Box(0, 0, 4, 4, 0xFFFFFF, DRAWMODE_COPY));
    CALL(NULL, ZARN_SetBuffer(screen, pitch, 7));
    CALL("unknown-type", ZARN_Box(0, 0, 4, 4, 0xFFFFFF, DRAWMODE_COPY));
    CALL(NULL, ZARN_SetBuffer(NULL, pitch, BUFTYPE_RGB32));
    CALL("null-buffer", ZARN_Box(0, 0, 4, 4, 0xFFFFFF, DRAWMODE_COPY)); /* the empty viewport keeps it safe */
    CALL(NULL, ZARN_SetBuffer(screen, pitch, BUFTYPE_RGB32));
    CALL("empty-viewport", ZARN_Box(0, 0, 4, 4, 0xFFFFFF, DRAWMODE_COPY));
    /* The viewport is the buffer's top left quarter, so the unclipped
       writers below stay inside the buffer. */
    CALL(NULL, ZARN_SetBufferViewPort(0, 0, 16, 16));
    CALL(NULL, ZARN_Box(0, 0, 4, 4, 0xFFFFFF, DRAWMODE_COPY));
    CALL("unknown-mode", ZARN_Box(0, 0, 4, 4, 0xFFFFFF, 3));
    CALL(NULL, ZARN_SetInkAlpha(0));
    CALL("ink-alpha-zero", ZARN_Box(0, 0, 4, 4, 0xFFFFFF, DRAWMODE_INKALPHA));
    CALL(NULL, ZARN_SetInkAlpha(255));
    CALL(NULL, ZARN_DrawPixel(15, 15, 0xFFFFFF, DRAWMODE_COPY));
    CALL("outside-viewport", ZARN_DrawPixel(16, 15, 0xFFFFFF, DRAWMODE_COPY));
    CALL(NULL, ZARN_Circle(8, 8, 4, 0xFFFFFF, DRAWMODE_COPY));
    CALL("no-blend-mode", ZARN_OpenEllipseFX(8, 8, 4, 4, 0xFFFFFF, DRAWMODE_COPY, 0));
    CALL(NULL, ZARN_Tri(0, 0, 8, 0, 0, 8, 0xFFFFFF, DRAWMODE_COPY));
    CALL("poly-count", ZARN_DrawPoly(11, 0xFFFFFF, DRAWMODE_COPY));
    /* Without a source the filler would read address 0: an empty viewport
       keeps the call from drawing. */
    CALL(NULL, ZARN_SetBufferViewPort(0, 0, 0, 0));
    CALL("no-source", ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, TEXMODE_COPY, 0, 0, 0));
    CALL(NULL, ZARN_SetBufferViewPort(0, 0, 16, 16));
    CALL(NULL, ZARN_SetSrcBuffer(texture, tex_pitch, BUFTYPE_RGB565));
    CALL("source-layout", ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, TEXMODE_COPY, 0, 0, 0));
    CALL(NULL, ZARN_SetSrcBuffer(texture, tex_pitch, BUFTYPE_RGB32));
    CALL(NULL, ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, TEXMODE_COPY, 0, 0, 0));
    CALL("unknown-texture-mode", ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, 12, 0, 0, 0));
    CALL("texture-alpha-zero", ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, TEXMODE_ALPHA, 0, 0, 0));
    CALL("null-row-table", ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, TEXMODE_RECOLOUR_ROWS, 0, 0, 0));
    CALL(NULL, ZARN_TriT(0, 0, 0, 0, 8, 0, 8, 0, 0, 8, 0, 8, TEXMODE_RECOLOUR_ROWS, 0, 0, (intptr_t)rows));
    CALL(NULL, ZARN_Blit(0, 0, 8, 8, 0, 0, 1));
    CALL("unknown-halve", ZARN_Blit(0, 0, 8, 8, 0, 0, 2));
    CALL("unknown-effect", ZARN_BlitFX(0, 0, 8, 8, 0, 0, 0, 0, 2, 0, 0, 0));
    CALL(NULL, ZARN_BlitFX(0, 0, 8, 8, 0, 0, 0, 0, BLITFX_ADD, 0x101010, 0, 0));
    CALL(NULL, ZARN_SetSrcBuffer(texture, tex_pitch, BUFTYPE_RGB565));
    CALL("blit-types", ZARN_BlitFX(0, 0, 8, 8, 0, 0, 0, 0, BLITFX_ADD, 0x101010, 0, 0));
    /* Nothing is copied: the empty viewport keeps the wide rectangle safe. */
    CALL(NULL, ZARN_SetBufferViewPort(0, 0, 0, 0));
    CALL("source-width", ZARN_Blit(0, 0, 70000, 8, 0, 0, 0));
    /* The checked library draws what the normal one draws. */
    if (screen[0][0] == 0 || screen[15][15] != 0xFFFFFF || screen[15][16] != 0xFFFFFF) {
        printf("FAIL the calls did not draw\n");
        failures++;
    }
    printf("%s\n", failures ? "checked rules: FAILED" : "checked rules: ok");
    return failures != 0;
}
