// SPDX-License-Identifier: MIT
// Loads the built library as a host does and finds every export of the list:
// on 32-bit Windows by its decorated name, elsewhere (64-bit Windows too) by
// its plain name, with GetProcAddress or dlsym. A few are called through
// those pointers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "zarn.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

struct ExportName {
    const char* plain;
    const char* decorated;
};

#define ZARN_EXPORT_NAME(result, name, params, bytes) {#name, "_" #name "@" #bytes},
constexpr ExportName kExports[] = {ZARN_EXPORTS(ZARN_EXPORT_NAME)};
#undef ZARN_EXPORT_NAME

class Library {
public:
    Library() {
#if defined(_WIN32)
        handle_ = LoadLibraryA(ZARN_LIBRARY_PATH);
#else
        handle_ = dlopen(ZARN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
    }
    ~Library() {
#if defined(_WIN32)
        if (handle_) FreeLibrary(handle_);
#else
        if (handle_) dlclose(handle_);
#endif
    }
    bool loaded() const { return handle_ != nullptr; }
    void* symbol(const char* name) const {
#if defined(_WIN32)
        return reinterpret_cast<void*>(GetProcAddress(handle_, name));
#else
        return dlsym(handle_, name);
#endif
    }
    void* find(const ExportName& e) const {
#if defined(_WIN32) && !defined(_WIN64)
        return symbol(e.decorated);
#else
        return symbol(e.plain);
#endif
    }
    void* find(const char* plain) const {
        for (const ExportName& e : kExports)
            if (std::string(e.plain) == plain) return find(e);
        return nullptr;
    }

private:
#if defined(_WIN32)
    HMODULE handle_;
#else
    void* handle_;
#endif
};

TEST(Abi, EveryExportIsFoundByItsName) {
    Library lib;
    ASSERT_TRUE(lib.loaded()) << ZARN_LIBRARY_PATH;
    for (const ExportName& e : kExports) EXPECT_NE(lib.find(e), nullptr) << e.plain << " / " << e.decorated;
}

#if defined(_WIN32) && !defined(_WIN64)
TEST(Abi, UndecoratedNamesAreNotExported) {
    Library lib;
    ASSERT_TRUE(lib.loaded());
    for (const ExportName& e : kExports)
        EXPECT_EQ(lib.symbol(e.plain), nullptr) << e.plain;
}
#endif

TEST(Abi, CallsThroughLoadedPointersUseTheConvention) {
    Library lib;
    ASSERT_TRUE(lib.loaded());
    using SetBuffer = void(ZARN_CALL*)(void*, int32_t, int32_t);
    using SetViewPort = void(ZARN_CALL*)(int32_t, int32_t, int32_t, int32_t);
    using Box = void(ZARN_CALL*)(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t);
    using ForBuffer = uint32_t(ZARN_CALL*)(uint32_t, int32_t);
    using SetInk = int32_t(ZARN_CALL*)(int32_t);
    using Bank = void*(ZARN_CALL*)(void*);
    auto set_buffer = reinterpret_cast<SetBuffer>(lib.find("ZARN_SetBuffer"));
    auto set_view = reinterpret_cast<SetViewPort>(lib.find("ZARN_SetBufferViewPort"));
    auto box = reinterpret_cast<Box>(lib.find("ZARN_Box"));
    auto for_buffer = reinterpret_cast<ForBuffer>(lib.find("RGBForBuffer"));
    auto set_ink = reinterpret_cast<SetInk>(lib.find("ZARN_SetInkAlpha"));
    auto bank = reinterpret_cast<Bank>(lib.find("ZARN_BankPTR"));
    ASSERT_TRUE(set_buffer && set_view && box && for_buffer && set_ink && bank);

    std::vector<uint32_t> pixels(6 * 3, 0);
    set_buffer(pixels.data(), 6 * 4, BUFTYPE_RGB32);
    set_view(0, 0, 6, 3);
    // A wrong convention or argument count would misplace these arguments or the stack.
    box(4, 2, 1, 1, 0x12345678u, DRAWMODE_COPY);
    EXPECT_EQ(pixels[6 + 1], 0x345678u);
    EXPECT_EQ(pixels[6 + 3], 0x345678u);
    EXPECT_EQ(pixels[6 + 4], 0u);
    EXPECT_EQ(pixels[1], 0u);
    EXPECT_EQ(for_buffer(0x12345678u, 99), 0x345678u);
    EXPECT_EQ(set_ink(300), 255);
    int local = 0;
    EXPECT_EQ(bank(&local), &local);
}

// The loaded library reports the header's version, which is also the one the
// build read for its SONAME, package and zarn.pc; a 32-bit DLL exports it as
// _ZARN_Version@0.
TEST(Abi, LoadedLibraryReportsTheHeadersVersion) {
    Library lib;
    ASSERT_TRUE(lib.loaded());
#if defined(_WIN32) && !defined(_WIN64)
    void* found = lib.symbol("_ZARN_Version@0");
#else
    void* found = lib.symbol("ZARN_Version");
#endif
    ASSERT_NE(found, nullptr);
    const int32_t version = reinterpret_cast<int32_t(ZARN_CALL*)(void)>(found)();
    EXPECT_EQ(version, ZARN_VERSION_MAJOR * 10000 + ZARN_VERSION_MINOR * 100 + ZARN_VERSION_PATCH);
    EXPECT_EQ(version, ZARN_Version());
    const std::string dotted = std::to_string(version / 10000) + "." + std::to_string(version / 100 % 100) + "." +
                               std::to_string(version % 100);
    EXPECT_EQ(dotted, ZARN_PROJECT_VERSION);
}

// The textured quadrilateral takes twenty arguments, the last a pointer-sized
// table address; through the loaded pointer it must land on the stack as the
// header declares it.
TEST(Abi, TexturedQuadTakesItsRowTableThroughTheLoadedPointer) {
    Library lib;
    ASSERT_TRUE(lib.loaded());
    using SetBuffer = void(ZARN_CALL*)(void*, int32_t, int32_t);
    using SetViewPort = void(ZARN_CALL*)(int32_t, int32_t, int32_t, int32_t);
    using QuadT = void(ZARN_CALL*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                   int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t,
                                   uint32_t, intptr_t);
    auto set_buffer = reinterpret_cast<SetBuffer>(lib.find("ZARN_SetBuffer"));
    auto set_src = reinterpret_cast<SetBuffer>(lib.find("ZARN_SetSrcBuffer"));
    auto set_view = reinterpret_cast<SetViewPort>(lib.find("ZARN_SetBufferViewPort"));
    auto quad = reinterpret_cast<QuadT>(lib.find("ZARN_QuadT"));
    ASSERT_TRUE(set_buffer && set_src && set_view && quad);

    std::vector<uint32_t> pixels(4 * 3, 0);
    const std::vector<uint32_t> texels(2 * 2, 0x00ABCDEF);
    const uint32_t rows[3] = {0x111111, 0x222222, 0x333333};
    set_buffer(pixels.data(), 4 * 4, BUFTYPE_RGB32);
    set_src(const_cast<uint32_t*>(texels.data()), 2 * 4, BUFTYPE_RGB32);
    set_view(0, 0, 4, 3);
    // Rows 1 and 2, columns 1 and 2: texel colour 0xABCDEF becomes the row's entry.
    quad(1, 1, 0, 0, 3, 1, 2, 0, 3, 3, 2, 2, 1, 3, 0, 2, TEXMODE_RECOLOUR_ROWS, 0, 0xABCDEF,
         reinterpret_cast<intptr_t>(rows));
    const uint32_t expected[4 * 3] = {0, 0, 0, 0, 0, 0x222222, 0x222222, 0, 0, 0x333333, 0x333333, 0};
    for (int i = 0; i < 4 * 3; ++i) EXPECT_EQ(pixels[i], expected[i]) << "pixel " << i;
}

}  // namespace
