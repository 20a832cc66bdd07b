#include "platform/core/textfile.h"

#include "platform/core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>

namespace tv {

namespace {

const char* const kCodecName = "windows-31j";

// Encoded form of each BMP code point, filled on first use:
// 0 unknown; bit 31 known; bits 16..17 byte count (0 = not in CP932); low 16 bits the bytes.
std::array<quint32, 0x10000>& encodeTable()
{
    static std::unique_ptr<std::array<quint32, 0x10000>> table(new std::array<quint32, 0x10000>{});
    return *table;
}

quint32 lookupCodePoint(char16_t c)
{
    quint32& slot = encodeTable()[c];
    if (slot)
        return slot;
    QStringEncoder enc(kCodecName);
    QStringDecoder dec(kCodecName);
    const QString one{QChar(c)};
    const QByteArray b = enc.encode(one);
    quint32 value = 0x80000000u;
    if (!enc.hasError() && (b.size() == 1 || b.size() == 2)) {
        const QString back = dec.decode(b);
        if (!dec.hasError() && back == one) {
            const quint32 bytes = b.size() == 1 ? quint8(b[0])
                                                : (quint32(quint8(b[0])) << 8) | quint8(b[1]);
            value |= (quint32(b.size()) << 16) | bytes;
        }
    }
    slot = value;
    return value;
}

char16_t lookAlike(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E;
    case 0x2212: return 0xFF0D;
    case 0x2016: return 0x2225;
    case 0x00A2: return 0xFFE0;
    case 0x00A3: return 0xFFE1;
    case 0x00AC: return 0xFFE2;
    default: return c;
    }
}

} // namespace

bool Cp932Available()
{
    QStringEncoder enc(kCodecName);
    QStringDecoder dec(kCodecName);
    return enc.isValid() && dec.isValid();
}

QString MapLookAlikes(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = QChar(lookAlike(ch.unicode()));
    return out;
}

// Appends the CP932 form of text to out, without a buffer of its own per call.
void AppendCp932(QByteArray& out, QStringView text)
{
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    out.resize(start + 2 * n);  // at most two bytes a character
    char* p = out.data() + start;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c)) {
            // Nothing outside the BMP is in CP932: one "?" for the pair.
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
                ++i;
            *p++ = '?';
            continue;
        }
        const quint32 v = lookupCodePoint(lookAlike(c));
        const int len = int((v >> 16) & 3);
        if (len == 1) {
            *p++ = char(v & 0xFF);
        } else if (len == 2) {
            *p++ = char((v >> 8) & 0xFF);
            *p++ = char(v & 0xFF);
        } else {
            *p++ = '?';
        }
    }
    out.truncate(p - out.constData());
}

QByteArray EncodeCp932(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    AppendCp932(out, text);
    return out;
}

QString DecodeCp932(const QByteArray& bytes)
{
    bool ascii = true;
    for (char b : bytes)
        if (uchar(b) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder dec(kCodecName);
    return dec.decode(bytes);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
        if (nl < 0)
            nl = n;
        qsizetype end = nl;
        if (end > start && text[end - 1] == QLatin1Char('\r'))
            --end;
        lines.append(text.mid(start, end - start));
        start = nl + 1;
    }
    return lines;
}

QString ResolveCase(const QString& path)
{
    QFileInfo fi(path);
    if (fi.exists())
        return path;
    QDir dir = fi.dir();
    if (!dir.exists()) {
        // The folder itself may be spelt in another case.
        const QString parent = ResolveCase(fi.path());
        if (parent == fi.path())
            return path;
        dir = QDir(parent);
    }
    const QString name = fi.fileName();
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(name);
}

ReadStatus ReadTextLines(const QString& path, QStringList& lines)
{
    lines.clear();
    const QString real = ResolveCase(path);
    QFileInfo fi(real);
    if (!fi.exists())
        return ReadStatus::Missing;
    QFile f(real);
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly))
        return ReadStatus::Failed;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return ReadStatus::Failed;
    lines = SplitLines(DecodeCp932(bytes));
    return ReadStatus::Ok;
}

ReadStatus ReadText(const QString& path, QString& text)
{
    text.clear();
    const QString real = ResolveCase(path);
    QFileInfo fi(real);
    if (!fi.exists())
        return ReadStatus::Missing;
    QFile f(real);
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly))
        return ReadStatus::Failed;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return ReadStatus::Failed;
    text = DecodeCp932(bytes);
    return ReadStatus::Ok;
}

bool ReadLinesOrReport(const QString& path, QStringList& lines)
{
    const ReadStatus st = ReadTextLines(path, lines);
    if (st == ReadStatus::Failed) {
        ReportReadFailure(path);
        return false;
    }
    return true;
}

QByteArray EncodeLines(const QStringList& lines)
{
    QByteArray out;
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() * 2 + 2;
    out.reserve(total);
    for (const QString& l : lines) {
        AppendCp932(out, l);
        out.append("\r\n", 2);
    }
    return out;
}

void ReportReadFailure(const QString& path)
{
    Msg(QStringLiteral("ファイルを読み込めませんでした。\r\n") + QDir::toNativeSeparators(path),
        kConfirmTitle);
}

void ReportWriteFailure(const QString& path)
{
    Msg(QStringLiteral("ファイルに書き込めませんでした。\r\n") + QDir::toNativeSeparators(path),
        kConfirmTitle);
}

bool SafeWriteExact(const QString& path, const QByteArray& bytes, bool report)
{
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly);
    if (ok)
        ok = f.write(bytes) == bytes.size();
    if (ok)
        ok = f.commit();
    else
        f.cancelWriting();
    if (!ok && report)
        ReportWriteFailure(path);
    return ok;
}

bool SafeWrite(const QString& path, const QByteArray& bytes, bool report)
{
    // Write to the spelling that already exists, so that a case variant is replaced, not doubled.
    return SafeWriteExact(ResolveCase(path), bytes, report);
}

bool WriteTextLines(const QString& path, const QStringList& lines, bool report)
{
    return SafeWrite(path, EncodeLines(lines), report);
}

} // namespace tv
