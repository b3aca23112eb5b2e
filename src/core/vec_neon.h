/* SPDX-License-Identifier: MIT */
// The vector type V on 16-byte NEON vectors, for every vector kernel: 16-bit
// lanes for the span operators, 32-bit lanes for the blit, gradient and
// texel rows. Each member gives the bytes of its SSE2 namesake
// (core/vec_sse2.h) lane for lane, so the kernels give the plain loops'
// bytes on either. Included only by the NEON set's unit, inside its unnamed
// namespace, after <arm_neon.h>. On 32-bit ARM, where NEON is not part of the
// baseline, every function carries the target, as the x86 sets do, so that
// nothing else in the unit (the plain loops it falls back on, the inline
// helpers it shares with the rest of the library) is compiled for NEON.
#pragma once

#if defined(__aarch64__)
#define ZARN_SIMD_TARGET
#else
#define ZARN_SIMD_TARGET __attribute__((target("fpu=neon")))
#endif
// Helpers of the vector kernels: the target, and always inlined into them.
#define ZARN_SIMD_INLINE ZARN_SIMD_TARGET inline __attribute__((always_inline))

struct V {
    using T = uint8x16_t;
    static constexpr int kBytes = 16;
    static constexpr int kLanes = 4;  // 32-bit lanes
    // Bytes read by load_rgb24 for its kLanes pixels: exactly theirs.
    static constexpr int kRgb24LoadBytes = 12;
#define ZARN_V ZARN_SIMD_TARGET static inline __attribute__((always_inline))
    // The lanes of T as other element types (no instruction).
    ZARN_V uint16x8_t u16(T a) { return vreinterpretq_u16_u8(a); }
    ZARN_V uint32x4_t u32(T a) { return vreinterpretq_u32_u8(a); }
    ZARN_V int16x8_t s16(T a) { return vreinterpretq_s16_u8(a); }
    ZARN_V int32x4_t s32(T a) { return vreinterpretq_s32_u8(a); }
    ZARN_V T of(uint16x8_t a) { return vreinterpretq_u8_u16(a); }
    ZARN_V T of(uint32x4_t a) { return vreinterpretq_u8_u32(a); }
    ZARN_V T of(int16x8_t a) { return vreinterpretq_u8_s16(a); }
    ZARN_V T of(int32x4_t a) { return vreinterpretq_u8_s32(a); }
    // Bytes of `table` picked by the bytes of `index`, 0 for an index of 16
    // or more.
    ZARN_V T lookup(T table, T index) {
#if defined(__aarch64__)
        return vqtbl1q_u8(table, index);
#else
        const uint8x8x2_t t = {{vget_low_u8(table), vget_high_u8(table)}};
        return vcombine_u8(vtbl2_u8(t, vget_low_u8(index)), vtbl2_u8(t, vget_high_u8(index)));
#endif
    }
    // Byte constants, lowest first.
    ZARN_V T bytes(const uint8_t (&b)[16]) { return vld1q_u8(b); }

    ZARN_V T load(const uint8_t* p) { return vld1q_u8(p); }
    ZARN_V void store(uint8_t* p, T v) { vst1q_u8(p, v); }
    ZARN_V T set1_32(uint32_t v) { return of(vdupq_n_u32(v)); }
    ZARN_V T add32(T a, T b) { return of(vaddq_u32(u32(a), u32(b))); }
    ZARN_V T and_(T a, T b) { return vandq_u8(a, b); }
    ZARN_V T or_(T a, T b) { return vorrq_u8(a, b); }
    // Shifts by 1 to 31 right (the immediate forms refuse 0), 0 to 31 left.
    template <int N>
    ZARN_V T srli32(T a) {
        return of(vshrq_n_u32(u32(a), N));
    }
    template <int N>
    ZARN_V T slli32(T a) {
        return of(vshlq_n_u32(u32(a), N));
    }
    // Byte From of each 32-bit lane moved to byte To, the other bytes 0.
    template <int From, int To>
    ZARN_V T move_byte32(T a) {
        if constexpr (From > To)
            return and_(srli32<8 * (From - To)>(a), set1_32(0xFFu << (8 * To)));
        else
            return and_(slli32<8 * (To - From)>(a), set1_32(0xFFu << (8 * To)));
    }
    // Lanes base, base + step, base + 2 step, ... (wrapping).
    ZARN_V T ramp(uint32_t base, uint32_t step) {
        const uint32_t steps[4] = {0, step, 2 * step, 3 * step};
        return of(vaddq_u32(vdupq_n_u32(base), vld1q_u32(steps)));
    }
    // The first and the second half of the 16-bit lanes, zero-extended.
    ZARN_V T widen16_lo(T a) { return of(vmovl_u16(vget_low_u16(u16(a)))); }
    ZARN_V T widen16_hi(T a) { return of(vmovl_u16(vget_high_u16(u16(a)))); }
    // The low 16 bits of the lanes of a then b, as 16-bit lanes in order
    // (what the SSE2 form's sign extension and signed pack keep).
    ZARN_V T pack16(T a, T b) { return of(vcombine_u16(vmovn_u32(u32(a)), vmovn_u32(u32(b)))); }
    // kLanes 3-byte pixels, each lane its three bytes in address order, top
    // byte 0: the 12 bytes read as 8 and 4, then spread.
    ZARN_V T load_rgb24(const uint8_t* p) {
        uint64_t low;
        uint32_t high;
        __builtin_memcpy(&low, p, 8);
        __builtin_memcpy(&high, p + 8, 4);
        const T x = vreinterpretq_u8_u64(vcombine_u64(vcreate_u64(low), vcreate_u64(high)));
        static constexpr uint8_t kSpread[16] = {0, 1, 2, 255, 3, 4, 5, 255, 6, 7, 8, 255, 9, 10, 11, 255};
        return lookup(x, bytes(kSpread));
    }
    // The low three bytes of each lane to 3 * kLanes bytes from p, exactly.
    ZARN_V void store_rgb24(uint8_t* p, T v) {
        static constexpr uint8_t kSqueeze[16] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 255, 255, 255, 255};
        const T out = lookup(v, bytes(kSqueeze));
        vst1_u8(p, vget_low_u8(out));
        const uint32_t last = vgetq_lane_u32(u32(out), 2);
        __builtin_memcpy(p + 8, &last, 4);
    }
    // Arithmetic shift, low 32 bits of products, comparison and selection on
    // 32-bit lanes.
    template <int N>
    ZARN_V T srai32(T a) {
        return of(vshrq_n_s32(s32(a), N));
    }
    ZARN_V T mullo32(T a, T b) { return of(vmulq_u32(u32(a), u32(b))); }
    ZARN_V T equal32(T a, T b) { return of(vceqq_u32(u32(a), u32(b))); }
    // a where mask is set, else b (bit by bit, as the SSE2 and-or).
    ZARN_V T select(T mask, T a, T b) { return vbslq_u8(mask, a, b); }
    // Lane k from t[k].
    ZARN_V T join(const int* t) { return of(vld1q_s32(t)); }
    static constexpr bool kWindowFetch = false;
    // 16-bit lanes.
    ZARN_V T zero() { return vdupq_n_u8(0); }
    ZARN_V T set1_16(int v) { return of(vdupq_n_u16(static_cast<uint16_t>(v))); }
    ZARN_V T add16(T a, T b) { return of(vaddq_u16(u16(a), u16(b))); }
    ZARN_V T sub16(T a, T b) { return of(vsubq_u16(u16(a), u16(b))); }
    ZARN_V T mullo16(T a, T b) { return of(vmulq_u16(u16(a), u16(b))); }
    // High halves of the unsigned 32-bit products.
    ZARN_V T mulhi16u(T a, T b) {
        const uint32x4_t lo = vmull_u16(vget_low_u16(u16(a)), vget_low_u16(u16(b)));
#if defined(__aarch64__)
        const uint32x4_t hi = vmull_high_u16(u16(a), u16(b));
        return of(vuzp2q_u16(vreinterpretq_u16_u32(lo), vreinterpretq_u16_u32(hi)));
#else
        const uint32x4_t hi = vmull_u16(vget_high_u16(u16(a)), vget_high_u16(u16(b)));
        return of(vcombine_u16(vshrn_n_u32(lo, 16), vshrn_n_u32(hi, 16)));
#endif
    }
    ZARN_V T subs16u(T a, T b) { return of(vqsubq_u16(u16(a), u16(b))); }  // unsigned saturating
    ZARN_V T equal16(T a, T b) { return of(vceqq_u16(u16(a), u16(b))); }
    // Shifts by 0 to 15 (a field at bit 0 is shifted by 0).
    template <int N>
    ZARN_V T srli16(T a) {
        if constexpr (N == 0)
            return a;
        else
            return of(vshrq_n_u16(u16(a), N));
    }
    template <int N>
    ZARN_V T slli16(T a) {
        return of(vshlq_n_u16(u16(a), N));
    }
    ZARN_V T andnot(T a, T b) { return vbicq_u8(b, a); }  // (NOT a) AND b
    ZARN_V T xor_(T a, T b) { return veorq_u8(a, b); }
    ZARN_V T unpacklo8(T a) { return of(vmovl_u8(vget_low_u8(a))); }
    ZARN_V T unpackhi8(T a) { return of(vmovl_u8(vget_high_u8(a))); }
    // Signed 16-bit lanes of a then b to bytes, saturated to 0..255.
    ZARN_V T packus16(T a, T b) { return vcombine_u8(vqmovun_s16(s16(a)), vqmovun_s16(s16(b))); }
    // Byte lanes: wrapping and unsigned saturating sums and differences.
    ZARN_V T add8(T a, T b) { return vaddq_u8(a, b); }
    ZARN_V T adds8u(T a, T b) { return vqaddq_u8(a, b); }
    ZARN_V T subs8u(T a, T b) { return vqsubq_u8(a, b); }
    // kLanes 16-bit pixels in the first kLanes 16-bit lanes (the others 0):
    // exactly the 2 * kLanes bytes at p read or written, or the two bytes at
    // src + at[k] for lane k.
    ZARN_V T load_half(const uint8_t* p) { return vcombine_u8(vld1_u8(p), vdup_n_u8(0)); }
    ZARN_V void store_half(uint8_t* p, T v) { vst1_u8(p, vget_low_u8(v)); }
    ZARN_V T gather16(const uint8_t* src, const int32_t* at) {
        uint16_t w[4];
        for (int k = 0; k < 4; ++k) __builtin_memcpy(&w[k], src + at[k], 2);
        return vcombine_u8(vreinterpret_u8_u16(vld1_u16(w)), vdup_n_u8(0));
    }
#undef ZARN_V
};
