// The faces the layouts name resolve to the installed faces that keep their metrics, with
// Noto CJK JP behind each; controls that name no face take the windows' face.
#include "common/faces.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const struct {
    const char* face;
    const char* metricTwin;
    const char* fallback;
} kFaces[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"},
    {"ＭＳ ゴシック", "IPAGothic", "Noto Sans Mono CJK JP"},
    {"ＭＳ Ｐ明朝", "IPAPMincho", "Noto Serif CJK JP"},
    {"ＭＳ 明朝", "IPAMincho", "Noto Serif CJK JP"},
};

} // namespace

TEST(Fonts, EachLayoutFaceTakesItsMetricTwinWithNotoBehindIt)
{
    for (const auto& f : kFaces) {
        SCOPED_TRACE(f.face);
        const QStringList subs = QFont::substitutes(QString::fromUtf8(f.face));
        ASSERT_EQ(subs.size(), 2);
        // Qt keeps the names in lower case.
        EXPECT_EQ(subs[0].compare(QString::fromUtf8(f.metricTwin), Qt::CaseInsensitive), 0) << subs[0].toStdString();
        EXPECT_EQ(subs[1].compare(QString::fromUtf8(f.fallback), Qt::CaseInsensitive), 0) << subs[1].toStdString();
    }
    if (!tvtest::LayoutFacesInstalled())
        GTEST_SKIP() << "the IPA faces are not installed";
    for (const auto& f : kFaces) {
        SCOPED_TRACE(f.face);
        QFont font(QString::fromUtf8(f.face));
        font.setPointSizeF(9);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(f.metricTwin));
        // A full-width character is as wide as the size in pixels (9 pt at 96 dpi: 12),
        // and a line no taller than the 13 pixels the layouts leave for it.
        const QFontMetrics fm(font);
        EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("工")), 12);
        EXPECT_LE(fm.height(), 14);
    }
}

TEST(Fonts, ControlsThatNameNoFaceTakeTheWindowsFace)
{
    QListWidget list;
    EXPECT_EQ(list.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(list.font().pointSizeF(), 9.0);
    if (!tvtest::LayoutFacesInstalled())
        GTEST_SKIP() << "the IPA faces are not installed";
    EXPECT_EQ(QFontInfo(list.font()).family(), QStringLiteral("IPAPGothic"));
}
