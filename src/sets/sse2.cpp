// SPDX-License-Identifier: MIT
// The SSE2 set: every kernel family on 16-byte vectors (core/vec_sse2.h).
#include <immintrin.h>

#include "sets/set_unit.h"

namespace zarn {
namespace {

#include "core/vec_sse2.h"
#include "sets/kernels.inc"

}  // namespace

constinit const SimdSet sets::sse2 = kernel_set("sse2", &cpu_has_sse2);

}  // namespace zarn
