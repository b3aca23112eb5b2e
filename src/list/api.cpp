// SPDX-License-Identifier: MIT
// C exports of the call lists.
#include "core/entry.h"
#include "list/list.h"
#include "zarn.h"

namespace zarn::exports {

int32_t ZARN_ListSize(int32_t calls) { return list_bytes(calls); }

// A null or too small block starts no recording, yet still ends one in progress.
void ZARN_BeginList(void* memory, int32_t bytes) { begin_list(memory, bytes); }

// Counts state and drawing calls, not queries; -1 if nothing was recording or room ran out.
int32_t ZARN_EndList(void) { return end_list(); }

int32_t ZARN_DrawListRows(const void* list, int32_t phase, int32_t y1, int32_t y2) {
    return draw_list_rows(list, phase, y1, y2);
}

int32_t ZARN_ListPhases(const void* list) {
    const ListView v = ready_list(list);
    // Ending marks even an overfull list ready, hence the second test; a list without drawing
    // calls gives 0.
    return v.head && !v.head->overfull ? v.head->phases : -1;
}

}  // namespace zarn::exports

ZARN_DEFINE_ENTRIES(ZARN_EXPORTS_LISTS)
