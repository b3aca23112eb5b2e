/* SPDX-License-Identifier: MIT */
// Dispatch tables indexed by buffer type and by operator, built from type
// lists so that no entry is written out by hand. Slot 0 of the layout axis
// stands for every type code outside 1 to 4 and holds an entry that writes
// nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/layout.h"

namespace zarn {

template <class... Ts>
struct TypeList {
    static constexpr std::size_t kSize = sizeof...(Ts);
};

// Slot 0 and one slot per buffer type of AllLayouts.
constexpr int kLayoutSlots = AllLayouts::kCount + 1;

// Slot of a buffer type code in a layout-indexed table: the code itself for
// the buffer types (1 to 4), 0 for anything else.
constexpr std::size_t layout_slot(int32_t type) noexcept {
    return (type >= 1 && type < kLayoutSlots) ? static_cast<std::size_t>(type) : 0;
}

// Whether each member of an operator list names its own position as its
// kKind (an enum of the list's order): the check that a list and its enum
// agree position by position.
template <class... Ops>
constexpr bool kinds_in_order(TypeList<Ops...>) noexcept {
    int i = 0;
    bool ok = true;
    ((ok = ok && static_cast<int>(Ops::kKind) == i++), ...);
    return ok;
}

template <class... Ls>
constexpr bool types_in_order(LayoutList<Ls...>) noexcept {
    int32_t expected = 1;
    bool ok = true;
    ((ok = ok && Ls::kType == expected++), ...);
    return ok && sizeof...(Ls) + 1 == kLayoutSlots;
}

// The position of T in a type or layout list; the list's size where T is not
// in it. Table indices come from here rather than being written by hand.
template <class T, template <class...> class List, class... Ts>
constexpr std::size_t index_in(List<Ts...>) noexcept {
    constexpr bool same[] = {std::is_same_v<T, Ts>..., false};
    for (std::size_t i = 0; i < sizeof...(Ts); ++i)
        if (same[i]) return i;
    return sizeof...(Ts);
}

namespace detail {
template <class Fn, template <class, class> class Entry, class L, class... Ops>
constexpr std::array<Fn, sizeof...(Ops)> op_row(TypeList<Ops...>) noexcept {
    return {{Entry<L, Ops>::run...}};
}
}  // namespace detail

// table[layout_slot(type)][op] = Entry<Layout, Op>::run; slot 0 is all `none`.
template <class Fn, template <class, class> class Entry, class OpList, class... Ls>
constexpr auto build_layout_table(Fn none, LayoutList<Ls...>) noexcept {
    using Row = std::array<Fn, OpList::kSize>;
    Row none_row{};
    for (auto& f : none_row) f = none;
    static_assert(types_in_order(LayoutList<Ls...>{}), "slot i must hold buffer type i");
    return std::array<Row, kLayoutSlots>{none_row, detail::op_row<Fn, Entry, Ls>(OpList{})...};
}

}  // namespace zarn
