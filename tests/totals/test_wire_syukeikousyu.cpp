// The totals by work type window driven by real mouse events: the unit conversion is asked
// for by a Shift+Ctrl click into the unit column, wherever the previous click was.
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "totals/syukeikousyuform.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::ClickCell;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(WireSyukeiKousyu, ShiftCtrlClickConvertsUnitsOnlyInTheUnitColumn)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    // Each case starts in a fresh window: an optional plain click, then the Shift+Ctrl click.
    const struct {
        int firstCol;  // -1: no click before
        int col;
        Qt::KeyboardModifiers mods;
        bool asks;
    } cases[] = {
        {-1, 5, shiftCtrl, true},                      // first click of all, into 単位
        {2, 5, shiftCtrl, true},                       // after a click on 名称
        {5, 2, shiftCtrl, false},                      // after a click on 単位, into 名称
        {5, 4, shiftCtrl, false},                      // into 数量
        {-1, 5, Qt::ControlModifier, false},           // Ctrl alone
        {-1, 5, shiftCtrl | Qt::AltModifier, false},   // Alt held too
        {-1, 5, none, false},                          // a plain click
    };
    for (const auto& c : cases) {
        tvtest::TestRoot root;
        root.writeLines(QStringLiteral("WorkData/KariSave-2.txt"),
                        {S("ZZ02,MainD,内装"), S("ZZ02,KoumokuD,a,,1,m,,,,"), S("ZZ02,KoumokuD,b,,1,m2,,,,")});
        MessageScript script;
        script.answer(MsgAnswer::Ok);
        SyukeiKousyuForm form;
        form.show();
        Grid& g = *form.HyojiGrid;
        if (c.firstCol >= 0)
            ClickCell(g, 1, c.firstCol, none);
        ClickCell(g, 2, c.col, c.mods);
        const QStringList expected =
            c.asks ? QStringList{S("単位を変換します。"), S("終了しました。")} : QStringList{};
        EXPECT_EQ(script.texts(), expected) << c.firstCol << " -> " << c.col;
        EXPECT_EQ(g.textMatrix(2, 5), c.asks ? S("㎡") : S("m2")) << c.firstCol << " -> " << c.col;
        form.hide();
    }
}
