// SSE2 span loops. On 16-bit pixels each pixel's fields are spread into 16-bit
// lanes (the layout's channels say where), the mode's operator runs on the
// lanes and the fields are packed back; on pixels with byte channels the span
// is worked as bytes. The last pixels short of a whole step go through the
// plain loop.
#include "pixel/span_simd.h"

#if defined(__SSE2__) && !defined(ZARN_PLAIN_ONLY)
#include <emmintrin.h>

#include "pixel/span_loops.h"
#include "state/dispatch.h"
#include "state/layout.h"

#if defined(__i386__)
#include <cpuid.h>
#endif

namespace zarn {
namespace {

// Eight pixels as three vectors of 16-bit channel values.
struct Channels8 {
    __m128i c[3];
};

// Eight 16-bit pixels in one vector, their fields spread into channel lanes.
template <class L>
struct Lanes {
    static_assert(L::kBytes == 2);
    static __m128i load_word(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static Channels8 unpack(const uint8_t* p) {
        const __m128i v = load_word(p);
        return {{field(v, L::kRed), field(v, L::kGreen), field(v, L::kBlue)}};
    }
    static void pack(uint8_t* p, const Channels8& ch) {
        const __m128i v = _mm_or_si128(
            _mm_or_si128(_mm_sll_epi16(ch.c[0], count(L::kRed)), _mm_sll_epi16(ch.c[1], count(L::kGreen))),
            _mm_sll_epi16(ch.c[2], count(L::kBlue)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }

private:
    static __m128i count(Channel c) { return _mm_cvtsi32_si128(c.shift); }
    static __m128i field(__m128i v, Channel c) {
        return _mm_and_si128(_mm_srl_epi16(v, count(c)), _mm_set1_epi16(static_cast<short>(c.max())));
    }
};

// The arithmetic operators on 16-bit lanes of channel values; max is the
// channel maximum in every lane, alpha128 the ink alpha times 128.
struct LaneArgs {
    __m128i max;
    __m128i alpha128;
};

template <class Op>
struct LaneOp;

// d + floor((s - d) * a / 256): mulhi gives floor(2(s - d) * 128a / 65536),
// the same value, with both factors inside 16 bits (|2(s - d)| <= 510, 128a <= 32512).
template <>
struct LaneOp<InkAlphaOp> {
    static __m128i apply(__m128i d, __m128i s, const LaneArgs& a) {
        return _mm_add_epi16(d, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(s, d), 1), a.alpha128));
    }
};
template <>
struct LaneOp<HalfOp> {
    static __m128i apply(__m128i d, __m128i s, const LaneArgs&) { return _mm_srli_epi16(_mm_add_epi16(d, s), 1); }
};
template <>
struct LaneOp<AddOp> {
    static __m128i apply(__m128i d, __m128i s, const LaneArgs& a) { return _mm_min_epi16(_mm_add_epi16(d, s), a.max); }
};
template <>
struct LaneOp<SubOp> {
    static __m128i apply(__m128i d, __m128i s, const LaneArgs&) {
        return _mm_max_epi16(_mm_sub_epi16(d, s), _mm_setzero_si128());
    }
};

template <class L, class Op>
void span_channels_sse2(uint8_t* row, int32_t x, int32_t n, uint32_t value, int32_t alpha) noexcept {
    uint8_t* p = L::at(row, x);
    value &= L::kValueMask;
    const Channel fields[3] = {L::kRed, L::kGreen, L::kBlue};
    Channels8 s;
    LaneArgs args[3];
    for (int i = 0; i < 3; ++i) {
        s.c[i] = _mm_set1_epi16(static_cast<short>(fields[i].get(value)));
        args[i] = {_mm_set1_epi16(static_cast<short>(fields[i].max())), _mm_set1_epi16(static_cast<short>(alpha * 128))};
    }
    for (; n >= 8; n -= 8, p += 8 * L::kBytes) {
        Channels8 d = Lanes<L>::unpack(p);
        for (int i = 0; i < 3; ++i) d.c[i] = LaneOp<Op>::apply(d.c[i], s.c[i], args[i]);
        Lanes<L>::pack(p, d);
    }
    span_per_pixel<L, Op>(p, n, value, alpha);
}

// AND, OR, XOR on the stored words.
template <class Op>
__m128i word_op(__m128i d, __m128i s) {
    if constexpr (std::is_same_v<Op, AndOp>) return _mm_and_si128(d, s);
    else if constexpr (std::is_same_v<Op, OrOp>) return _mm_or_si128(d, s);
    else return _mm_xor_si128(d, s);
}

template <class Op>
constexpr bool kChannelOp = std::is_same_v<Op, InkAlphaOp> || std::is_same_v<Op, HalfOp> ||
                            std::is_same_v<Op, AddOp> || std::is_same_v<Op, SubOp>;
template <class Op>
constexpr bool kWordOp = std::is_same_v<Op, AndOp> || std::is_same_v<Op, OrOp> || std::is_same_v<Op, XorOp>;

// Pixels whose channels are whole bytes (three-byte and 32-bit): the span is
// a run of bytes, each combined with the matching byte of the value laid out
// once over a 48-byte block (16 three-byte or 12 four-byte pixels). Channel
// bytes go through the lane operators in 16-bit lanes; bytes outside the
// channels (the 32-bit top byte) are cleared afterwards, as the rule says.
// The bitwise modes combine the bytes as they stand.
template <class L, class Op>
void span_bytes_sse2(uint8_t* row, int32_t x, int32_t n, uint32_t value, int32_t alpha) noexcept {
    static_assert(L::kRed.bits == 8 && L::kGreen.bits == 8 && L::kBlue.bits == 8);
    constexpr int kBlockBytes = 48;
    constexpr int kBlockPixels = kBlockBytes / L::kBytes;
    uint8_t* p = L::at(row, x);
    value &= L::kValueMask;
    alignas(16) uint8_t pattern[kBlockBytes];
    alignas(16) uint8_t keep[kBlockBytes];
    for (int i = 0; i < kBlockPixels; ++i) {
        L::store(pattern + i * L::kBytes, value);
        L::store(keep + i * L::kBytes, L::kChannelMask);
    }
    __m128i s[3], k[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16 * i));
        k[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(keep + 16 * i));
    }
    const __m128i zero = _mm_setzero_si128();
    const LaneArgs args{_mm_set1_epi16(255), _mm_set1_epi16(static_cast<short>(alpha * 128))};
    for (; n >= kBlockPixels; n -= kBlockPixels, p += kBlockBytes) {
        for (int i = 0; i < 3; ++i) {
            __m128i* q = reinterpret_cast<__m128i*>(p + 16 * i);
            const __m128i d = _mm_loadu_si128(q);
            if constexpr (kWordOp<Op>) {
                _mm_storeu_si128(q, word_op<Op>(d, s[i]));
            } else {
                const __m128i lo = LaneOp<Op>::apply(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s[i], zero), args);
                const __m128i hi = LaneOp<Op>::apply(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s[i], zero), args);
                _mm_storeu_si128(q, _mm_and_si128(_mm_packus_epi16(lo, hi), k[i]));
            }
        }
    }
    span_per_pixel<L, Op>(p, n, value, alpha);
}

template <class L, class Op>
void span_words_sse2(uint8_t* row, int32_t x, int32_t n, uint32_t value, int32_t alpha) noexcept {
    uint8_t* p = L::at(row, x);
    value &= L::kValueMask;
    const __m128i s = L::kBytes == 2 ? _mm_set1_epi16(static_cast<short>(value)) : _mm_set1_epi32(static_cast<int>(value));
    constexpr int kPerVector = 16 / L::kBytes;
    for (; n >= kPerVector; n -= kPerVector, p += 16) {
        __m128i* q = reinterpret_cast<__m128i*>(p);
        _mm_storeu_si128(q, word_op<Op>(_mm_loadu_si128(q), s));
    }
    span_per_pixel<L, Op>(p, n, value, alpha);
}

template <class L, class Op>
struct Sse2Entry {
    static constexpr SpanFn pick() noexcept {
        if constexpr (kChannelOp<Op> && L::kBytes == 2) return &span_channels_sse2<L, Op>;
        else if constexpr (kChannelOp<Op>) return &span_bytes_sse2<L, Op>;
        else if constexpr (kWordOp<Op> && L::kBytes == 3) return &span_bytes_sse2<L, Op>;
        else if constexpr (kWordOp<Op>) return &span_words_sse2<L, Op>;
        else return nullptr;  // copy already stores whole groups; nothing needs no loop
    }
    static constexpr SpanFn run = pick();
};

constexpr auto kSse2Table = build_layout_table<SpanFn, Sse2Entry, DrawOps>(nullptr, AllLayouts{});

bool cpu_has_sse2() noexcept {
#if defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && ((edx >> 26) & 1u);
#else
    return true;  // part of the x86-64 baseline
#endif
}

// Off until first asked, so that loading the library runs nothing.
int g_fast_paths = -1;

}  // namespace

void set_fast_paths(bool on) noexcept { g_fast_paths = on && cpu_has_sse2() ? 1 : 0; }

bool fast_paths() noexcept {
    if (g_fast_paths < 0) g_fast_paths = cpu_has_sse2() ? 1 : 0;
    return g_fast_paths == 1;
}

SpanFn span_fn_simd(int32_t type, OpKind op) noexcept {
    return fast_paths() ? kSse2Table[layout_slot(type)][static_cast<int>(op)] : nullptr;
}

}  // namespace zarn

#else  // no SSE2 on this target, or a plain-only build: the plain loops serve every span

namespace zarn {
void set_fast_paths(bool) noexcept {}
bool fast_paths() noexcept { return false; }
SpanFn span_fn_simd(int32_t, OpKind) noexcept { return nullptr; }
}  // namespace zarn

#endif
