// The calculation sheet window driven by real events: the entry chosen in the list with the
// mouse or the arrow keys is the sheet shown, and the option buttons switch the entries.
#include "../quantity/engine_fixture.h"
#include "common/realevents.h"
#include "common/testroot.h"
#include "platform/core/messages.h"
#include "platform/fonts.h"
#include "platform/grid.h"
#include "reports/keisansyo.h"
#include "reports/keisansyoform.h"
#include "store/globals.h"

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;
using tvtest::Click;
using tvtest::ClickItem;
using tvtest::Key;

TEST(WireKeisanSyo, TheSheetShownIsTheEntryChosenByMouseOrKeys)
{
    tvtest::TestRoot root;
    InstallFontSubstitutions();
    qtytest::LoadSample(root);
    MessageScript script;
    KeisanSyoForm form(nullptr);
    form.show();
    QListWidget* list = form.KukakuNameList;
    ASSERT_GE(list->count(), 2);
    list->setFocus();

    const struct {
        const char* step;
        int key;  // 0: a click on item 1
        int shown;
    } steps[] = {
        {"click on the second entry", 0, 1},
        {"Up to the first", Qt::Key_Up, 0},
        {"Down to the second", Qt::Key_Down, 1},
        {"Home to the first", Qt::Key_Home, 0},
    };
    for (const auto& s : steps) {
        if (s.key == 0)
            ClickItem(list, 1);
        else
            Key(list, s.key);
        EXPECT_EQ(form.HyojiGrid->textMatrix(0, 0), list->item(s.shown)->text()) << s.step;
    }

    // A real click on "区画外計上" lists the outside parts; nothing is chosen there yet.
    QRadioButton* outside = form.InputBunruiOp[1];
    Click(outside, QPoint(8, outside->height() / 2));
    EXPECT_TRUE(outside->isChecked());
    EXPECT_EQ(KeisanSyoMode, 1);
    EXPECT_EQ(list->currentItem(), nullptr);
    EXPECT_TRUE(script.messages.isEmpty());
    form.hide();
    MainDList.clear();
    KeisanSyoList.clear();
}
