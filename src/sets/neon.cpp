// SPDX-License-Identifier: MIT
// The NEON set: every kernel family on 16-byte vectors (core/vec_neon.h).
// Part of every 64-bit ARM processor; on 32-bit ARM, where Debian's
// baseline has only VFP, the unit's kernels carry the NEON target and the
// set runs where the kernel reports NEON among the processor's capabilities.
#include <arm_neon.h>

#include "sets/set_unit.h"

#if !defined(__aarch64__) && defined(__linux__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace zarn {
namespace {

#include "core/vec_neon.h"
#include "sets/kernels.inc"

bool neon_present() noexcept {
#if defined(__aarch64__)
    return true;
#elif defined(__linux__)
    return (getauxval(AT_HWCAP) & HWCAP_NEON) != 0;
#else
    return false;
#endif
}

}  // namespace

constinit const SimdSet sets::neon = kernel_set("neon", &neon_present);

}  // namespace zarn
