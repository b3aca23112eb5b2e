/* SPDX-License-Identifier: MIT */
// The entry of every export. Each C function of the export list is generated
// (cmake/exports.cmake writes ZARN_ENTRY_<name> into zarn_entries.inc) as
//
//     if (ZARN_ENTRY_HOOKED()) return hooked_entry<Export::name, &exports::name>(args...);
//     return exports::name(args...);
//
// where exports::name is the implementation, defined in its family's api.cpp
// beside the ZARN_DEFINE_ENTRIES line that stamps out the C functions. The
// test is one load and one branch that is never taken unless the calling
// thread's state has a hook (a list recording). The hooked path packs the
// arguments into an EntryCall and hands it to the hook, which may run the
// implementation (call.run) or keep the call. A build with ZARN_CHECKED
// defined takes the hooked path on every call and passes it to
// checked_entry(call), which that build defines; it ends with pass_entry(call).
#pragma once

#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "state/state.h"
#include "zarn.h"

namespace zarn {

// The implementations behind the C functions, declared from the export list.
namespace exports {
#define ZARN_DECLARE_IMPLEMENTATION(result, name, params, bytes) result name params;
ZARN_EXPORTS(ZARN_DECLARE_IMPLEMENTATION)
#undef ZARN_DECLARE_IMPLEMENTATION
}  // namespace exports

// One identifier per export, in the order of the export list.
enum class Export : uint16_t {
#define ZARN_EXPORT_ID(result, name, params, bytes) name,
    ZARN_EXPORTS(ZARN_EXPORT_ID)
#undef ZARN_EXPORT_ID
        kCount
};
constexpr int kExportCount = static_cast<int>(Export::kCount);

// The name of an export, as the export list spells it.
const char* export_name(Export id) noexcept;

// Arguments travel as 32-bit words, each argument in the words its size
// needs (a pointer takes two on 64-bit targets), in parameter order.
template <class T>
constexpr int words_of() noexcept {
    return static_cast<int>((sizeof(T) + 3) / 4);
}
template <class R, class... A>
constexpr int argument_words(R (*)(A...)) noexcept {
    return (0 + ... + words_of<A>());
}
constexpr int kMaxEntryWords = [] {
    int most = 0;
#define ZARN_ENTRY_WORDS(result, name, params, bytes) \
    most = argument_words(&exports::name) > most ? argument_words(&exports::name) : most;
    ZARN_EXPORTS(ZARN_ENTRY_WORDS)
#undef ZARN_ENTRY_WORDS
    return most;
}();

// The argument words of each export, by Export.
constexpr int kEntryWords[] = {
#define ZARN_ENTRY_WORD_COUNT(result, name, params, bytes) argument_words(&exports::name),
    ZARN_EXPORTS(ZARN_ENTRY_WORD_COUNT)
#undef ZARN_ENTRY_WORD_COUNT
};

// One call on its way through the hooked path.
struct EntryCall {
    Export id;
    uint32_t words[kMaxEntryWords];    // the arguments
    uint64_t result;                   // the return value, once the call has run
    void (*run)(EntryCall&) noexcept;  // runs the implementation on `words`, storing `result`
};

// A state's hook: set in LibraryState::entry_hook, it receives every call
// the thread makes on that state.
struct EntryHook {
    void (*call)(EntryHook& self, EntryCall& call) noexcept;
};

namespace detail {

template <class T>
void put_word(uint32_t* words, int& at, T value) noexcept {
    std::memcpy(words + at, &value, sizeof(T));
    at += words_of<T>();
}

template <class T>
T get_word(const uint32_t* words, int& at) noexcept {
    T value;
    std::memcpy(&value, words + at, sizeof(T));
    at += words_of<T>();
    return value;
}

template <class R, class... A>
std::tuple<A...> unpack(R (*)(A...), [[maybe_unused]] const uint32_t* words) noexcept {
    [[maybe_unused]] int at = 0;
    return std::tuple<A...>{get_word<A>(words, at)...};  // braces: evaluated left to right
}

}  // namespace detail

// The arguments of `call` as the implementation Impl takes them.
template <auto Impl>
auto entry_arguments(const uint32_t* words) noexcept {
    return detail::unpack(Impl, words);
}

// Runs Impl on the packed arguments; the result, if any, goes to call.result.
template <auto Impl>
void run_entry(EntryCall& call) noexcept {
    using R = decltype(std::apply(Impl, entry_arguments<Impl>(call.words)));
    if constexpr (std::is_void_v<R>) {
        std::apply(Impl, entry_arguments<Impl>(call.words));
    } else {
        const R r = std::apply(Impl, entry_arguments<Impl>(call.words));
        call.result = 0;
        std::memcpy(&call.result, &r, sizeof(R));
    }
}

// The end of the hooked path: the state's hook when it has one, else the
// implementation.
inline void pass_entry(EntryCall& call) noexcept {
    if (EntryHook* const h = state().entry_hook)
        h->call(*h, call);
    else
        call.run(call);
}

#if defined(ZARN_CHECKED)
// Defined by the checked build: inspects the call, then passes it on.
void checked_entry(EntryCall& call) noexcept;
#define ZARN_ENTRY_HOOKED() true
#else
#define ZARN_ENTRY_HOOKED() __builtin_expect(::zarn::state().entry_hook != nullptr, 0)
#endif

template <Export id, auto Impl, class... A>
auto hooked_entry(A... a) noexcept {
    EntryCall call;
    call.id = id;
    call.run = &run_entry<Impl>;
    [[maybe_unused]] int at = 0;
    (detail::put_word(call.words, at, a), ...);
#if defined(ZARN_CHECKED)
    checked_entry(call);
#else
    pass_entry(call);
#endif
    using R = decltype(Impl(a...));
    if constexpr (!std::is_void_v<R>) {
        R r;
        std::memcpy(&r, &call.result, sizeof(R));
        return r;
    }
}

}  // namespace zarn

// Stamps out the C functions of one section of the export list, in the file
// that defines their implementations.
#include "zarn_entries.inc"
#define ZARN_DEFINE_ENTRY(result, name, params, bytes) ZARN_ENTRY_##name
#define ZARN_DEFINE_ENTRIES(section) section(ZARN_DEFINE_ENTRY)
