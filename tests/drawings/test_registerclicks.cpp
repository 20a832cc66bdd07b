// The slot list of the drawing register clicked with the mouse, as a user does: a click on
// a slot's number shows that slot as a click on its name does.
#include "common/realevents.h"
#include "common/testroot.h"
#include "drawings/drawingimages.h"
#include "drawings/pdftourokuform.h"
#include "platform/grid.h"
#include "platform/ui.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;
using tvtest::ClickCell;
using tvtest::TestRoot;

namespace {

QImage Filled(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

} // namespace

TEST(RegisterClicks, AClickOnASlotsNumberShowsThatSlot)
{
    TestRoot root;
    BukkenName = QStringLiteral("P1");
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    MainDList.clear();
    // Slots 3 and 7 are registered.
    root.writeBytes(QStringLiteral("WorkData/ZumenName.ini"), tvtest::Fixture(QStringLiteral("drawings/ZumenName.ini")));
    root.writeBytes(QStringLiteral("Data/P1/P1_bmp_3.bmp"), EncodeBmp24(Filled(30, 20, qRgb(255, 0, 0))));
    root.writeBytes(QStringLiteral("Data/P1/P1_bmp_7.bmp"), EncodeBmp24(Filled(40, 10, qRgb(0, 0, 255))));
    PdfTourokuForm form(nullptr);
    form.show();
    Grid& g = *form.KaiNameGrid;
    MessageScript script;
    ClickCell(g, 3, 1);
    ASSERT_EQ(form.TorikomiImg().size(), QSize(30, 20));

    const struct {
        int row;
        int col;
        QSize held;
    } cases[] = {{7, 0, QSize(40, 10)}, {3, 0, QSize(30, 20)}, {7, 2, QSize(40, 10)}};
    for (const auto& c : cases) {
        ClickCell(g, c.row, c.col);
        EXPECT_EQ(g.row(), c.row) << c.row << "," << c.col;
        EXPECT_EQ(g.cellBackColor(c.row, 1), MakeColour(255, 255, 216)) << c.row;
        EXPECT_EQ(form.TorikomiImg().size(), c.held) << c.row << "," << c.col;
    }
    EXPECT_TRUE(script.messages.isEmpty());
    form.hide();
    MainDList.clear();
}
