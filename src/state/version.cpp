// SPDX-License-Identifier: MIT
// ZARN_Version: the header's version, as the library was built with it.
#include "core/entry.h"
#include "zarn.h"

namespace zarn::exports {

int32_t ZARN_Version(void) { return ZARN_VERSION; }

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_VERSION)
