#pragma once
// The numbers this program takes: the range of every kind of value a user types into a
// number box, the one rule every box reads its text with, and the largest quantity one
// element may give.
//
// The ranges are wide enough for any real building and narrow enough that what they give
// together stays exact: a single element's quantity within kMaxSuryo, times a drawing
// multiplier and a compartment count of at most kMaxBaisu each (store/zumen.h), is carried
// exactly by both totals and their stored and printed forms.
#include <QString>
#include <QStringView>

namespace tv {

// The largest magnitude of one quantity an element gives before any multiplier (a floor
// area, a wall area, a length, a count). A quantity beyond it, or one that cannot be
// computed ("?"), is named to the user and left out of every total.
constexpr double kMaxSuryo = 9999999.99;
inline const QString kMaxSuryoText = QStringLiteral("9999999.99");

// What a number box takes: a plain decimal from Min to Max with at most Decimals places
// after the point (0: whole numbers only).
struct NumberRange {
    double Min = 0;
    double Max = 0;
    int Decimals = 0;
};

// The ranges of the values typed in the editor, the item sets and the fittings.
// Heights, sill heights and thicknesses are millimetres.
inline constexpr NumberRange kHeightRange{1, 100000, 2};        // heights of walls, columns, ...
inline constexpr NumberRange kSillRange{0, 100000, 2};          // 下端H of a fitting
inline constexpr NumberRange kCoefRange{0, 9999, 4};            // coefficients (0 and 1: none)
inline constexpr NumberRange kCountRange{0, 9999999.99, 2};     // typed quantities of points
inline constexpr NumberRange kWholeCountRange{1, 9999, 0};      // identical partitions, fittings
inline constexpr NumberRange kScaleLengthRange{1, 1000000, 2};  // the real length of a scale line
inline constexpr NumberRange kThicknessRange{0, 1000, 2};       // coating thickness of a section
inline constexpr NumberRange kClassRange{1, 14, 0};             // the class of a section
inline constexpr NumberRange kOffsetRange{-1000000, 1000000, 2};  // moves of a whole drawing
inline constexpr NumberRange kSideRange{0, 1000000, 2};         // B and D of a rectangle (0: not given)
inline constexpr NumberRange kSectionRange{0.01, 10000, 2};     // each size of a steel section or beam form
inline constexpr NumberRange kSpacingRange{-1000000, 1000000, 0};  // spacings of auxiliary lines ("." parts them)
inline constexpr NumberRange kItemValueRange{10, 100000, 2};   // mm of an item line (board width)
// The fittings estimate. Together they keep every total of a fitting row within kMaxSuryo:
// glass 100 m2 x 99 panes x 999 places, sealing and filling (30 m + 1 m) x 2 x 20 runs x
// 999 places, areas 900 m2 x 10 x 999 places, lengths 1000 m x 999 places.
inline constexpr NumberRange kFittingSizeRange{1, 30000, 2};   // W and H of a fitting (mm)
inline constexpr NumberRange kAllowanceRange{0, 1000, 2};      // glass and run allowances (mm)
inline constexpr NumberRange kFittingCountRange{1, 999, 0};    // bodies of a fitting, places of a row
inline constexpr NumberRange kPaneCountRange{1, 99, 0};        // panes a place
inline constexpr NumberRange kRunCountRange{0, 20, 0};         // vertical or horizontal runs
inline constexpr NumberRange kFittingCoefRange{0.0001, 10, 4}; // factor of a fitting's area item
inline constexpr NumberRange kPaneSideRange{0, 30, 3};         // GW and GH of a pane (m)
inline constexpr NumberRange kPaneAreaRange{0.01, 100, 2};     // GW*GH, one pane (m2)
inline constexpr NumberRange kFittingAreaRange{0.01, 900, 2};  // area formula of a fitting (m2)
inline constexpr NumberRange kFittingLengthRange{0.01, 1000, 2};  // length formula of a fitting (m)

enum class NumberBoxRead {
    Taken,    // a plain decimal within the range
    Empty,    // nothing but blanks
    Refused,  // no plain decimal, or one outside the range
};

// Reads what a user typed into a number box. Blanks before and after the number are
// ignored, and full-width digits, point, plus and minus count as their ASCII forms. The
// rest must be a plain decimal: an optional sign, digits with at most one point (no
// exponent, no digit grouping, nothing after it), within the range and with no more
// places than it allows. value receives the number and plain its text as the box stores
// it (ASCII, without blanks or a plus sign).
NumberBoxRead ReadNumberBox(QStringView typed, const NumberRange& range, double* value = nullptr,
                            QString* plain = nullptr);
// Full-width digits, point, plus and minus as their ASCII forms (ＩＭＥ input).
QString NarrowDigits(QStringView text);
// NarrowDigits, and the full-width marks of a formula ("＊", "／", "（", "）") as theirs too.
QString NarrowFormula(QStringView text);

// The range as the messages name it: "1～100000", "0～9999999.99".
QString RangeText(const NumberRange& range);
// The refusal of a box whose text is no number of the range, naming the range:
// "数値が不正です。" CR LF "1～100000の数値を入力してください。" (whole numbers: "の整数を",
// with places: "の数値（小数点以下2桁まで）を").
QString NumberRangeMessage(const NumberRange& range);

} // namespace tv
