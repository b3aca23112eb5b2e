// SPDX-License-Identifier: MIT
// The AVX2 set: every kernel family on 32-byte vectors (core/vec_avx2.h).
#include <immintrin.h>

#include "sets/set_unit.h"

namespace zarn {
namespace {

#include "core/vec_avx2.h"
#include "sets/kernels.inc"

}  // namespace

constinit const SimdSet sets::avx2 = kernel_set("avx2", &cpu_has_avx2);

}  // namespace zarn
