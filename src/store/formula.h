#pragma once
// The arithmetic formula evaluator behind every quantity: numbers, + - * /, parentheses.
// Every failure gives "?"; nothing escapes it.
#include <QString>

namespace tv {

// Evaluates a formula; a number with two decimals, or "?" on any failure. The second
// argument is kept for callers and has no effect.
QString CalcSiki(const QString& formula, qint16 unused = 2);
// Folds the operators of a text without parentheses (products first, then sums) and
// returns the folded text; on a failure "?" and ok (when given) false.
QString CalcFlatSiki(const QString& text, bool* ok = nullptr);
// CalcSiki without its single-sweep walk over long formulas: every pass rewrites and
// re-reads the whole text. Same results, slower; kept to check the walk against.
QString CalcSikiStepwise(const QString& formula);
// True when c is an operator given the character before it (QChar() at the start):
// "*", "/", "+", or "-" not directly after "*" or "/".
bool IsSikiOperator(QChar c, QChar prev);
// True when text contains "*" or "/".
bool HasMulDiv(const QString& text);
// True when text, after one leading sign is stripped, contains "+" or "-".
bool HasAddSub(const QString& text);
// Text without one leading "+" or "-".
QString StripSign(const QString& text);

} // namespace tv
