// SPDX-License-Identifier: MIT
// The WebAssembly SIMD128 set: every kernel family on 16-byte vectors
// (core/vec_wasm128.h). Built only into a module made with -msimd128
// (ZARN_WASM_SIMD), which an engine without SIMD128 refuses to load, so the
// set is always present where it runs.
#include <wasm_simd128.h>

#include "sets/set_unit.h"

namespace zarn {
namespace {

#include "core/vec_wasm128.h"
#include "sets/kernels.inc"

bool always() noexcept { return true; }

}  // namespace

constinit const SimdSet sets::wasm128 = kernel_set("wasm128", &always);

}  // namespace zarn
