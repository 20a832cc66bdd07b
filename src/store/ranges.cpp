/*
 * Turns what a user types into numbers. Full-width characters of IME input are first mapped one
 * for one to ASCII. ReadNumberBox then checks the text character by character against a
 * NumberRange and gives the value and the text to store. RangeText and NumberRangeMessage write a
 * range for the refusal message. Reading the double is left to ReadNumber and writing one to
 * FormatByPattern.
 */
#include "store/ranges.h"

#include "store/numbers.h"

#include <cmath>

namespace tv {

// Each character maps to exactly one, so the result has the length of text. The prolonged sound
// mark "ー" and the minus sign "−" read as "-" too. Example: "－１２．５" gives "-12.5".
QString NarrowDigits(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            out.append(QChar(char16_t(u'0' + (u - u'０'))));
        else if (u == u'．')
            out.append(QLatin1Char('.'));
        else if (u == u'－' || u == u'ー' || u == u'−')
            out.append(QLatin1Char('-'));
        else if (u == u'＋')
            out.append(QLatin1Char('+'));
        else if (u == u'　')
            out.append(QLatin1Char(' '));
        else
            out.append(c);
    }
    return out;
}

QString NarrowFormula(QStringView text)
{
    QString out = NarrowDigits(text);
    // Changed in place: each full-width mark and its ASCII form are one UTF-16 unit each.
    for (QChar& c : out) {
        switch (c.unicode()) {
        case u'＊': c = u'*'; break;
        case u'／': c = u'/'; break;
        case u'（': c = u'('; break;
        case u'）': c = u')'; break;
        default: break;
        }
    }
    return out;
}

NumberBoxRead ReadNumberBox(QStringView typed, const NumberRange& range, double* value,
                            QString* plain)
{
    // Trimming after narrowing also removes an ideographic space, which NarrowDigits has turned
    // into an ASCII one.
    const QString text = NarrowDigits(typed).trimmed();
    if (text.isEmpty())
        return NumberBoxRead::Empty;
    qsizetype i = 0;
    const bool minus = text.front() == u'-';
    if (minus || text.front() == u'+')
        ++i;
    int digits = 0;
    int places = -1;  // -1: no point yet
    QString body;
    // Each character must be a digit or the first point. A second point, a sign after the first
    // character, a blank inside or an exponent refuses the text at once.
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            ++digits;
            if (places >= 0)
                ++places;
        } else if (c == u'.' && places < 0) {
            places = 0;
        } else {
            return NumberBoxRead::Refused;
        }
        body.append(c);
    }
    // digits == 0 refuses a lone sign or point. Example with two places allowed: "1.25" is taken,
    // "1.234" has 3 places and is refused, and "3." has 0 places and passes this test.
    if (digits == 0 || (places > 0 ? places : 0) > range.Decimals)
        return NumberBoxRead::Refused;
    // Whole numbers take no point at all, not even "3." .
    if (range.Decimals == 0 && places >= 0)
        return NumberBoxRead::Refused;
    // Twenty digits and more read as a double too; the range refuses them.
    const double v = ReadNumber(QString(minus ? QStringLiteral("-") : QString()) + body);
    if (!std::isfinite(v) || v < range.Min || v > range.Max)
        return NumberBoxRead::Refused;
    if (value)
        *value = v;
    // Leading zeros and a trailing point stay as typed: "007" is stored as "007" and "3." as "3.".
    if (plain) {
        // "-0" and "-0.0" are zero: stored without their sign.
        *plain = (minus && v != 0.0) ? QStringLiteral("-") + body : body;
    }
    return NumberBoxRead::Taken;
}

QString RangeText(const NumberRange& range)
{
    // With 2 places the pattern is "###0.##"; whole-number ranges use "###0".
    const QString pattern = range.Decimals > 0
                                ? QStringLiteral("###0.") + QString(range.Decimals, QLatin1Char('#'))
                                : QStringLiteral("###0");
    auto write = [&](double v) {
        QString t = FormatByPattern(v, pattern);
        // When the writer leaves a point with no places after it, the point is dropped, so a whole
        // bound reads "1" and not "1.".
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t;
    };
    return write(range.Min) + QStringLiteral("～") + write(range.Max);
}

QString NumberRangeMessage(const NumberRange& range)
{
    // Example: kCoefRange gives "0～9999の数値（小数点以下4桁まで）を入力してください。" after the first line.
    QString kind;
    if (range.Decimals == 0)
        kind = QStringLiteral("の整数を");
    else
        kind = QStringLiteral("の数値（小数点以下") + QString::number(range.Decimals)
               + QStringLiteral("桁まで）を");
    return QStringLiteral("数値が不正です。\r\n") + RangeText(range) + kind
           + QStringLiteral("入力してください。");
}

} // namespace tv
