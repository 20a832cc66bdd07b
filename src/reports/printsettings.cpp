#include "reports/printsettings.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/numbers.h"

namespace tv {

namespace {

QString Line(const QStringList& lines, int n) { return n < lines.size() ? lines[n] : QString(); }

// A check box's value: 1 is checked, anything else (0, a greyed 2, no number) is not.
bool CheckValue(const QString& text) { return ReadNumber(text.trimmed()) == 1.0; }

// A truth value as the file writes it; "-1" and other non-zero numbers count as true too.
bool TruthValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t.isEmpty())
        return false;
    return ReadNumber(t) != 0.0;
}

QString TruthText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

QString PrintInfoPath() { return TreePath({QStringLiteral("set"), QStringLiteral("Printinfo.ini")}); }

PrintOptions ParsePrintInfo(const QStringList& lines)
{
    PrintOptions o;
    o.WithProjectName = CheckValue(Line(lines, 0));
    o.WithCompanyName = CheckValue(Line(lines, 1));
    // Line 3 is reserved and not read.
    const bool titleLeft = TruthValue(Line(lines, 3));
    const bool titleCentre = TruthValue(Line(lines, 4));
    const bool companyLeft = TruthValue(Line(lines, 5));
    const bool companyCentre = TruthValue(Line(lines, 6));
    const bool companyRight = TruthValue(Line(lines, 7));
    // Choosing an option of a group drops the one chosen before: the later line wins.
    o.TitleCentre = titleCentre;
    o.TitleLeft = titleLeft && !titleCentre;
    o.CompanyRight = companyRight;
    o.CompanyCentre = companyCentre && !companyRight;
    o.CompanyLeft = companyLeft && !companyCentre && !companyRight;
    o.CompanyText = Line(lines, 8);
    return o;
}

QStringList PrintInfoLines(const PrintOptions& o)
{
    return {o.WithProjectName ? QStringLiteral("1") : QStringLiteral("0"),
            o.WithCompanyName ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("0"),
            TruthText(o.TitleLeft),
            TruthText(o.TitleCentre),
            TruthText(o.CompanyLeft),
            TruthText(o.CompanyCentre),
            TruthText(o.CompanyRight),
            o.CompanyText};
}

bool LoadPrintInfo(PrintOptions& options)
{
    QStringList lines;
    const ReadStatus status = ReadTextLines(PrintInfoPath(), lines);
    if (status == ReadStatus::Failed) {
        ReportReadFailure(PrintInfoPath());
        options = PrintOptions();
        return false;
    }
    options = ParsePrintInfo(lines);
    return true;
}

bool SavePrintInfo(const PrintOptions& options)
{
    return WriteTextLines(PrintInfoPath(), PrintInfoLines(options));
}

} // namespace tv
