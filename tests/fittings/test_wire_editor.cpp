// The fitting editor driven by real mouse events: the reuse list hides on any click in it,
// and only a click on a key loads that fitting's input.
#include "common/realevents.h"
#include "common/testroot.h"
#include "fittings/tateguinputform.h"
#include "fittings/tategulist.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"
#include "store/tategu.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

// Lets gtest show a QString in failure messages as quoted UTF-8 text instead of raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::Click;

namespace {

// Every record built here is 1800 by 2000; only the key and Kasyo differ between them.
TateguRec Rec(const char* key, const char* kasyo)
{
    TateguRec r;
    r.Key = QString::fromUtf8(key);
    r.W = QStringLiteral("1800");
    r.H = QStringLiteral("2000");
    r.Kasyo = QString::fromUtf8(kasyo);
    return r;
}

class WireEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes six numeric lines to set/KaikoSasihiki.ini in the test root before any form is
        // built.
        root_.writeLines(QStringLiteral("set/KaikoSasihiki.ini"),
                         {QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("20"),
                          QStringLiteral("30"), QStringLiteral("40")});
        // AW-1 is edited; AW-2, of the same sign, has a glass row to reuse.
        TateguDataList = {Rec("AW-1", "1"), Rec("AW-2", "2")};
        // Only AW-2 has a glass row; its first "･"-separated field is what a click on the key must
        // put into the input grid's cell (2, 1).
        TateguDataList[1].GarasuDt = {QStringLiteral("フロート板ガラス･FL5･一般･0.4*1.9･1･2･･･")};
        // The row being edited matches AW-1: key, width, height and Kasyo.
        CurTateguRow[0] = QStringLiteral("AW-1");
        CurTateguRow[1] = QStringLiteral("1800");
        CurTateguRow[2] = QStringLiteral("2000");
        CurTateguRow[3] = QStringLiteral("1");
    }
    // TateguDataList is global and outlives the fixture, so it is emptied for the next test.
    void TearDown() override { TateguDataList.clear(); }

    tvtest::TestRoot root_;
};

} // namespace

TEST_F(WireEditor, AnyClickInTheReuseListHidesItAndOnlyAKeyLoads)
{
    const struct {
        const char* where;
        bool onKey;
    } cases[] = {{"on the key", true}, {"below the keys", false}};
    for (const auto& c : cases) {
        // A new script for each case keeps the message count from carrying over between cases.
        MessageScript script;
        TateguInputForm f(nullptr);
        f.show();
        QListWidget* list = f.YomikomiList;
        // Exactly one entry is expected in the reuse list, although two records exist.
        ASSERT_EQ(list->count(), 1);
        f.CmdGd_Click(15);
        ASSERT_FALSE(list->isHidden()) << c.where;
        const QRect key = list->visualItemRect(list->item(0));
        // key.bottom() + height / 2 + 1 lands in the empty area below the key; a key spanning y 0
        // to 19 (height 20) gives 19 + 10 + 1 = 30.
        const QPoint at = c.onKey ? key.center() : QPoint(key.center().x(), key.bottom() + key.height() / 2 + 1);
        ASSERT_LT(at.y(), list->viewport()->height()) << c.where;
        Click(list->viewport(), at);
        EXPECT_TRUE(list->isHidden()) << c.where;
        // A click on the key raises exactly one message; a click below it raises none.
        EXPECT_EQ(script.messages.size(), c.onKey ? 1 : 0) << c.where;
        EXPECT_EQ(f.InputGrid[0]->textMatrix(2, 1), c.onKey ? QStringLiteral("フロート板ガラス") : QString())
            << c.where;
        f.hide();
    }
}
