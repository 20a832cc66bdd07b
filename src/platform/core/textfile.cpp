#include "platform/core/textfile.h"

#include "platform/core/cores.h"
#include "platform/core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

std::function<void()> PieceReadHook;

namespace {

const char* const kCodecName = "windows-31j";

// The bytes a large file is read in at a time.
constexpr qint64 kPieceBytes = 1 << 20;

// Encoded form of each BMP code point, filled on first use:
// 0 unknown; bit 31 known; bits 16..17 byte count (0 = not in CP932); low 16 bits the bytes.
// Filled a character at a time as characters are first written, by whichever thread meets
// one first: the save makes its rows on several threads. Two threads that meet a character
// together work out the same value, so each slot is read and written on its own, without
// an order between slots.
std::array<std::atomic<quint32>, 0x10000>& encodeTable()
{
    static const std::unique_ptr<std::array<std::atomic<quint32>, 0x10000>> table(
        new std::array<std::atomic<quint32>, 0x10000>{});
    return *table;
}

// The CP932 reading of every byte, and of every byte pair, each taken once from the
// codec on first use: the pairs only when a decode first meets a lead byte with its
// trail (the files read at start-up hold none). Bytes 0x00 to 0x7F always stand for
// themselves: the codec's own table turns some control bytes into other control
// characters, which would change a file at every load and save.
struct DecodeTable {
    bool valid = false;
    std::array<char16_t, 256> single{};  // kLead for a lead byte
};

struct PairTable {
    std::array<char16_t, 0x10000> pair{};  // lead << 8 | trail
};

constexpr char16_t kLead = 0xFFFF;
// What the codec gives for bytes that are no character: only ever seen inside the tables.
constexpr char16_t kReplacement = 0xFFFD;

inline bool IsLeadByte(quint8 b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool IsTrailByte(quint8 b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

inline char16_t CarriedChar(quint8 b) { return char16_t(kCarriedBase + b); }

// One character of the codec for the given bytes, or the replacement when the bytes
// give anything else (an error, several characters, a character below 0x80). One
// decoder serves every call, its state reset before each: opening the codec is most of
// the cost of a call, and the table takes some fifteen thousand. The decoder's error
// mark outlives a reset, so a call that errs leaves a fresh decoder for the next.
class CodecChars {
public:
    char16_t operator()(const char* bytes, qsizetype n)
    {
        dec_.resetState();
        QChar buf[8];
        const QChar* end = dec_.appendToBuffer(buf, QByteArrayView(bytes, n));
        if (dec_.hasError()) {
            dec_ = QStringDecoder(kCodecName);
            return kReplacement;
        }
        if (end - buf != 1 || buf[0].unicode() < 0x80 || buf[0].isSurrogate())
            return kReplacement;
        return buf[0].unicode();
    }

private:
    QStringDecoder dec_{kCodecName};
};

const DecodeTable& decodeTable()
{
    static const std::unique_ptr<DecodeTable> table = [] {
        auto t = std::make_unique<DecodeTable>();
        if (!QStringDecoder(kCodecName).isValid())
            return t;
        CodecChars codecChar;
        for (int b = 0; b < 0x80; ++b)
            t->single[b] = char16_t(b);
        for (int b = 0x80; b < 0x100; ++b) {
            if (IsLeadByte(quint8(b))) {
                t->single[b] = kLead;
            } else {
                const char one = char(b);
                const char16_t c = codecChar(&one, 1);
                t->single[b] = c == kReplacement ? CarriedChar(quint8(b)) : c;
            }
        }
        t->valid = true;
        return t;
    }();
    return *table;
}

// Only asked for once the single bytes are known to be valid.
Q_NEVER_INLINE const char16_t* pairTable()
{
    static const std::unique_ptr<PairTable> table = [] {
        auto t = std::make_unique<PairTable>();
        CodecChars codecChar;
        for (int b = 0x80; b < 0x100; ++b) {
            if (!IsLeadByte(quint8(b)))
                continue;
            for (int trail = 0; trail < 0x100; ++trail) {
                const char two[2] = {char(b), char(trail)};
                t->pair[(b << 8) | trail] =
                    IsTrailByte(quint8(trail)) ? codecChar(two, 2) : kReplacement;
            }
        }
        return t;
    }();
    return table->pair.data();
}

// Decodes bytes and appends them to out. A byte that is no character, and a lead byte
// that makes no character with the byte after it, read as the character that carries that
// byte (the byte after it is then read on its own). False when the codec is missing.
bool AppendDecoded(QString& out, const char* data, qsizetype n)
{
    const DecodeTable& t = decodeTable();
    if (!t.valid)
        return false;
    const qsizetype start = out.size();
    out.resize(start + n);  // never more characters than bytes
    char16_t* p = reinterpret_cast<char16_t*>(out.data()) + start;
    const quint8* b = reinterpret_cast<const quint8*>(data);
    qsizetype i = 0;
    // Up to the first pair the pair table is not needed (nor built).
    for (; i < n; ++i) {
        const char16_t c = t.single[b[i]];
        if (c != kLead) {
            *p++ = c;
            continue;
        }
        if (i + 1 < n && IsTrailByte(b[i + 1]))
            break;
        *p++ = CarriedChar(b[i]);
    }
    if (i < n) {
        const char16_t* pairs = pairTable();
        for (; i < n; ++i) {
            const char16_t c = t.single[b[i]];
            if (c != kLead) {
                *p++ = c;
                continue;
            }
            const char16_t pair =
                i + 1 < n && IsTrailByte(b[i + 1]) ? pairs[(b[i] << 8) | b[i + 1]] : kReplacement;
            if (pair != kReplacement) {
                *p++ = pair;
                ++i;
            } else {
                *p++ = CarriedChar(b[i]);
            }
        }
    }
    out.truncate(p - reinterpret_cast<const char16_t*>(out.constData()));
    return true;
}

// The bytes one character is written as: bit 31 set once known; bits 16..17 the byte
// count (0 = not in CP932); the low 16 bits the bytes. A character is written as bytes
// only when those bytes read back as the same character.
quint32 lookupCodePoint(char16_t c)
{
    std::atomic<quint32>& slot = encodeTable()[c];
    if (const quint32 known = slot.load(std::memory_order_relaxed))
        return known;
    QStringEncoder enc(kCodecName);
    const QString one{QChar(c)};
    const QByteArray b = enc.encode(one);
    quint32 value = 0x80000000u;
    if (!enc.hasError() && (b.size() == 1 || b.size() == 2)) {
        QString back;
        if (AppendDecoded(back, b.constData(), b.size()) && back == one) {
            const quint32 bytes = b.size() == 1 ? quint8(b[0])
                                                : (quint32(quint8(b[0])) << 8) | quint8(b[1]);
            value |= (quint32(b.size()) << 16) | bytes;
        }
    }
    slot.store(value, std::memory_order_relaxed);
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

// Answered from the codec alone: the decode tables are built on the first decode.
bool Cp932Available()
{
    return QStringEncoder(kCodecName).isValid() && QStringDecoder(kCodecName).isValid();
}

QString MapLookAlikes(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = QChar(lookAlike(ch.unicode()));
    return out;
}

namespace {

// True when the two bytes read as one character.
bool MakesPair(quint8 lead, quint8 trail)
{
    return IsTrailByte(trail) && pairTable()[(lead << 8) | trail] != kReplacement;
}

// The byte a carried byte is written as, or 0 when it is written as "?": a byte that reads
// on its own as some character (half-width kana, say) is never carried, so a character
// that claims to carry one was not read from a file.
char CarriedByteOut(char16_t c)
{
    const quint8 b = quint8(c - kCarriedBase);
    return IsLeadByte(b) || decodeTable().single[b] == c ? char(b) : 0;
}

// The first byte next is written as; -1 for none.
int FirstByteOf(QChar next)
{
    const char16_t c = next.unicode();
    if (c == 0)
        return -1;
    if (c < 0x80)
        return c;
    if (IsCarriedByte(next)) {
        const char b = CarriedByteOut(c);
        return b ? quint8(b) : '?';
    }
    if (next.isSurrogate())
        return '?';
    const quint32 v = lookupCodePoint(lookAlike(c));
    const int len = int((v >> 16) & 3);
    return len == 1 ? int(v & 0xFF) : len == 2 ? int((v >> 8) & 0xFF) : '?';
}

} // namespace

bool IsCarriedByte(QChar c) { return c.unicode() >= kCarriedBase + 0x80 && c.unicode() <= kCarriedBase + 0xFF; }

bool HoldsCarriedBytes(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return IsCarriedByte(c); });
}

// Appends the CP932 form of text to out, without a buffer of its own per call.
void AppendCp932(QByteArray& out, QStringView text, QChar next)
{
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    out.resize(start + 2 * n);  // at most two bytes a character
    char* p = out.data() + start;
    // Where lead bytes were written alone, for the check below.
    QVarLengthArray<qsizetype, 8> loneLeads;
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
        if (IsCarriedByte(QChar(c))) {
            const char b = CarriedByteOut(c);
            if (b && IsLeadByte(quint8(b)))
                loneLeads.append(p - out.constData());
            *p++ = b ? b : '?';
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
    // A lead byte alone reads back alone only when the byte after it makes no character
    // with it; otherwise the two would read as one character, which might take a separator
    // with it. Such a byte (only ever met in text that was put together, never in text as
    // it was read) is written as "?", as any character CP932 can't hold. From the last
    // backwards, so that each sees the byte after it as it stays.
    for (qsizetype k = loneLeads.size(); k-- > 0;) {
        const qsizetype at = loneLeads[k];
        const int after = at + 1 < out.size() ? quint8(out[at + 1]) : FirstByteOf(next);
        if (after >= 0 && MakesPair(quint8(out[at]), quint8(after)))
            out[at] = '?';
    }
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
    QString out;
    if (!AppendDecoded(out, bytes.constData(), bytes.size()))
        return QString();
    return out;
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

ReadStatus OpenPlainFile(const char* native, int& fd)
{
    // Opened without waiting, a FIFO without a writer (or a device that would wait) opens at
    // once; its kind is then looked at on what was opened, so that nothing put in the
    // file's place between a look and the open is taken for it.
    fd = ::open(native, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        fd = -1;
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

ReadStatus OpenPlainFile(const QString& path, QFile& f)
{
    int fd = -1;
    const ReadStatus st = OpenPlainFile(QFile::encodeName(path).constData(), fd);
    if (st != ReadStatus::Ok)
        return st;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadStatus::Failed;
    }
    return ReadStatus::Ok;
}

ReadStatus ForEachTextPiece(const QString& path, const std::function<void(QString&& text)>& onPiece)
{
    const QString real = ResolveCase(path);
    QFileInfo fi(real);
    if (!fi.exists())
        return ReadStatus::Missing;
    QFile f;
    if (OpenPlainFile(real, f) != ReadStatus::Ok || !decodeTable().valid)
        return ReadStatus::Failed;

    // Pieces end after a line feed, which is never the second byte of a character. A
    // megabyte at a time: a reader that keeps what it makes of the pieces (the element
    // store) then leaves only small holes where the pieces were. A smaller file is read
    // in one piece of its own size (the settings files at start-up are a few hundred
    // bytes each).
    const qsizetype chunk = qsizetype(std::clamp<qint64>(f.size() + 1, 4096, kPieceBytes));
    QByteArray pending;
    for (;;) {
        const qsizetype have = pending.size();
        pending.resize(have + chunk);
        const qint64 got = f.read(pending.data() + have, chunk);
        if (got < 0 || f.error() != QFileDevice::NoError)
            return ReadStatus::Failed;
        pending.truncate(have + got);
        if (got == 0)
            break;
        // Only the bytes just read can hold a new line feed: what was pending before
        // holds none. Searching all of it each time took time quadratic in the length
        // of a line that runs over many reads.
        const qsizetype nl = QByteArrayView(pending).sliced(have).lastIndexOf('\n');
        if (nl < 0)
            continue;
        const qsizetype end = have + nl + 1;
        QString text;
        AppendDecoded(text, pending.constData(), end);
        pending.remove(0, end);
        if (PieceReadHook)
            PieceReadHook();
        onPiece(std::move(text));
    }
    if (!pending.isEmpty()) {
        QString text;
        AppendDecoded(text, pending.constData(), pending.size());
        if (PieceReadHook)
            PieceReadHook();
        onPiece(std::move(text));
    }
    return ReadStatus::Ok;
}

ReadStatus ForEachTextPieceReadAhead(const QString& path, const std::function<void(QString&& text)>& onPiece)
{
    // A file of one piece has nothing to read ahead, and one core no other thread to read
    // it on.
    if (QFileInfo(ResolveCase(path)).size() <= kPieceBytes || UsableCores() < 2)
        return ForEachTextPiece(path, onPiece);
    // At most this many pieces wait, decoded, for the caller.
    constexpr size_t kAhead = 2;
    std::mutex m;
    std::condition_variable cv;
    std::deque<QString> ready;
    bool done = false;
    bool stop = false;  // the caller has stopped taking pieces
    ReadStatus status = ReadStatus::Failed;
    std::thread reader;
    try {
        reader = std::thread([&] {
            // Whatever the reading throws (memory run out while a piece is read, decoded
            // or queued) fails the read: nothing may leave this thread.
            ReadStatus read = ReadStatus::Failed;
            try {
                read = ForEachTextPiece(path, [&](QString&& piece) {
                    std::unique_lock lock(m);
                    cv.wait(lock, [&] { return stop || ready.size() < kAhead; });
                    if (!stop)
                        ready.push_back(std::move(piece));
                    lock.unlock();
                    cv.notify_all();
                });
            } catch (...) {
                read = ReadStatus::Failed;
            }
            {
                std::lock_guard lock(m);
                status = read;
                done = true;
            }
            cv.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the file is read on this one.
        return ForEachTextPiece(path, onPiece);
    }
    // The reader is let go and waited for however the caller leaves.
    const auto finish = qScopeGuard([&] {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        cv.notify_all();
        reader.join();
    });
    for (;;) {
        QString piece;
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return done || !ready.empty(); });
            // A read that failed hands on nothing more: what was handed on is dropped.
            if (ready.empty() || (done && status == ReadStatus::Failed))
                break;
            piece = std::move(ready.front());
            ready.pop_front();
        }
        cv.notify_all();
        onPiece(std::move(piece));
    }
    std::lock_guard lock(m);
    return status;
}

ReadStatus ForEachTextLine(const QString& path, const std::function<void(QString&& line)>& onLine)
{
    // A piece holds whole lines (the last piece may end without its line feed).
    return ForEachTextPiece(path, [&](QString&& text) {
        // A piece of one line (a line longer than a read is handed on alone) goes on as
        // it is, without a copy of a text that may be very large.
        const qsizetype first = text.indexOf(QLatin1Char('\n'));
        if (first < 0 || first == text.size() - 1) {
            qsizetype n = first < 0 ? text.size() : first;
            if (n > 0 && text[n - 1] == QLatin1Char('\r'))
                --n;
            text.truncate(n);
            onLine(std::move(text));
            return;
        }
        const QStringView all(text);
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype nl = all.indexOf(QLatin1Char('\n'), start);
            const qsizetype next = nl < 0 ? all.size() : nl + 1;
            if (nl < 0)
                nl = all.size();
            qsizetype n = nl - start;
            if (n > 0 && all[start + n - 1] == QLatin1Char('\r'))
                --n;
            onLine(all.mid(start, n).toString());
            start = next;
        }
    });
}

ReadStatus ReadTextLines(const QString& path, QStringList& lines)
{
    lines.clear();
    const ReadStatus st = ForEachTextLine(path, [&](QString&& line) { lines.append(std::move(line)); });
    if (st != ReadStatus::Ok)
        lines.clear();
    return st;
}

ReadStatus ReadText(const QString& path, QString& text)
{
    text.clear();
    const ReadStatus st = ForEachTextPiece(path, [&](QString&& piece) { text.append(piece); });
    if (st != ReadStatus::Ok)
        text.clear();
    return st;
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

bool PlainFileOrNothing(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return S_ISREG(st.st_mode);
    // A circle of links leads to nothing a write could replace; any other failure to look
    // is the write's own to meet and tell.
    return errno != ELOOP;
}

namespace {

// True when a write at path may go ahead (PlainFileOrNothing); otherwise the refusal is told
// when report is true.
bool MayWriteAt(const QString& path, bool report)
{
    if (PlainFileOrNothing(path))
        return true;
    if (report)
        ReportWriteFailure(path);
    return false;
}

} // namespace

bool SafeWriteExact(const QString& path, const QByteArray& bytes, bool report)
{
    if (!MayWriteAt(path, report))
        return false;
    // Unbuffered, so that a write the file system refuses (a full disk) fails here, and
    // the temporary file never replaces the old one short.
    QSaveFile f(path);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok)
        ok = f.write(bytes) == bytes.size();
    if (ok)
        ok = f.flush() && f.error() == QFileDevice::NoError;
    if (ok)
        ok = f.commit();
    else
        f.cancelWriting();
    if (!ok && report)
        ReportWriteFailure(path);
    return ok;
}

bool WritePiecesInto(QFileDevice& f, const std::function<void(const PieceWriter& write)>& produce)
{
    bool ok = true;
    qint64 at = 0;
    try {
        produce([&](QByteArrayView piece) {
            if (ok)
                ok = f.write(piece.data(), piece.size()) == piece.size();
#ifdef Q_OS_LINUX
            // So that the sync at the end finds little left to wait for.
            if (ok)
                sync_file_range(f.handle(), at, piece.size(), SYNC_FILE_RANGE_WRITE);
#endif
            at += piece.size();
            return ok;
        });
    } catch (...) {
        ok = false;
    }
    return ok;
}

bool SafeWritePieces(const QString& path, const std::function<void(const PieceWriter& write)>& produce,
                     bool report)
{
    // As SafeWriteExact, at the spelling that already exists.
    const QString real = ResolveCase(path);
    if (!MayWriteAt(real, report))
        return false;
    QSaveFile f(real);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WritePiecesInto(f, produce);
    if (ok)
        ok = f.flush() && f.error() == QFileDevice::NoError;
    if (ok)
        ok = f.commit();
    else
        f.cancelWriting();
    if (!ok && report)
        ReportWriteFailure(real);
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
