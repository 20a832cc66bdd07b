#pragma once
// The page check of the printed reports: no printed text runs over a rule of its page or
// over another printed text.
#include "reports/pagemodel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tvtest {

// Where the characters of a printed text lie on its page, in twips: across from the first
// to the last character that is no blank (blanks print nothing), down over its size.
struct TextInk {
    QString text;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

inline bool IsPrintBlank(QChar ch) { return ch == QLatin1Char(' ') || ch == QChar(0x3000); }

inline TextInk InkOf(const tv::PageItem& item, const tv::TextWidthFn& measure)
{
    const QString& t = item.text;
    qsizetype b = 0;
    qsizetype e = t.size();
    while (b < e && IsPrintBlank(t[b]))
        ++b;
    while (e > b && IsPrintBlank(t[e - 1]))
        --e;
    TextInk ink;
    ink.text = t;
    ink.left = item.x + (b > 0 ? measure(t.left(b), item.size) : 0.0);
    ink.right = item.x + measure(t.left(e), item.size);
    ink.top = item.y;
    ink.bottom = item.y + item.size * 20.0;
    return ink;
}

// The faults of a page, one line each: a vertical rule that passes between the characters
// of a text, or two texts whose characters overlap. A text may end on a rule; the print
// position's rounding (a twip) is allowed for. measure as the page model measured.
inline QStringList TextsOverRulesOrTexts(const tv::PrintPage& page,
                                         const tv::TextWidthFn& measure = tv::PrintTextWidth)
{
    constexpr double kSlack = 1.0;
    QList<TextInk> inks;
    for (const tv::PageItem& item : page.items)
        if (item.kind == tv::PageItem::Kind::Text && !item.text.trimmed().isEmpty())
            inks.append(InkOf(item, measure));
    QStringList faults;
    for (const tv::PageItem& line : page.lines()) {
        if (std::abs(line.x1 - line.x2) > 1e-6)
            continue;
        const double top = std::min(line.y1, line.y2);
        const double bottom = std::max(line.y1, line.y2);
        for (const TextInk& ink : inks) {
            const bool beside = bottom <= ink.top + kSlack || top >= ink.bottom - kSlack;
            if (!beside && line.x1 > ink.left + kSlack && line.x1 < ink.right - kSlack)
                faults.append(QStringLiteral("\"%1\" (%2 to %3) crosses the rule at %4")
                                  .arg(ink.text)
                                  .arg(ink.left)
                                  .arg(ink.right)
                                  .arg(line.x1));
        }
    }
    for (qsizetype i = 0; i < inks.size(); ++i)
        for (qsizetype j = i + 1; j < inks.size(); ++j) {
            const TextInk& a = inks[i];
            const TextInk& b = inks[j];
            const bool apartDown = a.bottom <= b.top + kSlack || b.bottom <= a.top + kSlack;
            const bool apartAcross = a.right <= b.left + kSlack || b.right <= a.left + kSlack;
            if (!apartDown && !apartAcross)
                faults.append(QStringLiteral("\"%1\" runs into \"%2\"").arg(a.text, b.text));
        }
    return faults;
}

// The faults of every page, each line headed by its page number (from 1).
inline QStringList TextsOverRulesOrTexts(const QList<tv::PrintPage>& pages,
                                         const tv::TextWidthFn& measure = tv::PrintTextWidth)
{
    QStringList faults;
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const QString& f : TextsOverRulesOrTexts(pages[p], measure))
            faults.append(QStringLiteral("page %1: %2").arg(p + 1).arg(f));
    return faults;
}

} // namespace tvtest
