/* SPDX-License-Identifier: MIT */
/*
 * zarn.h - the public interface of Zarn, a software rasteriser.
 *
 * The host owns every pixel buffer. It describes the destination with
 * ZARN_SetBuffer, the clipping rectangle with ZARN_SetBufferViewPort and,
 * for textures, strips and blits, the source with ZARN_SetSrcBuffer; every
 * drawing call then reads those settings. ZARN_Init_Lib must run once
 * before drawing. Calls on one state must not overlap: by default every
 * thread uses one unguarded, process-wide state, and a thread may switch to a
 * context of its own (ZARN_UseContext) to draw beside other threads.
 *
 * Colour words are 0x00RRGGBB (the top byte is ignored by every converter).
 * Arguments named `pixel` are already in the destination's encoding, as
 * RGBForBuffer returns it.
 *
 * Contract. The caller keeps these inside their buffers; nothing checks them:
 *   - the buffer, pitch and type given to the setters match the memory (a
 *     buffer is one block: its rows and the padding between them), and the
 *     viewport lies inside the destination buffer;
 *   - ZARN_DrawPixel (x, y), ZARN_DrawStrip (row y, columns x1..x2-1), the
 *     lines (both endpoints), ZARN_FilledEllipseNC and ZARN_OpenEllipseFX
 *     with `unclipped` set (the whole figure, radii not negative);
 *   - the source rectangles of ZARN_Blit and ZARN_BlitFX (inside the source,
 *     width below 65536);
 *   - texture coordinates of the texture strips and textured polygons (every
 *     texel reached lies in the source, which has the destination's layout;
 *     a textured filler called directly reads those left in the vertex
 *     store) and the row colour table (an entry for every row drawn).
 * Every other argument may be any value: the clipped functions write only
 * the pixels they name inside the viewport, the blits only the destination
 * pixels of their rectangle inside the viewport (and for the move, add and
 * subtract effects the source pixels paired with them), and nothing reads
 * or writes memory outside the buffers.
 *
 * Coordinate limits. The fixed-point rules give the exact pixels they
 * describe while polygon vertex coordinates lie in -32768..32767, and line
 * endpoints, ellipse and circle centres and radii lie in -131071..131071.
 * Beyond these the sums wrap as 32-bit two's complement (a polygon's edges,
 * an ellipse's sweep steps) and the pixels drawn follow the wrapped values,
 * but the contract above still holds.
 *
 * On 32-bit Windows every function is stdcall and exported from
 * "Zarn Library.dll" under its decorated name _Name@bytes. Elsewhere the
 * functions have the platform's C calling convention and plain names, and
 * buffer addresses are pointer-sized.
 */
#ifndef ZARN_H
#define ZARN_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define ZARN_CALL __stdcall
#else
#define ZARN_CALL
#endif

#if defined(ZARN_BUILDING_LIBRARY) && !defined(_WIN32)
#define ZARN_API __attribute__((visibility("default")))
#else
#define ZARN_API
#endif

/* The library's version: the one place it is written; the build, zarn.pc and
   the language packages read it from here. */
#define ZARN_VERSION_MAJOR 0
#define ZARN_VERSION_MINOR 1
#define ZARN_VERSION_PATCH 0
#define ZARN_VERSION (ZARN_VERSION_MAJOR * 10000 + ZARN_VERSION_MINOR * 100 + ZARN_VERSION_PATCH)

#ifdef __cplusplus
extern "C" {
#endif

/* Pixel layout of a buffer (ZARN_SetBuffer, ZARN_SetSrcBuffer). */
enum BufferType {
    BUFTYPE_RGB565 = 1, /* 16-bit word: red 11-15, green 5-10, blue 0-4 */
    BUFTYPE_RGB555 = 2, /* 16-bit word: red 10-14, green 5-9, blue 0-4 */
    BUFTYPE_RGB24 = 3,  /* three bytes: red, green, blue in address order */
    BUFTYPE_RGB32 = 4   /* 32-bit little-endian word 0xXXRRGGBB */
};

/* How a new pixel value combines with the pixel already there. Exactly these
   codes; any other value writes nothing. */
enum DrawMode {
    DRAWMODE_COPY = 1,
    DRAWMODE_COPY_ALT = 2,
    DRAWMODE_INKALPHA = 16, /* d + floor((s - d) * ink_alpha / 256) per channel */
    DRAWMODE_HALF = 32,     /* floor((d + s) / 2) per channel */
    DRAWMODE_ADD = 64,      /* min(d + s, channel max) */
    DRAWMODE_SUB = 128,     /* max(d - s, 0) */
    DRAWMODE_AND = 256,
    DRAWMODE_OR = 512,
    DRAWMODE_XOR = 1024
};

enum {
    DEBUG_SLOT_COUNT = 256,
    CIRCLE_TABLE_SIZE = 16384,
    CIRCLE_ONE = 16384
};

/*
 * The export list: X(result type, name, parameters, argument bytes on
 * 32-bit Windows). It is the one list behind the declarations below, the
 * Win32 .def files and the ABI tests. Each subsystem keeps its own section.
 */

/* Library state and colour values. */
#define ZARN_EXPORTS_STATE(X) \
    /* Sets the MMX state from the processor and builds the quarter-circle table. */ \
    X(void, ZARN_Init_Lib, (void), 0) \
    /* 1 if the processor reports MMX, else 0. */ \
    X(int32_t, CPU_CheckMMX, (void), 0) \
    /* Bit 0 of `on` selects the MMX loops of the effect blits when the processor has MMX; returns the state in effect. */ \
    X(int32_t, ZARN_SetMMXState, (int32_t on), 4) \
    /* The MMX state in effect, 0 or 1. */ \
    X(int32_t, ZARN_GetMMXState, (void), 0) \
    /* Stores alpha clamped to 0..255 and returns it. */ \
    X(int32_t, ZARN_SetInkAlpha, (int32_t alpha), 4) \
    /* The ink alpha of DRAWMODE_INKALPHA, 0..255 (255 before any setter). */ \
    X(int32_t, ZARN_GetInkAlpha, (void), 0) \
    /* Destination: buffer, signed byte pitch, BufferType. */ \
    X(void, ZARN_SetBuffer, (void *buffer, int32_t pitch, int32_t type), 12) \
    /* Source of textures, strips and blits: buffer, signed byte pitch, BufferType. */ \
    X(void, ZARN_SetSrcBuffer, (void *buffer, int32_t pitch, int32_t type), 12) \
    /* Clipping rectangle; corners in any order, left/top inclusive, right/bottom exclusive. */ \
    X(void, ZARN_SetBufferViewPort, (int32_t x1, int32_t y1, int32_t x2, int32_t y2), 16) \
    /* Debug slots 0..255; other indices store nothing and read 0. */ \
    X(void, ZARN_SetDebug, (int32_t index, int32_t value), 8) \
    /* The value of debug slot `index`. */ \
    X(int32_t, ZARN_GetDebug, (int32_t index), 4) \
    /* Returns its argument unchanged. */ \
    X(void *, ZARN_BankPTR, (void *p), 4) \
    /* Colour word to 5-6-5 (despite the name). */ \
    X(uint32_t, RGBto656, (uint32_t colour), 4) \
    /* Colour word to 5-5-5. */ \
    X(uint32_t, RGBto555, (uint32_t colour), 4) \
    /* Colour word to the pixel value of the destination type; `spare` is ignored. */ \
    X(uint32_t, RGBForBuffer, (uint32_t colour, int32_t spare), 8) \
    /* Red, green and blue of a colour word, 0..255 each. */ \
    X(uint32_t, RGBR, (uint32_t colour), 4) \
    X(uint32_t, RGBG, (uint32_t colour), 4) \
    X(uint32_t, RGBB, (uint32_t colour), 4) \
    /* Destination pixel as a colour word (32-bit: the whole word), 0 outside the viewport. */ \
    X(uint32_t, ZARN_Point, (int32_t x, int32_t y), 8)

/* Pixel and span writers. */
#define ZARN_EXPORTS_PIXEL(X) \
    /* Unclipped: combines a pixel value with (x, y) under `mode`. */ \
    X(void, ZARN_DrawPixel, (int32_t x, int32_t y, uint32_t pixel, int32_t mode), 16) \
    /* Clipped: converts a colour word and draws it at (x, y) under `mode`. */ \
    X(void, ZARN_Dot, (int32_t x, int32_t y, uint32_t colour, int32_t mode), 16) \
    /* Unclipped: row y, columns x1 up to but not including x2, a pixel value under `mode`. */ \
    X(void, ZARN_DrawStrip, (int32_t y, int32_t x1, int32_t x2, uint32_t pixel, int32_t mode), 20) \
    /* Clipped filled box; corners in any order, the larger end of each axis exclusive. */ \
    X(void, ZARN_Box, (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode), 24)

/* Destination codes that only ZARN_ShadeBox draws into. */
enum ShadeBufferType {
    BUFTYPE_RGB32_BYTEWISE = 44, /* four bytes: byte 0 kept, then red, green, blue */
    BUFTYPE_RGB24_BYTEWISE = 333 /* the bytes of BUFTYPE_RGB24, written a byte at a time */
};

/* Bits of a draw mode that select blending in the ellipse and circle writers;
   bit 0 of the ZARN_Ellipse and ZARN_Circle mode selects the outline. */
enum { DRAWMODE_BLEND_MASK = 0xFFF0 };

/* Lines, ellipses, circles and shaded boxes. */
#define ZARN_EXPORTS_SHAPES(X) \
    /* Unclipped line, both ends included; stores the pixel value outright (a horizontal line is drawn in `mode`). */ \
    X(void, ZARN_WriteLine, (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode), 24) \
    /* Unclipped line, both ends included, every pixel drawn in `mode`. */ \
    X(void, ZARN_WriteDrawModeLine, (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode), 24) \
    /* Clipped filled ellipse of a pixel value; modes below 16 draw as a copy. */ \
    X(void, ZARN_FilledEllipse, (int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel, int32_t mode), 24) \
    /* Unclipped filled ellipse of a pixel value; the caller keeps it inside the buffer. */ \
    X(void, ZARN_FilledEllipseNC, (int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t pixel, int32_t mode), 24) \
    /* Outline in a blending mode (mode & DRAWMODE_BLEND_MASK); unclipped != 0: unclipped, colour a pixel value; 0: clipped, colour a colour word. */ \
    X(void, ZARN_OpenEllipseFX, (int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, int32_t mode, int32_t unclipped), 28) \
    /* Clipped outline ellipse of a colour word; a plain copy unless the mode has a blending bit. */ \
    X(void, ZARN_OpenEllipse, (int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, int32_t mode), 24) \
    /* ZARN_OpenEllipse with both radii r. */ \
    X(void, ZARN_OpenCircle, (int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode), 20) \
    /* Clipped ellipse of a colour word: outline when bit 0 of mode is set, else filled. */ \
    X(void, ZARN_Ellipse, (int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, int32_t mode), 24) \
    /* ZARN_Ellipse with both radii r. */ \
    X(void, ZARN_Circle, (int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode), 20) \
    /* Clipped box shaded between its corner colours, clockwise from the top left (min x, min y); corners in any order, the larger end of each axis exclusive. Also draws into codes 44 and 333. */ \
    X(void, ZARN_ShadeBox, (int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour_tl, uint32_t colour_tr, uint32_t colour_br, uint32_t colour_bl), 32)

/* Texture and Gouraud strips. */
#define ZARN_EXPORTS_STRIPS(X) \
    /* Clipped: row y from xa up to but not including xb (ends in any order), texels in the destination layout copied unconverted along the 16.16 source path from (ua, va) at xa toward (ub, vb) at xb. */ \
    X(void, ZARN_HoriTextureStrip, (int32_t xa, int32_t ua, int32_t va, int32_t xb, int32_t ub, int32_t vb, int32_t y), 28) \
    /* Clipped: column x from ya up to but not including yb, as ZARN_HoriTextureStrip. */ \
    X(void, ZARN_VertTextureStrip, (int32_t ya, int32_t ua, int32_t va, int32_t yb, int32_t ub, int32_t vb, int32_t x), 28) \
    /* Clipped: row y from xa up to but not including xb, colour running from colour_a at xa toward colour_b at xb. */ \
    X(void, ZARN_HoriGouraudStrip, (int32_t xa, uint32_t colour_a, int32_t xb, uint32_t colour_b, int32_t y), 20) \
    /* Clipped: column x from ya up to but not including yb, as ZARN_HoriGouraudStrip. */ \
    X(void, ZARN_VertGouraudStrip, (int32_t ya, uint32_t colour_a, int32_t yb, uint32_t colour_b, int32_t x), 20)

/* Options of the textured polygons: bit 0 (TEXOPT_KEY) turns the colour key
   on, bit 1 is ignored, and the rest is the texture mode. A texel equal to
   the key (converted as RGBForBuffer converts it) leaves its pixel untouched.
   Any other mode value draws nothing. */
enum TextureOptions {
    TEXOPT_KEY = 1,
    /* ZARN_DrawTexturedPoly, per channel of texel t, destination d, colour k. */
    TEXMODE_COPY = 0,              /* t */
    TEXMODE_ALPHA = 4,             /* d + floor((t - d) * param / 256) */
    TEXMODE_HALF = 8,              /* 16-bit: floor((d + t) / 2); 8-bit channels: floor(d / 2) + floor(t / 2) */
    TEXMODE_ADD = 16,              /* min(d + t, channel max) */
    TEXMODE_SUB = 32,              /* max(t - d, 0) */
    TEXMODE_SCALE = 64,            /* floor(t * param / 256), low bits of the channel */
    TEXMODE_SOLID = 1024,          /* colour wherever a texel is drawn */
    TEXMODE_TINT = 2048,           /* k + floor((t - k) * param / 256) */
    TEXMODE_ADDCOLOUR = 4096,      /* min(t + k, channel max) */
    TEXMODE_SUBCOLOUR = 8192,      /* max(t - k, 0) */
    TEXMODE_RECOLOUR = 16384,      /* param (a colour word) where the texel is colour, else t */
    TEXMODE_RECOLOUR_ROWS = 32768, /* entry y of the colour word table at param where the texel is colour, else t */
    /* ZARN_DrawTexturedGouraudPoly (0 means GOURAUD_HALF), per channel of the
       tint g interpolated from the vertex colours and texel t. */
    TEXMODE_GOURAUD_HALF = 256, /* floor(g / 2) + floor(t / 2) */
    TEXMODE_GOURAUD_ADD = 512   /* min(g + t, channel max) */
};

/* Entries in each array of the polygon vertex store. Polygon entry points
   store vertices 0 to 2 or 0 to 3 of their own kind's arrays and leave every
   other entry as it was; a filler called with a count outside
   1..MAX_POLY_VERTICES draws nothing. */
enum { MAX_POLY_VERTICES = 10 };

/* Polygons. A polygon covers the rows from its top vertex up to, not
   including, its bottom vertex, and in each row the columns from the left
   edge up to, not including, the right edge, clipped to the viewport. */
#define ZARN_EXPORTS_POLY(X) \
    /* Walks back from vertex `start` of a ring of `count` over vertices on row y; returns the last reached (`start` itself when start or count names no vertex of the store). */ \
    X(int32_t, Poly_GetFirstLeftVertex, (int32_t start, int32_t y, int32_t count), 12) \
    /* The same walking forward. */ \
    X(int32_t, Poly_GetFirstRightVertex, (int32_t start, int32_t y, int32_t count), 12) \
    /* Fills vertices 0..count-1 of the store with a pixel value under `mode`. */ \
    X(void, ZARN_DrawPoly, (int32_t count, uint32_t pixel, int32_t mode), 12) \
    /* Stores three vertices and fills them as ZARN_DrawPoly. */ \
    X(void, ZARN_Tri, (int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, int32_t mode), 32) \
    /* Stores four vertices and fills them as ZARN_DrawPoly. */ \
    X(void, ZARN_Quad, (int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t pixel, int32_t mode), 40) \
    /* Fills vertices 0..count-1 with colours interpolated from their colour words; `mode` is ignored. Beside buffer types 1 to 4 it draws into destination code 5, as 32-bit words (as BUFTYPE_RGB32). */ \
    X(void, ZARN_DrawGouraudPoly, (int32_t count, int32_t mode), 8) \
    /* Stores three vertices with colour words and fills them as ZARN_DrawGouraudPoly. */ \
    X(void, ZARN_TriG, (int32_t x0, int32_t y0, uint32_t rgb0, int32_t x1, int32_t y1, uint32_t rgb1, int32_t x2, int32_t y2, uint32_t rgb2, int32_t mode), 40) \
    /* Stores four vertices with colour words and fills them as ZARN_DrawGouraudPoly. */ \
    X(void, ZARN_QuadG, (int32_t x0, int32_t y0, uint32_t rgb0, int32_t x1, int32_t y1, uint32_t rgb1, int32_t x2, int32_t y2, uint32_t rgb2, int32_t x3, int32_t y3, uint32_t rgb3, int32_t mode), 52) \
    /* Fills vertices 0..count-1 with texels of the source (read in the destination's layout) at their u, v, combined by the texture mode of `options`; TEXOPT_KEY skips texels equal to `key`. `param` is the mode's weight, factor, colour word or (TEXMODE_RECOLOUR_ROWS) the address of a colour word per destination row, 0 drawing nothing. Writes debug slots 0-3, 99 (bounds) and 10-13, 100, 101 (chains). */ \
    X(void, ZARN_DrawTexturedPoly, (int32_t count, int32_t options, uint32_t key, uint32_t colour, intptr_t param), 20) \
    /* Stores three vertices with texture coordinates and fills them as ZARN_DrawTexturedPoly. */ \
    X(void, ZARN_TriT, (int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t x1, int32_t y1, int32_t u1, int32_t v1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t options, uint32_t key, uint32_t colour, intptr_t param), 64) \
    /* Stores four vertices with texture coordinates and fills them as ZARN_DrawTexturedPoly. */ \
    X(void, ZARN_QuadT, (int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t x1, int32_t y1, int32_t u1, int32_t v1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t x3, int32_t y3, int32_t u3, int32_t v3, int32_t options, uint32_t key, uint32_t colour, intptr_t param), 80) \
    /* Fills vertices 0..count-1 with texels darkened by the intensity interpolated from the vertices: floor(channel * I / 256); any non-zero `options` skips texels equal to `key`. */ \
    X(void, ZARN_DrawTexturedShadedPoly, (int32_t count, int32_t options, uint32_t key), 12) \
    /* Stores three vertices with texture coordinates and intensities clamped to 0..255; all 255 draws as ZARN_DrawTexturedPoly(3, options, key, 0, 0), a sum of at most 1 with options 0 fills black, the rest as ZARN_DrawTexturedShadedPoly. */ \
    X(void, ZARN_TriTI, (int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t shade0, int32_t x1, int32_t y1, int32_t u1, int32_t v1, int32_t shade1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t shade2, int32_t options, uint32_t key), 68) \
    /* Stores four vertices as ZARN_TriTI; all 255 draws as ZARN_DrawTexturedPoly(4, options, key, 0, 0), the rest as ZARN_DrawTexturedShadedPoly. */ \
    X(void, ZARN_QuadTI, (int32_t x0, int32_t y0, int32_t u0, int32_t v0, int32_t shade0, int32_t x1, int32_t y1, int32_t u1, int32_t v1, int32_t shade1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, int32_t shade2, int32_t x3, int32_t y3, int32_t u3, int32_t v3, int32_t shade3, int32_t options, uint32_t key), 88) \
    /* Fills vertices 0..count-1 with texels combined with the colour interpolated from their colour words by the tint mode of `options` (TEXMODE_GOURAUD_HALF or _ADD); TEXOPT_KEY leaves pixels whose texel equals `key` untouched. */ \
    X(void, ZARN_DrawTexturedGouraudPoly, (int32_t count, int32_t options, uint32_t key), 12) \
    /* Stores three vertices with texture coordinates and colour words and fills them as ZARN_DrawTexturedGouraudPoly. */ \
    X(void, ZARN_TriTG, (int32_t x0, int32_t y0, int32_t u0, int32_t v0, uint32_t rgb0, int32_t x1, int32_t y1, int32_t u1, int32_t v1, uint32_t rgb1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, uint32_t rgb2, int32_t options, uint32_t key), 68) \
    /* Stores four vertices with texture coordinates and colour words and fills them as ZARN_DrawTexturedGouraudPoly. */ \
    X(void, ZARN_QuadTG, (int32_t x0, int32_t y0, int32_t u0, int32_t v0, uint32_t rgb0, int32_t x1, int32_t y1, int32_t u1, int32_t v1, uint32_t rgb1, int32_t x2, int32_t y2, int32_t u2, int32_t v2, uint32_t rgb2, int32_t x3, int32_t y3, int32_t u3, int32_t v3, uint32_t rgb3, int32_t options, uint32_t key), 88)

/* Effect codes of ZARN_BlitFX. Bit 0 is read apart from the rest, which must
   match exactly: 65 acts as 64 and 129 as 128; any other code writes nothing. */
enum BlitEffect {
    BLITFX_COPY = 0, /* ZARN_Blit with halve 0 */
    BLITFX_MOVE = 1, /* copy, then fill the source rectangle with the colour */
    BLITFX_ADD = 64, /* 32-bit: source = dest = min(s + colour, 255) per channel */
    BLITFX_SUB = 128 /* 32-bit: source = dest = max(s - colour, 0) per channel */
};

/*
 * Blits. The source rectangle runs from (src_x1, src_y1) up to but not
 * including (src_x2, src_y2); its corners are not reordered, so
 * src_x2 <= src_x1 or src_y2 <= src_y1 copies nothing. Its pixel
 * (src_x1, src_y1) goes to (dest_x, dest_y). The destination rectangle is
 * clipped to the viewport and the source rectangle shrinks with it; the
 * source rectangle itself is not clipped, the caller keeps it inside the
 * source buffer. Rows go from the top down, each from left to right.
 * Overlapping source and destination rectangles in one buffer have no
 * promised result.
 */
#define ZARN_EXPORTS_BLIT(X) \
    /* Copies the source rectangle to the destination. Same types: unchanged (32-bit with halve 1: \
       (s >> 1) & 0x7F7F7F, halve other than 0 and 1 writes nothing). Converts 3-byte to 5-6-5 and \
       5-6-5, 5-5-5 and 3-byte to 32-bit; every other type pair writes nothing. */ \
    X(void, ZARN_Blit, (int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y, int32_t halve), 28) \
    /* The blit with an effect (BlitEffect). Move: types 1, 2 or 4, the same on both sides; the clipped \
       source rectangle is then filled with `colour`, taken unchanged from a 32-bit source and converted \
       as RGBForBuffer does from a 16-bit one. Add and subtract: both buffers 32-bit; the result goes \
       to the source and the destination, top byte 0, except that with the MMX state on the groups of \
       8 pixels from each row's left end also saturate the top byte with colour's. Any other type \
       pair writes nothing. The spare arguments are ignored. */ \
    X(void, ZARN_BlitFX, (int32_t src_x1, int32_t src_y1, int32_t src_x2, int32_t src_y2, int32_t dest_x, int32_t dest_y, int32_t spare7, int32_t spare8, int32_t effect, uint32_t colour, int32_t spare11, int32_t spare12), 48)

/*
 * Contexts. A context is a whole state of its own (buffers, viewport, ink
 * alpha, MMX state, debug slots, circle table, vertex store) in memory the
 * host allocates: ZARN_ContextSize() bytes with the alignment malloc gives.
 * After ZARN_UseContext(context) every call of the calling thread reads and
 * writes that context instead of the process-wide state; other threads are
 * not affected. Calls on one context must not overlap, but a context may
 * move between threads. Freeing a context that a thread still uses is the
 * host's fault, like freeing a buffer in use. A host that never calls these
 * sees no change.
 */
#define ZARN_EXPORTS_CONTEXT(X) \
    /* The bytes a context needs. */ \
    X(int32_t, ZARN_ContextSize, (void), 0) \
    /* Makes the memory a context in the state ZARN_Init_Lib leaves: no buffers, empty viewport, ink alpha 255, MMX state from the processor, zero debug slots and vertex store, the circle table built. */ \
    X(void, ZARN_InitContext, (void *context), 4) \
    /* From now on the calling thread's calls use `context`; NULL returns it to the process-wide state. */ \
    X(void, ZARN_UseContext, (void *context), 4) \
    /* The calling thread's context, NULL while it uses the process-wide state. */ \
    X(void *, ZARN_CurrentContext, (void), 0)

/*
 * Call lists. While a thread records, its drawing calls and the state calls
 * (buffers, viewport, ink alpha, MMX state, debug slots, contexts) are stored
 * in host memory, in order, each with the rows it can touch, instead of being
 * drawn; the calls that return a value are answered at once from the state
 * as recorded so far (ZARN_Point reads the buffer as it is, nothing recorded
 * having been drawn). The thread's state changes as the calls direct, so
 * drawing goes on as before after ZARN_EndList. A list is drawn in tiles of
 * rows, each on any thread's context (initialised, not recording), with each
 * call's viewport cut to the tile; the tiles together give the bytes of the
 * calls drawn directly. Calls that cannot be cut by rows (the unclipped
 * writers, the effect blits that write their source, blits and textures that
 * read what the list draws) make phases of their own (a run of them shares
 * one), drawn whole by the tile whose y1 is 0: a host draws phase 0 to ZARN_ListPhases - 1 in turn, each
 * in the same tiles covering rows 0 to the buffer's height, the tiles of one
 * phase on any threads at once. A list stays valid while its memory and the
 * buffers it names do.
 */
#define ZARN_EXPORTS_LISTS(X) \
    /* The bytes of list memory that holds any `calls` recorded calls, or -1 when calls is negative or too large. */ \
    X(int32_t, ZARN_ListSize, (int32_t calls), 4) \
    /* Starts recording the calling thread's calls into `bytes` bytes at `memory` (ending a recording already going); memory smaller than ZARN_ListSize(0) starts nothing. */ \
    X(void, ZARN_BeginList, (void *memory, int32_t bytes), 8) \
    /* Ends the recording: the number of calls recorded, or -1 when the memory ran out (the list is overfull) or the thread was not recording. */ \
    X(int32_t, ZARN_EndList, (void), 0) \
    /* Draws rows y1 (inclusive) to y2 (exclusive) of one phase of the list on the calling thread's context, whose settings, vertex store and debug slots are left as they were; 0, or -1 for an overfull or unrecognised list or a recording thread. */ \
    X(int32_t, ZARN_DrawListRows, (const void *list, int32_t phase, int32_t y1, int32_t y2), 16) \
    /* The number of phases of a list, -1 for an overfull or unrecognised one. */ \
    X(int32_t, ZARN_ListPhases, (const void *list), 4)

/* The version of the library that is loaded, which may differ from the
   header's ZARN_VERSION a host was compiled with. */
#define ZARN_EXPORTS_VERSION(X) \
    /* ZARN_VERSION_MAJOR * 10000 + ZARN_VERSION_MINOR * 100 + ZARN_VERSION_PATCH of the built library. */ \
    X(int32_t, ZARN_Version, (void), 0)

#define ZARN_EXPORTS(X) \
    ZARN_EXPORTS_STATE(X) \
    ZARN_EXPORTS_PIXEL(X) \
    ZARN_EXPORTS_SHAPES(X) \
    ZARN_EXPORTS_STRIPS(X) \
    ZARN_EXPORTS_POLY(X) \
    ZARN_EXPORTS_BLIT(X) \
    ZARN_EXPORTS_CONTEXT(X) \
    ZARN_EXPORTS_LISTS(X) \
    ZARN_EXPORTS_VERSION(X)

#define ZARN_DECLARE_EXPORT(result, name, params, bytes) ZARN_API result ZARN_CALL name params;
ZARN_EXPORTS(ZARN_DECLARE_EXPORT)
#undef ZARN_DECLARE_EXPORT

#ifdef __cplusplus
}
#endif

#endif /* ZARN_H */
