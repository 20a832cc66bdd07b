/*
 * Checks the text and path helpers the stores build on. Splitting and field access work on one
 * separator string, where an empty separator or a text without the separator gets its own rules.
 * Sanitizing and line-break removal edit a variable passed to them in place but leave a const
 * argument alone. File names are checked against refused characters and dots, with any failure
 * reported through a message. Folder creation and path lookup run level by level against what is
 * on disk and take an entry found in another letter case.
 */
#include "store/text.h"

#include "common/testroot.h"
#include "platform/core/datatree.h"
#include "platform/core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

TEST(SplitText, PiecesAndSpecialForms)
{
    struct Case {
        QString text;
        QString sep;
        QStringList pieces;
    };
    // n separators give n+1 pieces, so ",,," gives four empty ones, yet an empty text gives no
    // pieces at all. An empty separator leaves the text whole, "::" splits "a::::b" left to right
    // into a, empty, b, and matching is case-sensitive.
    const Case cases[] = {
        {QString(), QStringLiteral(","), {}},
        {QStringLiteral(",,,"), QStringLiteral(","), {QString(), QString(), QString(), QString()}},
        {QStringLiteral("abc"), QStringLiteral(","), {QStringLiteral("abc")}},
        {QStringLiteral("a,b"), QString(), {QStringLiteral("a,b")}},
        {QStringLiteral(",a,,b,"), QStringLiteral(","),
         {QString(), QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {QStringLiteral("a･b･"), QStringLiteral("･"),
         {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QStringLiteral("a::::b"), QStringLiteral("::"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("aXbxc"), QStringLiteral("x"), {QStringLiteral("aXb"), QStringLiteral("c")}},
    };
    // The text is streamed into the failure output so a failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(SplitText(c.text, c.sep), c.pieces) << c.text.toStdString();

    // Without the separator SplitIfHas returns one empty piece, never the text itself, also for an
    // empty text.
    EXPECT_EQ(SplitIfHas(QStringLiteral("abc"), QStringLiteral(",")), QStringList{QString()});
    EXPECT_EQ(SplitIfHas(QString(), QStringLiteral(",")), QStringList{QString()});
    // With the separator present the pieces are those of SplitText.
    EXPECT_EQ(SplitIfHas(QStringLiteral("a,b"), QStringLiteral(",")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(SplitText, HasTextIsExact)
{
    // An empty needle is found in any non-empty text.
    EXPECT_TRUE(HasText(QStringLiteral("abc"), QString()));
    // An empty text holds nothing, not even the empty needle.
    EXPECT_FALSE(HasText(QString(), QString()));
    EXPECT_FALSE(HasText(QString(), QStringLiteral("a")));
    EXPECT_TRUE(HasText(QStringLiteral("abc"), QStringLiteral("bc")));
    // Letter case is not folded.
    EXPECT_FALSE(HasText(QStringLiteral("abc"), QStringLiteral("B")));
    EXPECT_FALSE(HasText(QStringLiteral("ａｂｃ"), QStringLiteral("a")));  // no width folding
    // The two kana forms of one sound are not folded into each other either.
    EXPECT_FALSE(HasText(QStringLiteral("カ"), QStringLiteral("か")));
}

TEST(Fields, GetAndSetKeepThePieces)
{
    struct Get {
        QString text;
        qint16 k;
        QString expected;
    };
    const QString sep = QStringLiteral("･");
    // Pieces are counted from 0, and an index outside them, negative or too large, reads as empty.
    const Get gets[] = {
        {QStringLiteral("abc"), 0, QString()},  // no separator: never the text itself
        {QStringLiteral("a･b･c"), 0, QStringLiteral("a")},
        {QStringLiteral("a･b･c"), 2, QStringLiteral("c")},
        {QStringLiteral("a･b･"), 2, QString()},
        {QStringLiteral("a･b"), 5, QString()},   // a short row reads an empty field
        {QStringLiteral("a･b"), -1, QString()},
    };
    for (const Get& g : gets)
        EXPECT_EQ(GetField(g.text, sep, g.k), g.expected) << g.text.toStdString() << g.k;

    struct Set {
        QString text;
        qint16 k;
        QString value;
        QString expected;
    };
    // A text without the separator comes back unchanged. Only piece k is replaced and every
    // separator is kept, so an empty value shortens "a･b" to "a･". An index past the last piece
    // adds nothing.
    const Set sets[] = {
        {QStringLiteral("abc"), 0, QStringLiteral("x"), QStringLiteral("abc")},
        {QStringLiteral("a･b･"), 2, QStringLiteral("x"), QStringLiteral("a･b･x")},
        {QStringLiteral("a･b･"), 0, QStringLiteral("x"), QStringLiteral("x･b･")},
        {QStringLiteral("･･"), 1, QStringLiteral("m"), QStringLiteral("･m･")},
        {QStringLiteral("a･b"), 1, QString(), QStringLiteral("a･")},
        {QStringLiteral("a･b"), 7, QStringLiteral("x"), QStringLiteral("a･b")},
    };
    for (const Set& s : sets)
        EXPECT_EQ(SetField(s.text, sep, s.k, s.value), s.expected) << s.text.toStdString() << s.k;

    // An empty separator occurs in every non-empty text: the whole text is its only piece.
    EXPECT_EQ(GetField(QStringLiteral("abc"), QString(), 0), QStringLiteral("abc"));
    // The whole text is piece 0 here, so index 1 lies outside it.
    EXPECT_EQ(GetField(QStringLiteral("abc"), QString(), 1), QString());
    // An empty text does not hold the empty separator, so even piece 0 is empty.
    EXPECT_EQ(GetField(QString(), QString(), 0), QString());
    // With an empty separator, setting piece 0 replaces the whole text.
    EXPECT_EQ(SetField(QStringLiteral("abc"), QString(), 0, QStringLiteral("x")), QStringLiteral("x"));
    // An empty text has no piece to set and stays empty.
    EXPECT_EQ(SetField(QString(), QString(), 0, QStringLiteral("x")), QString());
}

TEST(Fields, SameListAndHeadRest)
{
    const QStringList ab = {QStringLiteral("a"), QStringLiteral("b")};
    // Lists match only with equal sizes and equal strings in the same order, letter case counted.
    EXPECT_TRUE(IsSameList({}, {}));
    EXPECT_TRUE(IsSameList(ab, ab));
    EXPECT_FALSE(IsSameList(ab, {QStringLiteral("a")}));
    EXPECT_FALSE(IsSameList({QStringLiteral("a")}, ab));
    EXPECT_FALSE(IsSameList(ab, {QStringLiteral("a"), QStringLiteral("B")}));
    // One empty string is still one entry, so it differs from the empty list.
    EXPECT_FALSE(IsSameList({QString()}, {}));

    // Both outputs start as "old" to show that every call writes them.
    QString head = QStringLiteral("old");
    QString rest = QStringLiteral("old");
    // Pieces [名称, 仕様1, 仕様2] give the first as head and the others joined again with ":" as rest.
    SplitHeadRest(SplitText(QStringLiteral("名称:仕様1:仕様2"), QStringLiteral(":")), head, rest);
    EXPECT_EQ(head, QStringLiteral("名称"));
    EXPECT_EQ(rest, QStringLiteral("仕様1:仕様2"));
    // Pieces [名称, ""] leave rest empty.
    SplitHeadRest(SplitText(QStringLiteral("名称:"), QStringLiteral(":")), head, rest);
    EXPECT_EQ(head, QStringLiteral("名称"));
    EXPECT_EQ(rest, QString());
    SplitHeadRest({QStringLiteral("only")}, head, rest);  // short lists do not crash
    EXPECT_EQ(head, QStringLiteral("only"));
    EXPECT_EQ(rest, QString());
    // An empty list clears head; rest is not checked here.
    SplitHeadRest({}, head, rest);
    EXPECT_EQ(head, QString());
}

TEST(Sanitize, StructureMarksAreReplacedAndSpacesTrimmed)
{
    struct Case {
        QString in;
        QString variable;  // what the caller's variable holds afterwards
        QString result;
    };
    // A non-const variable keeps the replacements: an ideographic space becomes a plain space, the
    // half-width dot, comma, colon and apostrophe become full-width forms, and tabs and line
    // breaks go. Only the returned text is trimmed. A no-break space is neither replaced nor
    // trimmed.
    const Case cases[] = {
        {QStringLiteral("\u3000名称\u3000"), QStringLiteral(" 名称 "), QStringLiteral("名称")},
        {QStringLiteral("a･b"), QStringLiteral("a・b"), QStringLiteral("a・b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("1,2:3'4\t5"), QStringLiteral("1、2：3’45"), QStringLiteral("1、2：3’45")},
        {QStringLiteral(" \tx \n"), QStringLiteral(" x "), QStringLiteral("x")},
        {QStringLiteral("\u00A0x"), QStringLiteral("\u00A0x"), QStringLiteral("\u00A0x")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        // The case's own text is copied so it stays intact for the const call below.
        QString v = c.in;
        EXPECT_EQ(SanitizeText(v), c.result) << c.in.toStdString();
        EXPECT_EQ(v, c.variable) << c.in.toStdString();
        // std::as_const selects the const overload, which must give the same result without
        // writing to its argument.
        EXPECT_EQ(SanitizeText(std::as_const(c.in)), c.result);
    }
    QString v = QStringLiteral(" a\r\nb ");
    // The variable loses its line breaks but keeps its spaces. Only the returned text is trimmed.
    EXPECT_EQ(RemoveCrLf(v), QStringLiteral("ab"));
    EXPECT_EQ(v, QStringLiteral(" ab "));
    // On a temporary, the tab and comma survive and only the line break is dropped.
    EXPECT_EQ(RemoveCrLf(QStringLiteral("\ta,b\n")), QStringLiteral("\ta,b"));
}

TEST(FileNames, RefusedCharactersDotsAndPathComponents)
{
    struct Case {
        QString name;
        bool ok;
        QString bad;
    };
    // bad is left alone on success, which "untouched" shows. Where several faults are present, the
    // table pins which one is named: "?" over "/", "\"" over "<" and "|", NUL over "\"", and a
    // refused character over a leading dot. A name that starts and ends with a dot, such as "." or
    // "..", is named for its trailing dot. An empty name and a full-width slash pass.
    const Case cases[] = {
        {QStringLiteral("物件A"), true, QStringLiteral("untouched")},
        {QString(), true, QStringLiteral("untouched")},
        {QStringLiteral("a/b?c"), false, QStringLiteral("?")},
        {QStringLiteral(".a~"), false, QStringLiteral("~")},
        {QStringLiteral("."), false, QStringLiteral("末尾の.")},
        {QStringLiteral(".."), false, QStringLiteral("末尾の.")},
        {QStringLiteral(".a"), false, QStringLiteral("先頭の.")},
        {QStringLiteral("a."), false, QStringLiteral("末尾の.")},
        {QStringLiteral("a.b"), true, QStringLiteral("untouched")},
        {QStringLiteral("a\\b"), false, QStringLiteral("\\")},
        {QStringLiteral("a/b"), false, QStringLiteral("/")},
        {QStringLiteral("\"<|"), false, QStringLiteral("\"")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false, QStringLiteral("NUL")},
        {QStringLiteral("\"") + QChar(0), false, QStringLiteral("NUL")},
        {QStringLiteral("全角／"), true, QStringLiteral("untouched")},
    };
    for (const Case& c : cases) {
        QString bad = QStringLiteral("untouched");
        EXPECT_EQ(CheckFileName(c.name, bad), c.ok) << c.name.toStdString();
        EXPECT_EQ(bad, c.bad) << c.name.toStdString();
    }
    // Each refused character alone.
    const QString refused = QStringLiteral("/\\:*?<>|#{}%&~\"");
    // Each refused character alone in the middle of a name is refused and is named exactly.
    for (QChar ch : refused) {
        QString bad;
        // The code point is printed because some of these characters are hard to read in output.
        EXPECT_FALSE(CheckFileName(QStringLiteral("a") + ch + QStringLiteral("b"), bad)) << int(ch.unicode());
        EXPECT_EQ(bad, QString(ch));
    }

    // The script collects every message shown while it lives, so nothing is shown and each report
    // can be inspected.
    MessageScript script;
    EXPECT_TRUE(CheckFileNameOrReport(QStringLiteral("good")));
    EXPECT_TRUE(script.messages.isEmpty());
    // The report names the same fault CheckFileName returns in bad, inside one fixed text, with
    // its own title and a single Ok button.
    EXPECT_FALSE(CheckFileNameOrReport(QStringLiteral("a.")));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].text,
              QStringLiteral("使用できない文字が含まれています。( 末尾の. )は保存できません。"));
    EXPECT_EQ(script.messages[0].title, QStringLiteral("確認"));
    EXPECT_EQ(script.messages[0].buttons, MsgButtons::Ok);
}

TEST(MakeFolders, LevelsAreCreatedTopDown)
{
    tvtest::TestRoot root;
    const QString base = root.root();

    const QString deep = QDir(base).filePath(QStringLiteral("x/y/z"));
    // Every missing level down to z is created.
    EXPECT_TRUE(MakeFolders(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // A trailing slash is accepted, and levels that exist already count as success.
    EXPECT_TRUE(MakeFolders(deep + QLatin1Char('/')));  // existing levels are left alone

    // A network-style path: extra leading slashes collapse to two; the share must exist.
    const QString network = QStringLiteral("////") + base.mid(1) + QStringLiteral("/n1/n2");
    // base.mid(1) drops base's own leading slash, so the four slashes stand in for it and the
    // folders must end up under base.
    EXPECT_TRUE(MakeFolders(network));
    EXPECT_TRUE(QFileInfo(QDir(base).filePath(QStringLiteral("n1/n2"))).isDir());
    const QString noShare = QStringLiteral("//tollvane-no-such-server/share/a");
    // An unreachable share still returns true, and nothing named after the server appears at the
    // root.
    EXPECT_TRUE(MakeFolders(noShare));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tollvane-no-such-server")));

    // A level that is a file cannot become a folder: false, the levels above stay.
    QFile f(QDir(base).filePath(QStringLiteral("file")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // "file2" is only a folder name, so every level of this path is made.
    EXPECT_TRUE(MakeFolders(QDir(base).filePath(QStringLiteral("p/file2/q"))));
    // Creation stops at the level that is a regular file and reports false, and that file stays a
    // file.
    EXPECT_FALSE(MakeFolders(QDir(base).filePath(QStringLiteral("file/q"))));
    EXPECT_TRUE(QFileInfo(QDir(base).filePath(QStringLiteral("file"))).isFile());
    EXPECT_TRUE(QFileInfo(QDir(base).filePath(QStringLiteral("p/file2/q"))).isDir());
}

// A tree copied from a disk that ignores letter case: a level that stands in another case
// is that level, and only a level that stands in no case is made. A name found exactly is
// taken as it is, also beside one in another case.
TEST(MakeFolders, ALevelInAnotherCaseIsTakenAndNoSecondOneIsMade)
{
    tvtest::TestRoot root;
    const QDir base(root.root());
    // Both "two/ab" and "two/AB" exist only on a file system that tells letter case apart.
    ASSERT_TRUE(base.mkpath(QStringLiteral("data/P1")));
    ASSERT_TRUE(base.mkpath(QStringLiteral("two/ab")));
    ASSERT_TRUE(base.mkpath(QStringLiteral("two/AB")));
    // The file is spelt "FILE", so the refusal of "file/q" below shows that the lookup across
    // letter case also finds files.
    QFile f(base.filePath(QStringLiteral("FILE")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        const char* make;
        const char* made;  // nullptr: refused
    } cases[] = {
        {"Data/P1", "data/P1"},
        {"DATA/p1/new", "data/P1/new"},
        {"Data/p2/x", "data/p2/x"},
        {"two/AB/c", "two/AB/c"},
        {"two/ab/c", "two/ab/c"},
        {"file/q", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.make);
        const QString path = base.filePath(QLatin1String(c.make));
        // "Data" and "DATA" are taken as the existing "data", and "p1" as "P1". Only a level found
        // in no case, such as "p2", is made, spelt as asked.
        EXPECT_EQ(MakeFolders(path), c.made != nullptr);
        if (c.made) {
            EXPECT_TRUE(QFileInfo(base.filePath(QLatin1String(c.made))).isDir());
        }
        // MakeFolder returns the path as it stands on disk, or an empty text where MakeFolders
        // refused.
        EXPECT_EQ(MakeFolder(path), c.made ? base.filePath(QLatin1String(c.made)) : QString());
    }
    // Only one entry of that name exists in any case, so no second "Data" was made.
    EXPECT_EQ(base.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(QStringLiteral("data"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("data")});
    EXPECT_EQ(QDir(base.filePath(QStringLiteral("data"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("P1"), QStringLiteral("p2")}));
    EXPECT_EQ(QDir(base.filePath(QStringLiteral("data/P1"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("new")});
}

// A tree whose own folder stands as "TOLLVANE": no path under it exists as the program
// spells it, so every level is looked up. Where two entries differ only in letter case
// (a tree written by an older program on a disk that tells case apart), the one spelt as
// asked is taken, also where the other sorts first; a folder is made inside that one.
TEST(TreeNames, BelowALevelInAnotherCaseTheEntrySpeltExactlyIsTaken)
{
    tvtest::TestRoot root;
    const QDir base(root.root());
    // The tree's folder is renamed so that its spelling "Tollvane" exists nowhere and every level
    // has to be looked up.
    ASSERT_TRUE(QDir(root.root()).rename(QStringLiteral("Tollvane"), QStringLiteral("TOLLVANE")));
    for (const char* folder : {"TOLLVANE/Data/P1", "TOLLVANE/Data/p1"})
        ASSERT_TRUE(base.mkpath(QLatin1String(folder)));
    // Each QFile closes as it leaves the loop body, leaving two empty files that differ only in
    // letter case.
    for (const char* file : {"TOLLVANE/Data/p1/A.qzw", "TOLLVANE/Data/p1/a.qzw"}) {
        QFile f(base.filePath(QLatin1String(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* levels[3];  // the last may be nullptr
        const char* taken;      // under the tree's folder
    } cases[] = {
        {{"Data", "P1", nullptr}, "Data/P1"},
        {{"Data", "p1", nullptr}, "Data/p1"},
        {{"Data", "p1", "A.qzw"}, "Data/p1/A.qzw"},
        {{"Data", "p1", "a.qzw"}, "Data/p1/a.qzw"},
        // No entry spelt so: the first by name letter case aside, else the name as given.
        {{"DATA", "p1", "a.QZW"}, "Data/p1/A.qzw"},
        {{"data", "P1", "a.qzw"}, "Data/P1/a.qzw"},
    };
    for (const auto& c : cases) {
        const QString a = QLatin1String(c.levels[0]);
        const QString b = QLatin1String(c.levels[1]);
        const QString f = c.levels[2] ? QLatin1String(c.levels[2]) : QString();
        const QString asked = a + QLatin1Char('/') + b + (f.isEmpty() ? QString() : QLatin1Char('/') + f);
        SCOPED_TRACE(asked.toStdString());
        const QString taken = base.filePath(QStringLiteral("TOLLVANE/") + QLatin1String(c.taken));
        // The path is given under the misspelt "Tollvane" and must come back under "TOLLVANE",
        // spelt as each level stands on disk.
        EXPECT_EQ(ResolveCase(base.filePath(QStringLiteral("Tollvane/") + asked)), taken);
        // TreePath resolves levels under the tree's folder the same way as ResolveCase on a full
        // path.
        EXPECT_EQ(f.isEmpty() ? TreePath({a, b}) : TreePath({a, b, f}), taken);
    }

    // Folders made below such levels go into the folder spelt as asked.
    const struct {
        const char* make;  // under "Tollvane"
        const char* made;  // under "TOLLVANE"; nullptr: refused
    } made[] = {
        {"Data/p1/new", "Data/p1/new"},
        {"Data/P1/new", "Data/P1/new"},
        {"Data/p1/a.qzw/x", nullptr},  // a file stands there
    };
    for (const auto& c : made) {
        SCOPED_TRACE(c.make);
        // MakeFolder also starts from the misspelt tree folder.
        const QString path = MakeFolder(base.filePath(QStringLiteral("Tollvane/") + QLatin1String(c.make)));
        EXPECT_EQ(path, c.made ? base.filePath(QStringLiteral("TOLLVANE/") + QLatin1String(c.made)) : QString());
    }
    // Making "new" inside "p1" left both files in place and added a single folder.
    EXPECT_EQ(QDir(base.filePath(QStringLiteral("TOLLVANE/Data/p1"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("A.qzw"), QStringLiteral("a.qzw"), QStringLiteral("new")}));
    EXPECT_EQ(QDir(base.filePath(QStringLiteral("TOLLVANE/Data/P1"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("new")});
    // No folder spelt "Tollvane" was made beside the real one.
    EXPECT_EQ(base.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("TOLLVANE")});
}
