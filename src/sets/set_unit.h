/* SPDX-License-Identifier: MIT */
// What every set's unit (src/sets/<name>.cpp) includes before its vector
// type: the headers of every kernel family, whose tables it stamps.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "blit/blit_rows.h"
#include "core/dispatch.h"
#include "core/layout.h"
#include "core/simd_isa.h"
#include "core/wrap.h"
#include "pixel/gradient.h"
#include "pixel/span_loops.h"
#include "pixel/span_simd.h"
#include "poly/texel_rows.h"
#include "zarn.h"
