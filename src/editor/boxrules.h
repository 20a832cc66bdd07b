#pragma once
// What every number box of the trace editor takes, and how it says what it takes when it
// refuses a text. The value dialog, the scale, multiplier and move dialogs, the tool panels
// and the formula cells all read their boxes through these rules, so that nothing is
// stored that the quantity engine would read otherwise than the user meant: a box keeps
// the plain text of a taken number (ASCII digits, no blanks, no exponent), and refuses
// every other text with a message that names the range.
#include "store/ranges.h"

#include <QString>
#include <QStringView>

namespace tv {

// How a box reads its text.
enum class BoxForm {
    // A plain decimal of the range (ReadNumberBox).
    Number,
    // A height, or on the walls of part 16 a band "lower-upper" of two heights of the
    // range with the lower below the upper ("1000-1600": the wall above a dado).
    HeightBand,
    // A drawing multiplier or a count of identical compartments or partitions: a whole
    // number of the range that the totals multiply by. Text after the number is kept
    // ("3a" is taken as 3), as the multiplier has always allowed; a point, a digit group,
    // an exponent or a blank after the number is not.
    WholeCount,
};

struct BoxRule {
    BoxForm Form = BoxForm::Number;
    NumberRange Range{};
};

inline constexpr BoxRule NumberRule(const NumberRange& range) { return {BoxForm::Number, range}; }
inline constexpr BoxRule kWholeCountRule{BoxForm::WholeCount, kWholeCountRange};

// Reads what was typed into a box of the rule. Taken: *stored receives the text to store
// (for a number its plain form, for a band both plain numbers joined by "-", for a count
// the text cleaned for the store with the number in ASCII). Empty: nothing but blanks.
NumberBoxRead ReadBox(const BoxRule& rule, QStringView typed, QString* stored = nullptr);
// The number of a box of a plain decimal of the range; 0 for a box it would refuse, and
// for an empty one.
double BoxNumber(QStringView typed, const NumberRange& range);
// The refusal of a box of the rule, naming what it takes.
QString BoxRefusal(const BoxRule& rule);

// The rule of a height typed for lines of part: a band for the walls of part 16.
BoxRule HeightRule(int buiCode);
// The rule of the value dialog's box opened by the command label with the part current
// (the labels that open it with options only get the values of their options).
BoxRule ValueLabelRule(int label, int buiCode);
// The rule of the height asked when lines are copied into part target.
BoxRule CopyHeightRule(int target);
// The rule of the number box InpTx(index) of the processing panels with the part current:
// the B and D of a rectangle, the width and depth of a beam form, heights, classes,
// thicknesses, the count and the sill height of a fitting. The section sizes (8, 15) and
// the spacings (4) have readers of their own; the fitting's sign, W and H (2, 3, 25) are
// filled from the size list and not typed.
BoxRule PanelBoxRule(int index, int buiCode);

// A section size as typed on the column and beam panels, with full-width digits, point and
// "＊" as ASCII and the blanks around it dropped: the text the form check (CheckSizeText)
// is given.
QString SectionSizeText(QStringView typed);
// True when every size between the "*" of a section size ("500*500", "250*125*6*9",
// "500") is a plain decimal of kSectionRange; *stored receives the size with each number
// in its plain form. Which sizes a class takes is CheckSizeText's.
bool ReadSectionSize(QStringView typed, QString* stored = nullptr);
QString SectionSizeRefusal();

// The spacings of the parallel auxiliary lines ("900.900.-450"): every part between the
// points is empty or a whole number of kSpacingRange. *stored receives the text in ASCII.
bool ReadSpacingBox(QStringView typed, QString* stored = nullptr);
QString SpacingRefusal();

// A formula of a formula cell (an addition or deduction row, a formula point's row) as it
// is evaluated and stored: full-width digits, point, signs, "＊", "／" and parentheses as
// ASCII, the blanks around it dropped.
QString FormulaText(QStringView typed);
// Whether a formula gives a quantity the totals carry: made of digits, points, "+", "-",
// "*", "/", parentheses and blanks (none of them inside a number, where the evaluator
// would join two numbers into one), it can be computed, and its value lies within
// kMaxSuryo either way as the evaluator gives it. Letters, an exponent, digit groups and
// the store's separators would be read as something else than what was typed (a letter
// ends a number, so "abc" reads 0). An empty formula is no row and is taken.
bool FormulaTaken(const QString& formula);
QString FormulaRefusal();

} // namespace tv
