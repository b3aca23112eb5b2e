/* SPDX-License-Identifier: MIT */
// The vector type V on 16-byte WebAssembly SIMD128 vectors, with the members
// of the SSE2 type (core/vec_sse2.h) and the same results lane for lane.
// Where SSE2 needs a sequence that SIMD128 has as one instruction, it takes
// that instruction: zero-extending widenings (extend_low/high) rather than
// unpacking with zero, which the engines lower to a general byte shuffle;
// 32-bit products (i32x4.mul); bit selection; constant byte shuffles for the
// 3-byte pixels. Included only by the set's unit src/sets/wasm128.cpp,
// inside its unnamed namespace, after <wasm_simd128.h>; the whole module is
// built with -msimd128 (ZARN_WASM_SIMD), so no function needs a target of
// its own.
#pragma once

#define ZARN_SIMD_TARGET
#define ZARN_SIMD_INLINE inline __attribute__((always_inline))

struct V {
    using T = v128_t;
    static constexpr int kBytes = 16;
    static constexpr int kLanes = 4;  // 32-bit lanes
    // Bytes read by load_rgb24 for its kLanes pixels.
    static constexpr int kRgb24LoadBytes = 16;
#define ZARN_V static inline __attribute__((always_inline))
    ZARN_V T load(const uint8_t* p) { return wasm_v128_load(p); }
    ZARN_V void store(uint8_t* p, T v) { wasm_v128_store(p, v); }
    ZARN_V T set1_32(uint32_t v) { return wasm_i32x4_splat(static_cast<int32_t>(v)); }
    ZARN_V T add32(T a, T b) { return wasm_i32x4_add(a, b); }
    ZARN_V T and_(T a, T b) { return wasm_v128_and(a, b); }
    ZARN_V T or_(T a, T b) { return wasm_v128_or(a, b); }
    template <int N>
    ZARN_V T srli32(T a) {
        return wasm_u32x4_shr(a, N);
    }
    template <int N>
    ZARN_V T slli32(T a) {
        return wasm_i32x4_shl(a, N);
    }
    // Byte From of each 32-bit lane moved to byte To, the other bytes 0.
    template <int From, int To>
    ZARN_V T move_byte32(T a) {
        const T moved = From > To ? wasm_u32x4_shr(a, 8 * (From - To)) : wasm_i32x4_shl(a, 8 * (To - From));
        return wasm_v128_and(moved, set1_32(0xFFu << (8 * To)));
    }
    // Lanes base, base + step, base + 2 step, ... (wrapping).
    ZARN_V T ramp(uint32_t base, uint32_t step) {
        return wasm_i32x4_add(set1_32(base),
                              wasm_i32x4_make(0, static_cast<int32_t>(step), static_cast<int32_t>(2 * step),
                                              static_cast<int32_t>(3 * step)));
    }
    // The first and the second half of the 16-bit lanes, zero-extended.
    ZARN_V T widen16_lo(T a) { return wasm_u32x4_extend_low_u16x8(a); }
    ZARN_V T widen16_hi(T a) { return wasm_u32x4_extend_high_u16x8(a); }
    // Lanes below 65536 of a then b, as 16-bit lanes in order: their low halves.
    ZARN_V T pack16(T a, T b) { return wasm_i16x8_shuffle(a, b, 0, 2, 4, 6, 8, 10, 12, 14); }
    // kLanes 3-byte pixels, each lane its three bytes in address order, top byte 0.
    ZARN_V T load_rgb24(const uint8_t* p) {
        return wasm_i8x16_shuffle(load(p), zero(), 0, 1, 2, 16, 3, 4, 5, 16, 6, 7, 8, 16, 9, 10, 11, 16);
    }
    // The low three bytes of each lane to 3 * kLanes bytes from p, exactly.
    ZARN_V void store_rgb24(uint8_t* p, T v) {
        const T out = wasm_i8x16_shuffle(v, v, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 0, 0, 0, 0);
        wasm_v128_store64_lane(p, out, 0);
        wasm_v128_store32_lane(p + 8, out, 2);
    }
    // Arithmetic shift, low 32 bits of products, comparison and selection on
    // 32-bit lanes.
    template <int N>
    ZARN_V T srai32(T a) {
        return wasm_i32x4_shr(a, N);
    }
    ZARN_V T mullo32(T a, T b) { return wasm_i32x4_mul(a, b); }
    ZARN_V T equal32(T a, T b) { return wasm_i32x4_eq(a, b); }
    // a where mask is set, else b.
    ZARN_V T select(T mask, T a, T b) { return wasm_v128_bitselect(a, b, mask); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return wasm_i32x4_make(t[0], t[1], t[2], t[3]); }
    // Trait: no window fetches, so the texel rows read texels one by one.
    static constexpr bool kWindowFetch = false;
    // 16-bit lanes.
    ZARN_V T zero() { return wasm_i64x2_const(0, 0); }
    ZARN_V T set1_16(int v) { return wasm_i16x8_splat(static_cast<int16_t>(v)); }
    ZARN_V T add16(T a, T b) { return wasm_i16x8_add(a, b); }
    ZARN_V T sub16(T a, T b) { return wasm_i16x8_sub(a, b); }
    ZARN_V T mullo16(T a, T b) { return wasm_i16x8_mul(a, b); }
    // High halves of unsigned products: the 32-bit products' odd 16-bit halves.
    ZARN_V T mulhi16u(T a, T b) {
        return wasm_i16x8_shuffle(wasm_u32x4_extmul_low_u16x8(a, b), wasm_u32x4_extmul_high_u16x8(a, b), 1, 3, 5, 7, 9,
                                  11, 13, 15);
    }
    ZARN_V T subs16u(T a, T b) { return wasm_u16x8_sub_sat(a, b); }  // unsigned saturating
    ZARN_V T equal16(T a, T b) { return wasm_i16x8_eq(a, b); }
    template <int N>
    ZARN_V T srli16(T a) {
        return wasm_u16x8_shr(a, N);
    }
    template <int N>
    ZARN_V T slli16(T a) {
        return wasm_i16x8_shl(a, N);
    }
    ZARN_V T andnot(T a, T b) { return wasm_v128_andnot(b, a); }  // (NOT a) AND b
    ZARN_V T xor_(T a, T b) { return wasm_v128_xor(a, b); }
    ZARN_V T unpacklo8(T a) { return wasm_u16x8_extend_low_u8x16(a); }
    ZARN_V T unpackhi8(T a) { return wasm_u16x8_extend_high_u8x16(a); }
    ZARN_V T packus16(T a, T b) { return wasm_u8x16_narrow_i16x8(a, b); }
    // Byte lanes: wrapping and unsigned saturating sums and differences.
    ZARN_V T add8(T a, T b) { return wasm_i8x16_add(a, b); }
    ZARN_V T adds8u(T a, T b) { return wasm_u8x16_add_sat(a, b); }
    ZARN_V T subs8u(T a, T b) { return wasm_u8x16_sub_sat(a, b); }
    // kLanes 16-bit pixels in the first kLanes 16-bit lanes (the others
    // unspecified): exactly the 2 * kLanes bytes at p read or written, or the
    // two bytes at src + at[k] for lane k.
    ZARN_V T load_half(const uint8_t* p) { return wasm_v128_load64_zero(p); }
    ZARN_V void store_half(uint8_t* p, T v) { wasm_v128_store64_lane(p, v, 0); }
    ZARN_V T gather16(const uint8_t* src, const int32_t* at) {
        T t = wasm_v128_load16_splat(src + at[0]);
        t = wasm_v128_load16_lane(src + at[1], t, 1);
        t = wasm_v128_load16_lane(src + at[2], t, 2);
        return wasm_v128_load16_lane(src + at[3], t, 3);
    }
#undef ZARN_V
};
