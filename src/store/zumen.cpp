#include "store/zumen.h"

#include "platform/core/textfile.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace tv {

namespace {

QList<ZumenRec> EmptyTable()
{
    QList<ZumenRec> t;
    t.reserve(kZumenSlots);
    for (int i = 0; i < kZumenSlots; ++i) {
        ZumenRec r;
        r.No = QString::number(i + 1);
        t.append(r);
    }
    return t;
}

const QString kTag = QStringLiteral("ZZKai");

inline QString FieldAt(const QList<QStringView>& f, qsizetype i)
{
    return i < f.size() ? f[i].toString() : QString();
}

} // namespace

// The table has its 50 slots from the start, so that it can be indexed before a load.
QList<ZumenRec> ZumenList = EmptyTable();

void ResetZumenList() { ZumenList = EmptyTable(); }

bool LoadSaveZumenName(quint8 mode)
{
    const QString path = WorkPaths[SlotZumenName];
    if (mode == 0) {
        ResetZumenList();
        QStringList lines;
        const bool ok = ReadLinesOrReport(path, lines);
        for (const QString& line : lines) {
            if (!line.contains(QLatin1Char(',')))
                continue;
            const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
            int slot = 0;
            // A row naming no slot of the table is skipped.
            if (!ReadStoredInt(f[1], 1, kZumenSlots, slot))
                continue;
            ZumenRec& r = ZumenList[slot - 1];
            r.Name = FieldAt(f, 2);
            r.ImageNo = FieldAt(f, 3);
            r.Baisu = FieldAt(f, 4);
            r.Extra = FieldAt(f, 5);
        }
        return ok;
    }
    if (mode == 1) {
        QStringList out;
        const qsizetype n = std::min<qsizetype>(ZumenList.size(), kZumenSlots);
        for (qsizetype i = 0; i < n; ++i) {
            ZumenRec& r = ZumenList[i];
            if (r.Name.isEmpty())
                continue;
            // The row names the slot by its place in the table, which is what the reader
            // goes by, even if a caller left the number field blank.
            out.append(QStringList{kTag, QString::number(i + 1), SanitizeText(r.Name), SanitizeText(r.ImageNo),
                                   SanitizeText(r.Baisu), SanitizeText(r.Extra)}
                           .join(QLatin1Char(',')));
        }
        return WriteTextLines(path, out);
    }
    return true;
}

QString FindZumenNo(const QString& name)
{
    QStringList lines;
    ReadLinesOrReport(WorkPaths[SlotZumenName], lines);
    QString found;
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char(',')))
            continue;
        const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
        if (FieldAt(f, 2) == name)
            found = f[1].toString();
    }
    return found;
}

QString GetZumenBaisu(const QString& zumenNo)
{
    QString result = QStringLiteral("1");
    for (const ZumenRec& r : std::as_const(ZumenList)) {
        if (r.No != zumenNo)
            continue;
        result = r.Baisu.isEmpty() ? QStringLiteral("1") : r.Baisu;
    }
    return result;
}

bool BaisuAccepted(const QString& text)
{
    const double v = ReadNumber(text);
    return v > 0.0 && v <= kMaxBaisu && v == std::floor(v) && !text.contains(u'.');
}

namespace {

// True when the leading number of text is zero itself ("0", "00", "0.0", "-0"): its digits
// before any exponent are all 0. A tiny number that reads as 0 is not zero.
bool LeadingNumberIsZero(const QString& text)
{
    std::string ascii;
    if (!LeadingNumberText(text, ascii))
        return false;
    for (const char c : ascii) {
        if (c == 'e')
            break;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

} // namespace

bool BaisuLeftOut(const QString& text)
{
    return HasLeadingNumber(text) && !LeadingNumberIsZero(text) && !BaisuAccepted(text);
}

int StoredBaisu(const QString& text)
{
    if (!HasLeadingNumber(text) || !BaisuAccepted(text))
        return 1;
    return int(ReadNumber(text));
}

float GetZumenScale(const QString& zumenNo)
{
    float scale = 0.0f;
    // Most records are compartments: the name rules them out fastest.
    const QLatin1StringView scaleName("Scale");
    for (const MainDRec& r : std::as_const(MainDList))
        if (r.Name == scaleName && r.ZumenNo == zumenNo && r.Status == kStatusAlive)
            scale = StoredSingle(ReadNumber(r.Info[1]));
    return scale;
}

QString GetZumenBmpPath(const QString& name, const QString& zumenNo, const QString& imageNo)
{
    QString file;
    if (!imageNo.isEmpty())
        file = BukkenName + QStringLiteral("_bmp_") + imageNo + QStringLiteral(".bmp");
    else
        file = BukkenName + QLatin1Char('_') + name + QLatin1Char('_') + zumenNo + QStringLiteral(".bmp");
    // The pieces come from files and typed names: one that would leave the project
    // folder names no image.
    auto unsafe = [](const QString& part) {
        return part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\'))
               || part.contains(QChar(0)) || part == QLatin1String(".") || part == QLatin1String("..");
    };
    if (BukkenName.isEmpty() || unsafe(BukkenName) || unsafe(file))
        return QString();
    return TreePath({QStringLiteral("Data"), BukkenName, file});
}

} // namespace tv
