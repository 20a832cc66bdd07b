/*
 * Checks what is typed into the trace editor's number boxes and gives back the plain text to
 * store. ReadBox picks a reader by the rule's form: the plain decimal reader ReadNumberBox, the
 * whole count reader, or the height band reader, which reads each half through ReadNumberBox.
 * ValueLabelRule, PanelBoxRule and HeightRule map a dialog label, a panel box index or a part code
 * to a rule. Section sizes, spacings and formulas are split by their own separators, and each
 * piece is read separately. Each refusal message is built from the same range that the matching
 * reader checks.
 */
#include "editor/boxrules.h"

#include "quantity/engine.h"
#include "store/exactformula.h"
#include "store/numbers.h"
#include "store/text.h"
#include "store/zumen.h"

#include <QStringList>

namespace tv {

namespace {

// The options the value dialog shows for labels 50 and 56 as values, for a box that would
// stand in their place: no deduction, surface layer, all layers; one side, both sides.
constexpr NumberRange kSkirtingOptionRange{0, 2, 0};
constexpr NumberRange kSideOptionRange{1, 2, 0};

// Digits are narrowed to ASCII and the blanks around them are dropped. Every reader here except
// the formula reader starts from this text.
QString Narrow(QStringView typed) { return NarrowDigits(typed).trimmed(); }

// What a whole count may not have right after its number: what would make it another
// number (places, digit groups, an exponent, a blank before more digits) or a formula.
bool ContinuesNumber(QChar c)
{
    // Both the ASCII and the full-width forms of the point, the comma and the exponent letter are
    // listed, so either form refuses the count.
    static const QString kMarks = QStringLiteral(".,、，eEｅＥ+-*/");
    // The text is trimmed, so a blank here always has more text after it.
    return c.isSpace() || kMarks.contains(c);
}

NumberBoxRead ReadWholeCount(QStringView typed, const NumberRange& range, QString* stored)
{
    const QString text = Narrow(typed);
    if (text.isEmpty())
        return NumberBoxRead::Empty;
    // Only a '+' may come before the digits. A leading '-' gives an empty digit run, so negative
    // counts are refused.
    qsizetype i = text.front() == u'+' ? 1 : 0;
    const qsizetype start = i;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9')
        ++i;
    // Example: "3a" stops at 'a', which is not a continuing mark, so it reads as 3. "3.5" stops at
    // '.', so it is refused. "+" alone has no digits, so it is refused.
    if (i == start || (i < text.size() && ContinuesNumber(text.at(i))))
        return NumberBoxRead::Refused;
    const double v = ReadNumber(QStringView(text).sliced(start, i - start));
    if (v < range.Min || v > range.Max)
        return NumberBoxRead::Refused;
    // The kept text starts after any '+' and keeps whatever follows the digits. So "+3a" keeps
    // "3a", which must still read back as 3.
    const QString kept = SanitizeText(text.mid(start));
    // What the totals multiply by is the number just read.
    if (!BaisuAccepted(kept) || ReadNumber(kept) != v)
        return NumberBoxRead::Refused;
    if (stored)
        *stored = kept;
    return NumberBoxRead::Taken;
}

NumberBoxRead ReadHeightBand(QStringView typed, const NumberRange& range, QString* stored)
{
    const QString text = Narrow(typed);
    if (text.isEmpty())
        return NumberBoxRead::Empty;
    // A leading minus is the sign of a number, not a band.
    const qsizetype dash = text.indexOf(u'-', 1);
    if (dash < 0)
        return ReadNumberBox(text, range, nullptr, stored);
    double lower = 0;
    double upper = 0;
    QString lowerText;
    QString upperText;
    // Both halves must be Taken, so an empty half such as "1000-" is refused. The lower bound must
    // be strictly below the upper: "1600-1000" and "1000-1000" are refused, and "1000-1600" is
    // stored as "1000-1600".
    if (ReadNumberBox(QStringView(text).first(dash), range, &lower, &lowerText) != NumberBoxRead::Taken
        || ReadNumberBox(QStringView(text).sliced(dash + 1), range, &upper, &upperText) != NumberBoxRead::Taken
        || !(lower < upper))
        return NumberBoxRead::Refused;
    if (stored)
        *stored = lowerText + u'-' + upperText;
    return NumberBoxRead::Taken;
}

} // namespace

NumberBoxRead ReadBox(const BoxRule& rule, QStringView typed, QString* stored)
{
    switch (rule.Form) {
    case BoxForm::HeightBand: return ReadHeightBand(typed, rule.Range, stored);
    case BoxForm::WholeCount: return ReadWholeCount(typed, rule.Range, stored);
    // A plain Number form, and any value not handled in the switch, falls through to the plain
    // decimal reader.
    case BoxForm::Number: break;
    }
    return ReadNumberBox(typed, rule.Range, nullptr, stored);
}

double BoxNumber(QStringView typed, const NumberRange& range)
{
    double v = 0;
    // The value is returned only when the text is Taken. Both an Empty and a Refused text give 0.
    return ReadNumberBox(typed, range, &v) == NumberBoxRead::Taken ? v : 0.0;
}

QString BoxRefusal(const BoxRule& rule)
{
    QString message = NumberRangeMessage(rule.Range);
    if (rule.Form == BoxForm::HeightBand) {
        const QString tail = QStringLiteral("を入力してください。");
        // The closing request is cut off the range message so that the band wording can continue
        // the same sentence. If the message does not end that way, the band text is simply
        // appended.
        if (message.endsWith(tail))
            message.chop(tail.size());
        message += QStringLiteral("か、その範囲の「1000-1600」のような下端-上端（下端＜上端）を入力してください。");
    }
    return message;
}

BoxRule HeightRule(int buiCode)
{
    // Only part 16 takes a band; every other part takes a plain height.
    return {buiCode == 16 ? BoxForm::HeightBand : BoxForm::Number, kHeightRange};
}

BoxRule ValueLabelRule(int label, int buiCode)
{
    switch (label) {
    case 15: return NumberRule(kSillRange);
    case 16: return HeightRule(buiCode);
    case 18:
    case 22:
    case 35: return NumberRule(kHeightRange);
    case 26:
    case 27:
    case 46: return NumberRule(kCoefRange);
    case 32:
    case 40: return NumberRule(kClassRange);
    case 36:
    case 39: return NumberRule(kThicknessRange);
    case 51: return NumberRule(kCountRange);
    case 62:
    case 75: return kWholeCountRule;
    // Labels 50 and 56 get the small ranges of their option values. Any label not listed falls
    // back to the count range.
    case 50: return NumberRule(kSkirtingOptionRange);
    case 56: return NumberRule(kSideOptionRange);
    default: return NumberRule(kCountRange);
    }
}

// The target part decides whether a band is taken, as it does for HeightRule.
BoxRule CopyHeightRule(int target) { return HeightRule(target); }

BoxRule PanelBoxRule(int index, int buiCode)
{
    switch (index) {
    case 0:
    case 1:
    case 21:
    case 22: return NumberRule(kSideRange);
    case 5:
    case 6: return NumberRule(kSectionRange);
    case 10:
    case 19:
    case 27: return NumberRule(kHeightRange);
    case 23: return HeightRule(buiCode);
    case 11:
    case 14: return NumberRule(kClassRange);
    case 12:
    case 16: return NumberRule(kThicknessRange);
    case 24: return NumberRule(kCountRange);
    case 26: return NumberRule(kSillRange);
    // Indexes not listed, including those with readers of their own, fall back to the count range.
    default: return NumberRule(kCountRange);
    }
}

QString SectionSizeText(QStringView typed)
{
    QString text = Narrow(typed);
    text.replace(u'＊', u'*');
    return text;
}

bool ReadSectionSize(QStringView typed, QString* stored)
{
    const QString text = SectionSizeText(typed);
    if (text.isEmpty())
        return false;
    QStringList plain;
    for (const QString& size : text.split(u'*')) {
        QString p;
        // A doubled or trailing '*' leaves an empty piece. An empty piece reads as Empty rather
        // than Taken, so it refuses the whole size.
        if (ReadNumberBox(size, kSectionRange, nullptr, &p) != NumberBoxRead::Taken)
            return false;
        plain.append(p);
    }
    if (stored)
        *stored = plain.join(u'*');
    return true;
}

QString SectionSizeRefusal()
{
    return QStringLiteral("数値が不正です。\r\nサイズの寸法は、それぞれ") + RangeText(kSectionRange)
           + QStringLiteral("の数値（小数点以下") + QString::number(kSectionRange.Decimals)
           + QStringLiteral("桁まで）を入力してください。");
}

bool ReadSpacingBox(QStringView typed, QString* stored)
{
    const QString text = Narrow(typed);
    QStringList plain;
    for (const QString& piece : text.split(u'.')) {
        QString p;
        const NumberBoxRead read = ReadNumberBox(piece, kSpacingRange, nullptr, &p);
        // Only a Refused piece fails. Empty pieces are kept, so "900..450" is stored as
        // "900..450", and an empty text is taken and stored empty.
        if (read == NumberBoxRead::Refused)
            return false;
        plain.append(p);
    }
    if (stored)
        *stored = plain.join(u'.');
    return true;
}

QString SpacingRefusal()
{
    return NumberRangeMessage(kSpacingRange)
           + QStringLiteral("\r\n間隔が複数のときは「900.900.-450」のように.(ドット)で区切ります。");
}

QString FormulaText(QStringView typed) { return NarrowFormula(typed).trimmed(); }

bool FormulaTaken(const QString& formula)
{
    const QString text = FormulaText(formula);
    if (text.isEmpty())
        return true;
    auto inNumber = [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; };
    static const QString kOperators = QStringLiteral("+-*/()");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inNumber(c) || kOperators.contains(c))
            continue;
        // Any character other than a digit, a point, an operator or an ASCII blank refuses the
        // formula.
        if (c != u' ')
            return false;
        // A blank between two pieces of numbers would join them into one.
        qsizetype j = i;
        while (j < text.size() && text.at(j) == u' ')
            ++j;
        // Example: "1 2" has a digit on both sides of the blank, so it is refused. "1 + 2" is
        // taken, because the blanks touch '+'.
        if (i > 0 && j < text.size() && inNumber(text.at(i - 1)) && inNumber(text.at(j)))
            return false;
        // The index steps back one place so that the loop's ++i lands on the first non-blank
        // character.
        i = j - 1;
    }
    // The final test hands the exact value of the text from ExactSiki, together with the text
    // itself, to SuryoCarried.
    return SuryoCarried(ExactSiki(text), text, 1);
}

QString FormulaRefusal()
{
    return QStringLiteral("計算式が不正です。\r\n数字と + - * / ( ) で計算できる式で、値が-") + kMaxSuryoText
           + QStringLiteral("～") + kMaxSuryoText + QStringLiteral("になるものを入力してください。");
}

} // namespace tv
