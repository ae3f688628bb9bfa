#pragma once

namespace kit {

/// How the corner between two stroked segments is drawn.
enum class LineJoin { miter, round, bevel };

/// How the open end of a stroked line is drawn.
enum class LineCap { butt, round, square };

/// Which points a filled path covers: those it winds around a non-zero number of times, or
/// an odd number of times. Named as Cairo and Qt name it; X.h takes WindingRule for a macro
/// of its own, which the X backend uses beside this.
enum class FillRule { nonZero, evenOdd };

/// A library's own value for `join`, given its values for a miter, a round and a bevel join:
/// how every renderer maps the style onto its library's terms.
template <class Value>
constexpr Value choose(LineJoin join, Value miter, Value round, Value bevel) {
    switch (join) {
        case LineJoin::miter:
            break;
        case LineJoin::round:
            return round;
        case LineJoin::bevel:
            return bevel;
    }
    return miter;
}

/// A library's own value for `cap`, given its values for a butt, a round and a square cap.
template <class Value>
constexpr Value choose(LineCap cap, Value butt, Value round, Value square) {
    switch (cap) {
        case LineCap::butt:
            break;
        case LineCap::round:
            return round;
        case LineCap::square:
            return square;
    }
    return butt;
}

/// A library's own value for `rule`, given its values for the non-zero and even-odd rules.
template <class Value>
constexpr Value choose(FillRule rule, Value nonZero, Value evenOdd) {
    return rule == FillRule::evenOdd ? evenOdd : nonZero;
}

/// How a renderer strokes and fills paths. Every backend reads this and maps it onto its own
/// library's terms; the conformance suite holds each of them to it.
struct StrokeStyle {
    /// The line's width in view units, centred on the path.
    float width;
    LineJoin join;
    LineCap cap;
    /// The longest miter, as a multiple of the line width, before a join is bevelled instead
    /// (the PostScript definition): a corner of angle θ between its segments keeps its point
    /// while 1 / sin(θ / 2) ≤ miterLimit. Some libraries count it in half widths.
    float miterLimit;
    /// The rule for fill and for a stroke's own outline.
    FillRule fillRule;

    friend constexpr bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

/// The kit's one style: the platform's defaults that every component relies on. With a miter
/// limit of 10, corners sharper than about 11.48° are bevelled.
inline constexpr StrokeStyle platformStrokeStyle{1, LineJoin::miter, LineCap::butt, 10,
                                                 FillRule::nonZero};

}  // namespace kit
