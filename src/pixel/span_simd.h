// The vector span loops and the switch that lets tests and hosts of the
// internals run the plain loops instead. A vector entry gives exactly the
// bytes of the plain entry it replaces.
#pragma once

#include <cstdint>

#include "pixel/draw_ops.h"
#include "pixel/span.h"

namespace zarn {

// The vector entry for (type, op), or nullptr where only the plain loop exists
// (no vector code for that pair, or a processor without it).
SpanFn span_fn_simd(int32_t type, OpKind op) noexcept;

// Fast paths are on by default where the processor has them; off forces the
// plain loops everywhere.
void set_fast_paths(bool on) noexcept;
bool fast_paths() noexcept;

}  // namespace zarn
