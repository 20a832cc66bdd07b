// The box that shows a file's path: its folder and its name, the folder cut first.
#include "platform/pathbox.h"

#include <QDir>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace tv;

namespace {

// How a path shows in the box.
enum class Shown {
    Whole,      // the folder over the name, both whole
    FolderCut,  // the folder cut in the middle over the whole name
    NameSpans,  // the name whole, begun on the folder's line after what fits of the folder
    NameCut,    // no folder: the name's beginning over "…" and the name's end
};

} // namespace

TEST(PathBox, CutsTheFolderFirstAndTheNameOnlyWhenItCannotFitAlone)
{
    const QString longFolder = QStringLiteral("/home/estimator/Tollvane/Data/") + QString(40, QChar(0x5DE5)) +
                               QStringLiteral("/");
    const QString report = QStringLiteral("工種別集計_20260304_050607_2.pdf");
    const QChar ellipsis(0x2026);
    const struct {
        QString path;
        double points;
        Shown shown;
    } cases[] = {
        {QStringLiteral("/d/a.pdf"), 9.0, Shown::Whole},
        {QStringLiteral("/d/a.pdf"), 16.0, Shown::Whole},
        {longFolder + QStringLiteral("見積.pdf"), 9.0, Shown::FolderCut},
        {longFolder + QStringLiteral("見積.pdf"), 16.0, Shown::FolderCut},
        // A report's name a little wider than a line: the folder gives up its room.
        {longFolder + report, 9.0, Shown::NameSpans},
        {QStringLiteral("/d/") + report, 9.0, Shown::NameSpans},
        // A name too long for the box by itself is cut, and no folder is left.
        {longFolder + QString(60, QChar(0x540D)) + QStringLiteral(".pdf"), 9.0, Shown::NameCut},
        {longFolder + QString(60, QChar(0x540D)) + QStringLiteral(".pdf"), 16.0, Shown::NameCut},
        {longFolder + report, 16.0, Shown::NameCut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.points));
        PathBox box;
        QFont font = box.font();
        font.setPointSizeF(c.points);
        box.setFont(font);
        box.setGeometry(0, 0, 185, 40);
        box.setPath(c.path);
        EXPECT_EQ(box.toolTip(), QDir::toNativeSeparators(c.path));
        const QStringList lines = box.shownLines();
        ASSERT_EQ(lines.size(), 2);
        const QFontMetrics metrics(box.font());
        for (const QString& l : lines)
            EXPECT_LE(metrics.horizontalAdvance(l), box.textWidth()) << l.toStdString();
        // The two lines show whole in the height the box asks for.
        EXPECT_GE(box.neededHeight(), 2 * metrics.height());

        const QString native = QDir::toNativeSeparators(c.path);
        const qsizetype slash = native.lastIndexOf(QDir::separator()) + 1;
        const QString folder = native.left(slash);
        const QString name = native.mid(slash);
        switch (c.shown) {
        case Shown::Whole:
            EXPECT_EQ(lines, QStringList({folder, name}));
            break;
        case Shown::FolderCut:
            EXPECT_TRUE(lines[0].contains(ellipsis) && lines[0].endsWith(QDir::separator())) << lines[0].toStdString();
            EXPECT_EQ(lines[1], name);
            break;
        case Shown::NameSpans: {
            EXPECT_GT(metrics.horizontalAdvance(name), box.textWidth());
            EXPECT_TRUE((lines[0] + lines[1]).endsWith(name));
            // The break comes after a "_", and the first line begins with the folder.
            const QString head = name.left(name.size() - lines[1].size());
            EXPECT_TRUE(head.endsWith(QLatin1Char('_'))) << lines[1].toStdString();
            const QString folderShown = lines[0].left(lines[0].size() - head.size());
            const bool folderFits = metrics.horizontalAdvance(folder + head) <= box.textWidth();
            EXPECT_EQ(folderShown == folder, folderFits) << folderShown.toStdString();
            EXPECT_EQ(folderShown.contains(ellipsis), !folderFits);
            break;
        }
        case Shown::NameCut:
            EXPECT_TRUE(name.startsWith(lines[0])) << lines[0].toStdString();
            EXPECT_FALSE(lines[0].isEmpty());
            EXPECT_TRUE(lines[1].startsWith(ellipsis) && lines[1].endsWith(QStringLiteral(".pdf")))
                << lines[1].toStdString();
            EXPECT_TRUE(name.endsWith(lines[1].mid(1)));
            break;
        }
    }
    PathBox empty;
    EXPECT_TRUE(empty.shownLines().isEmpty());
}
