// SPDX-License-Identifier: MIT
// Writes a trace of a program's library calls that another build (the npm
// package's wasm module) can replay: each call with its arguments, where an
// address becomes "@block+offset" of a heap block the trace declares, and the
// bytes the host itself writes into those blocks between calls.
//
// Trace lines: "R id size" declares a zeroed block; "D id offset base64"
// writes bytes into it; "F id" frees it; "C name arg..." calls an export;
// "I id offset width height pitch type" names the finished image.
#include "recorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks up to this size are compared with their last known bytes before
// every call; larger ones (the image) are declared with their bytes and then
// written by the library only, which the final hash checks.
constexpr size_t kShadowMax = 1 << 20;
constexpr int kMaxBlocks = 16384;

struct Block {
    uintptr_t begin = 0;
    size_t size = 0;
    int id = -1;  // -1 until the trace declares it
    unsigned char *shadow = nullptr;
};

Block g_blocks[kMaxBlocks];
int g_count = 0;
int g_next_id = 0;
FILE *g_out = nullptr;
void *g_library = nullptr;
int g_dest = -1, g_src = -1;  // blocks of the destination and source buffers

[[noreturn]] void fail(const char *what, const char *name) {
    std::fprintf(stderr, "gallery-trace: %s (%s)\n", what, name);
    std::exit(1);
}

Block *find(uintptr_t p) {
    for (int i = 0; i < g_count; ++i) {
        if (p >= g_blocks[i].begin && p < g_blocks[i].begin + g_blocks[i].size) return &g_blocks[i];
    }
    return nullptr;
}

void base64(const unsigned char *p, size_t n) {
    static const char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < n; i += 3) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (i + 1 < n ? uint32_t{p[i + 1]} << 8 : 0) | (i + 2 < n ? p[i + 2] : 0);
        std::fputc(k[(v >> 18) & 63], g_out);
        std::fputc(k[(v >> 12) & 63], g_out);
        std::fputc(i + 1 < n ? k[(v >> 6) & 63] : '=', g_out);
        std::fputc(i + 2 < n ? k[v & 63] : '=', g_out);
    }
}

// Writes the span of `now` that differs from `was` (or from zero).
void write_changes(const Block &b, const unsigned char *now, const unsigned char *was) {
    size_t lo = 0, hi = b.size;
    auto same = [&](size_t i) { return was ? now[i] == was[i] : now[i] == 0; };
    while (lo < hi && same(lo)) ++lo;
    while (hi > lo && same(hi - 1)) --hi;
    if (lo == hi) return;
    std::fprintf(g_out, "D %d %zu ", b.id, lo);
    base64(now + lo, hi - lo);
    std::fputc('\n', g_out);
}

void declare(Block &b) {
    if (b.id >= 0) return;
    b.id = g_next_id++;
    std::fprintf(g_out, "R %d %zu\n", b.id, b.size);
    const auto *now = reinterpret_cast<const unsigned char *>(b.begin);
    write_changes(b, now, nullptr);
    if (b.size <= kShadowMax) {
        if (!b.shadow) b.shadow = static_cast<unsigned char *>(std::malloc(b.size));
        std::memcpy(b.shadow, now, b.size);
    }
}

void refresh(int id) {
    for (int i = 0; i < g_count; ++i) {
        Block &b = g_blocks[i];
        if (b.id == id && b.shadow) std::memcpy(b.shadow, reinterpret_cast<const void *>(b.begin), b.size);
    }
}

}  // namespace

namespace rec {

void *lookup(const char *name) {
    void *f = g_library ? dlsym(g_library, name) : nullptr;
    if (!f) fail("the library lacks an export", name);
    return f;
}

void before(const char *name, const Kind *kinds, const intptr_t *values, int count) {
    if (!g_out) fail("a call outside a trace", name);
    if (std::strstr(name, "Context")) fail("contexts are not recorded", name);
    for (int i = 0; i < g_count; ++i) {
        Block &b = g_blocks[i];
        if (b.id < 0 || !b.shadow) continue;
        const auto *now = reinterpret_cast<const unsigned char *>(b.begin);
        if (std::memcmp(now, b.shadow, b.size) != 0) {
            write_changes(b, now, b.shadow);
            std::memcpy(b.shadow, now, b.size);
        }
    }
    char args[1024];
    size_t used = 0;
    int first_block = -1;
    for (int i = 0; i < count; ++i) {
        const intptr_t v = values[i];
        Block *b = (kinds[i] == Kind::pointer || kinds[i] == Kind::intptr) && v != 0 ? find(static_cast<uintptr_t>(v)) : nullptr;
        int n;
        if (b) {
            declare(*b);
            if (first_block < 0) first_block = b->id;
            n = std::snprintf(args + used, sizeof args - used, " @%d+%zu", b->id, static_cast<uintptr_t>(v) - b->begin);
        } else if (kinds[i] == Kind::pointer && v != 0) {
            fail("an address outside every heap block", name);
        } else if (kinds[i] == Kind::uint32) {
            n = std::snprintf(args + used, sizeof args - used, " %u", static_cast<uint32_t>(v));
        } else {
            n = std::snprintf(args + used, sizeof args - used, " %d", static_cast<int32_t>(v));
        }
        used += static_cast<size_t>(n);
    }
    if (std::strcmp(name, "ZARN_SetBuffer") == 0) g_dest = first_block;
    if (std::strcmp(name, "ZARN_SetSrcBuffer") == 0) g_src = first_block;
    std::fprintf(g_out, "C %s%s\n", name, args);
}

void after() {
    if (g_dest >= 0) refresh(g_dest);
    if (g_src >= 0) refresh(g_src);
}

}  // namespace rec

// The recorder's view of the heap: every block the program allocates.
void *operator new(size_t n) {
    void *p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (g_count == kMaxBlocks) fail("too many live blocks", "operator new");
    g_blocks[g_count++] = Block{reinterpret_cast<uintptr_t>(p), n ? n : 1, -1, nullptr};
    return p;
}
void *operator new[](size_t n) { return operator new(n); }
void operator delete(void *p) noexcept {
    if (!p) return;
    for (int i = 0; i < g_count; ++i) {
        if (g_blocks[i].begin != reinterpret_cast<uintptr_t>(p)) continue;
        if (g_blocks[i].id >= 0 && g_out) std::fprintf(g_out, "F %d\n", g_blocks[i].id);
        if (g_blocks[i].id == g_dest) g_dest = -1;
        if (g_blocks[i].id == g_src) g_src = -1;
        std::free(g_blocks[i].shadow);
        g_blocks[i] = g_blocks[--g_count];
        break;
    }
    std::free(p);
}
void operator delete[](void *p) noexcept { operator delete(p); }
void operator delete(void *p, size_t) noexcept { operator delete(p); }
void operator delete[](void *p, size_t) noexcept { operator delete(p); }

namespace rec {

// Starts a trace in `path`: every block is undeclared again, so that each
// trace stands alone.
void begin_trace(const char *library, const char *path) {
    if (!g_library) g_library = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!g_library) fail(dlerror(), library);
    g_out = std::fopen(path, "w");
    if (!g_out) fail("cannot write", path);
    g_next_id = 0;
    g_dest = g_src = -1;
    for (int i = 0; i < g_count; ++i) {
        g_blocks[i].id = -1;
        std::free(g_blocks[i].shadow);
        g_blocks[i].shadow = nullptr;
    }
}

void end_trace(const void *image, int32_t width, int32_t height, int32_t pitch, int32_t type) {
    Block *b = find(reinterpret_cast<uintptr_t>(image));
    if (!b || b->id < 0) fail("the image is not a traced block", "end_trace");
    std::fprintf(g_out, "I %d %zu %d %d %d %d\n", b->id, reinterpret_cast<uintptr_t>(image) - b->begin, width, height,
                 pitch, type);
    if (std::fclose(g_out) != 0) fail("cannot finish the trace", "end_trace");
    g_out = nullptr;
}

}  // namespace rec
