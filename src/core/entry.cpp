// SPDX-License-Identifier: MIT
#include "core/entry.h"

namespace zarn {

// Indexes a name table expanded from the same list as the enum, so positions match without upkeep.
const char* export_name(Export id) noexcept {
    static constexpr const char* kNames[] = {
#define ZARN_EXPORT_NAME(result, name, params, bytes) #name,
        ZARN_EXPORTS(ZARN_EXPORT_NAME)
#undef ZARN_EXPORT_NAME
    };
    const auto i = static_cast<unsigned>(id);
    // kCount and any value above it give an empty string, never null or a read past the table.
    return i < static_cast<unsigned>(kExportCount) ? kNames[i] : "";
}

}  // namespace zarn
