/* SPDX-License-Identifier: MIT */
// The instruction sets, best first: the list every set-indexed thing is
// derived from (the switch's choice, the tests, the fuzz twins). Each entry
// stands under the build flag that CMakeLists.txt defines where the build has
// the set (zarn_simd_set), and names the SimdSet that the set's unit
// src/sets/<name>.cpp defines as zarn::sets::<name>, on its vector type
// core/vec_<name>.h. Included with ZARN_SIMD_SET(name) defined.
#if defined(ZARN_SIMD_AVX2)
ZARN_SIMD_SET(avx2)
#endif
#if defined(ZARN_SIMD_SSE2)
ZARN_SIMD_SET(sse2)
#endif
#if defined(ZARN_SIMD_NEON)
ZARN_SIMD_SET(neon)
#endif
#if defined(ZARN_SIMD_WASM128)
ZARN_SIMD_SET(wasm128)
#endif
