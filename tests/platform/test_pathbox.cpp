// The box that shows a file's path: its folder and its name, each cut to fit.
#include "platform/pathbox.h"

#include <QDir>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace tv;

TEST(PathBox, ShowsTheFolderOverTheNameEachCutInTheMiddleToFitWhateverTheFont)
{
    const QString longFolder = QStringLiteral("/home/estimator/Tollvane/Data/") + QString(40, QChar(0x5DE5)) +
                               QStringLiteral("/");
    const struct {
        QString path;
        bool cut;  // the folder does not fit whole
    } cases[] = {
        {QStringLiteral("/d/a.pdf"), false},
        {longFolder + QStringLiteral("工種別集計_20260304_050607_2.pdf"), true},
        // A name too long for the box is cut as well, not the folder alone.
        {longFolder + QString(60, QChar(0x540D)) + QStringLiteral(".pdf"), true},
    };
    for (const auto& c : cases) {
        for (const double points : {9.0, 16.0}) {
            SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(points));
            PathBox box;
            QFont font = box.font();
            font.setPointSizeF(points);
            box.setFont(font);
            box.setGeometry(0, 0, 185, 40);
            box.setPath(c.path);
            EXPECT_EQ(box.toolTip(), QDir::toNativeSeparators(c.path));
            const QStringList lines = box.shownLines();
            ASSERT_EQ(lines.size(), 2);
            const QFontMetrics metrics(box.font());
            for (const QString& l : lines)
                EXPECT_LE(metrics.horizontalAdvance(l), box.textWidth()) << l.toStdString();
            EXPECT_EQ(lines[0].contains(QChar(0x2026)), c.cut);
            const QString name = c.path.mid(c.path.lastIndexOf(QLatin1Char('/')) + 1);
            if (metrics.horizontalAdvance(name) <= box.textWidth())
                EXPECT_EQ(lines[1], name);
            else
                EXPECT_TRUE(lines[1].contains(QChar(0x2026)) && lines[1].endsWith(QStringLiteral(".pdf")));
            // The two lines show whole in the height the box asks for.
            EXPECT_GE(box.neededHeight(), 2 * metrics.height());
        }
    }
    PathBox empty;
    EXPECT_TRUE(empty.shownLines().isEmpty());
}
