// SPDX-License-Identifier: MIT
// Checks the export list against the declarations: on 32-bit targets the
// argument bytes of each entry (the @N of its decorated name) must equal the
// size of its parameters.
#include "zarn.h"

namespace {

template <class R, class... A>
constexpr int argument_bytes(R(ZARN_CALL*)(A...)) noexcept {
    return (0 + ... + static_cast<int>(sizeof(A)));
}

#define ZARN_CHECK_EXPORT_BYTES(result, name, params, bytes) \
    static_assert(sizeof(void*) != 4 || argument_bytes(&name) == (bytes), #name " argument bytes");
ZARN_EXPORTS(ZARN_CHECK_EXPORT_BYTES)
#undef ZARN_CHECK_EXPORT_BYTES

}  // namespace
