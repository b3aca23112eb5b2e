// SPDX-License-Identifier: MIT
// The outline writers ZARN_OpenEllipseFX, ZARN_OpenEllipse and
// ZARN_OpenCircle, and the dispatchers ZARN_Ellipse and ZARN_Circle.
//
// An outline is the row sweep, i = 0 .. ry - 1 with w(i) from circle_table
// scaled by rx, plotting (cx -+ w, cy - i) then (cx -+ w, cy + i), followed by
// the column sweep, i = 0 .. rx - 1 with h(i) scaled by ry, plotting
// (cx -+ i, cy - h) then (cx -+ i, cy + h). Points repeat (the axis points,
// and wherever both sweeps meet), and the blending modes show it, so every
// point is plotted as often and in the order the sweeps give.
#include <cstddef>
#include <cstdint>

#include "core/dispatch.h"
#include "core/layout.h"
#include "pixel/span.h"
#include "shapes/ellipse_geometry.h"
#include "shapes/shapes.h"
#include "state/state.h"

namespace zarn {

namespace {

struct OutlineArgs {
    int32_t cx, cy, rx, ry;
};

// Plots the four points (cx - a, cy - b), (cx + a, cy - b), (cx - a, cy + b),
// (cx + a, cy + b) in that order through put(row, x), each row's address
// computed once. Clipped plots only the points inside the viewport.
template <class Clip, class Put>
struct QuadPlotter {
    Put put;
    EllipseView view;

    void row(int64_t y, int64_t x_left, int64_t x_right) const noexcept {
        if (Clip::kTests && !view.in_rows(y)) return;
        // Unclipped coordinates beyond 32 bits are outside the contract and wrap.
        uint8_t* const r = view.dest.row(static_cast<int32_t>(y));
        if (!Clip::kTests || view.in_columns(x_left)) put(r, static_cast<int32_t>(x_left));
        if (!Clip::kTests || view.in_columns(x_right)) put(r, static_cast<int32_t>(x_right));
    }
    void quad(int64_t cx, int64_t cy, int64_t a, int64_t b) const noexcept {
        row(cy - b, cx - a, cx + a);
        row(cy + b, cx - a, cx + a);
    }
};

template <class Clip>
OffsetWalk walk_for(bool rows, bool columns, const OutlineArgs& e, const EllipseView& v) noexcept {
    if constexpr (!Clip::kTests) return OffsetWalk::everything();
    OffsetWalk w;
    if (rows) w.rows_about(e.cy, v);
    if (columns) w.columns_about(e.cx, v);
    return w;
}

// The outline point set in its order: the row sweep, then the column sweep.
template <class Clip, class Plotter>
void ellipse_points(const Plotter& plot, const OutlineArgs& e) noexcept {
    if (e.ry > 0) {
        TableIndexWalk index(e.ry);
        walk_for<Clip>(true, false, e, plot.view).run(0, int64_t{e.ry} - 1, [&](int64_t i) {
            plot.quad(e.cx, e.cy, plot.view.half_extent_at(index.at(i), e.rx), i);
        });
    }
    if (e.rx > 0) {
        TableIndexWalk index(e.rx);
        walk_for<Clip>(false, true, e, plot.view).run(0, int64_t{e.rx} - 1, [&](int64_t i) {
            plot.quad(e.cx, e.cy, i, plot.view.half_extent_at(index.at(i), e.ry));
        });
    }
}

// The same points for a circle (rx = ry = r) in one loop, w(i) computed once
// per step for both sweeps; only the order of the stores differs, which a
// plain copy cannot show.
template <class Clip, class Plotter>
void circle_points(const Plotter& plot, const OutlineArgs& e) noexcept {
    if (e.rx <= 0) return;
    TableIndexWalk index(e.rx);
    walk_for<Clip>(true, true, e, plot.view).run(0, int64_t{e.rx} - 1, [&](int64_t i) {
        const int64_t w = plot.view.half_extent_at(index.at(i), e.rx);
        plot.quad(e.cx, e.cy, w, i);
        plot.quad(e.cx, e.cy, i, w);
    });
}

// The plain-copy store loops, one per layout, figure and clip class.
template <bool Circle, class Clip>
struct CopyOutline {
    static constexpr bool kCircle = Circle;
    using ClipKind = Clip;
};
using CopyOutlines = TypeList<CopyOutline<false, Unclipped>, CopyOutline<false, Clipped>, CopyOutline<true, Unclipped>,
                              CopyOutline<true, Clipped>>;

template <bool Circle>
constexpr std::size_t copy_index(ClipClass c) noexcept {
    constexpr std::size_t unclipped = index_in<CopyOutline<Circle, Unclipped>>(CopyOutlines{});
    constexpr std::size_t clipped = index_in<CopyOutline<Circle, Clipped>>(CopyOutlines{});
    static_assert(unclipped < CopyOutlines::kSize && clipped < CopyOutlines::kSize);
    return c == ClipClass::Inside ? unclipped : clipped;
}

using CopyOutlineFn = void (*)(const EllipseView&, const OutlineArgs&, uint32_t) noexcept;

void copy_nothing(const EllipseView&, const OutlineArgs&, uint32_t) noexcept {}

template <class L>
struct StorePixel {
    uint32_t value;
    void operator()(uint8_t* row, int32_t x) const noexcept { L::store(L::at(row, x), value); }
};

template <class L, class Variant>
struct CopyOutlineLoop {
    static void run(const EllipseView& view, const OutlineArgs& e, uint32_t pixel) noexcept {
        using Clip = typename Variant::ClipKind;
        const QuadPlotter<Clip, StorePixel<L>> plot{StorePixel<L>{pixel & L::kValueMask}, view};
        if constexpr (Variant::kCircle)
            circle_points<Clip>(plot, e);
        else
            ellipse_points<Clip>(plot, e);
    }
};

constexpr auto kCopyOutlines =
    build_layout_table<CopyOutlineFn, CopyOutlineLoop, CopyOutlines>(&copy_nothing, AllLayouts{});

// Blending modes: every point through the pixel writer chosen once.
struct PutThroughWriter {
    PixelFn fn;
    uint32_t value;
    int32_t alpha;
    void operator()(uint8_t* row, int32_t x) const noexcept { fn(row, x, value, alpha); }
};

// ZARN_OpenEllipse and ZARN_OpenCircle: blending modes go to
// ZARN_OpenEllipseFX, unclipped with the converted colour when the whole
// figure is inside the viewport; the plain copy runs its own store loop.
void open_outline(const LibraryState& s, bool circle, const OutlineArgs& e, uint32_t colour, int32_t mode) noexcept {
    const ClipClass c = classify_ellipse_clip(s, e.cx, e.cy, e.rx, e.ry);
    if (c == ClipClass::Outside) return;
    const int32_t type = s.dest_type;
    if ((mode & kBlendMask) != 0) {
        if (c == ClipClass::Inside)
            open_ellipse_fx(s, e.cx, e.cy, e.rx, e.ry, colour_for_type(colour, type), mode, 1);
        else
            open_ellipse_fx(s, e.cx, e.cy, e.rx, e.ry, colour, mode, 0);
        return;
    }
    const std::size_t variant = circle ? copy_index<true>(c) : copy_index<false>(c);
    kCopyOutlines[layout_slot(type)][variant](EllipseView::of(s), e, colour_for_type(colour, type));
}

// The dispatchers: bit 0 of the mode chooses the outline; otherwise the
// figure is filled, unclipped when it is wholly inside the viewport.
void filled_figure(const LibraryState& s, const OutlineArgs& e, uint32_t colour, int32_t mode) noexcept {
    const ClipClass c = classify_ellipse_clip(s, e.cx, e.cy, e.rx, e.ry);
    if (c == ClipClass::Outside) return;
    const uint32_t pixel = colour_for_type(colour, s.dest_type);
    if (c == ClipClass::Partial)
        filled_ellipse(s, e.cx, e.cy, e.rx, e.ry, pixel, mode);
    else
        filled_ellipse_nc(s, e.cx, e.cy, e.rx, e.ry, pixel, mode);
}

}  // namespace

// A mode without a blending bit (a direct call with a copy mode included)
// reaches the pixel writers as 0 and draws nothing; so does a negative radius.
void open_ellipse_fx(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour,
                     int32_t mode, int32_t unclipped) noexcept {
    if (rx < 0 || ry < 0) return;
    const uint32_t pixel = unclipped != 0 ? colour : colour_for_type(colour, s.dest_type);
    const PixelWriter w = make_pixel_writer(pixel, mode & kBlendMask, s);
    if (!w.writes) return;
    const PutThroughWriter put{w.fn, w.value, w.alpha};
    const OutlineArgs e{cx, cy, rx, ry};
    const EllipseView view = EllipseView::of(s);
    if (unclipped != 0)
        ellipse_points<Unclipped>(QuadPlotter<Unclipped, PutThroughWriter>{put, view}, e);
    else
        ellipse_points<Clipped>(QuadPlotter<Clipped, PutThroughWriter>{put, view}, e);
}

void open_ellipse(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour,
                  int32_t mode) noexcept {
    open_outline(s, false, OutlineArgs{cx, cy, rx, ry}, colour, mode);
}

void open_circle(const LibraryState& s, int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode) noexcept {
    open_outline(s, true, OutlineArgs{cx, cy, r, r}, colour, mode);
}

void ellipse(const LibraryState& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour,
             int32_t mode) noexcept {
    if ((mode & 1) != 0) return open_ellipse(s, cx, cy, rx, ry, colour, mode);
    filled_figure(s, OutlineArgs{cx, cy, rx, ry}, colour, mode);
}

void circle(const LibraryState& s, int32_t cx, int32_t cy, int32_t r, uint32_t colour, int32_t mode) noexcept {
    if ((mode & 1) != 0) return open_circle(s, cx, cy, r, colour, mode);
    filled_figure(s, OutlineArgs{cx, cy, r, r}, colour, mode);
}

}  // namespace zarn
