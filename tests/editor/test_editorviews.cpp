// The editor over a drawing that holds every kind of element: each view of the
// compartment, item and scale tabs draws its elements and labels them. With
// TV_SCREENSHOT_DIR set (scripts/screenshots.sh runs it under Xvfb) each view is
// also saved as a picture of the window, so that anyone can look at the editor's drawing.
#include "app/startup.h"
#include "common/planimage.h"
#include "common/testroot.h"
#include "editor/display/mainpict.h"
#include "editor/sininpform.h"
#include "platform/core/messages.h"
#include "platform/core/shippedtree.h"
#include "store/globals.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tv;

TEST(EditorViews, EveryKindOfElementIsDrawnAndLabelledInItsView)
{
    // A fresh root folder that the rest of the test writes the project into.
    tvtest::TestRoot root;
    LayShippedTree(root.root());
    // The work file and the drawing names come from the render fixtures, so drawing 1 holds every
    // kind of element.
    for (const char* f : {"KariSave-1.txt", "ZumenName.ini"})
        root.writeBytes(QStringLiteral("WorkData/") + QLatin1String(f),
                        tvtest::Fixture(QStringLiteral("editor/render/") + QLatin1String(f)));
    root.writeBytes(QStringLiteral("List/TateguSize.ini"), tvtest::Fixture(QStringLiteral("editor/render/TateguSize.ini")));
    // An empty item list is written to List/KoumokuData.ini.
    root.writeBytes(QStringLiteral("List/KoumokuData.ini"), QByteArray());
    BukkenName = QStringLiteral("P1");
    QDir().mkpath(root.path(QStringLiteral("Data/P1")));
    // Drawing 1's background bitmap, in the project folder that BukkenName "P1" points to.
    tvtest::PlanImage().save(root.path(QStringLiteral("Data/P1/P1_bmp_1.bmp")), "BMP");
    // These are read before the form loads, as at start-up.
    LoadPalette();
    LoadLineTypes();
    LoadSaveZumenName(0);

    // When the variable is unset or empty, no pictures are written.
    const QString shots = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    MessageScript script;
    SinInpForm form(nullptr);
    ASSERT_TRUE(form.Form_Load());
    // The fitting panel's sign list holds the signs of the size list.
    ASSERT_EQ(form.TateguList[0]->count(), 2);
    EXPECT_EQ(form.TateguList[0]->item(1)->text(), QStringLiteral("AW"));
    form.show();
    form.ClickZumenRow(1);
    // Drawing 1's scale from the render fixture.
    ASSERT_FLOAT_EQ(CurScale, 20.0f);
    // Text, line length, sign and fitting-info labels are turned on, so each view also draws its
    // labels.
    for (int i : {ZoomChInfoText, ZoomChLineLength, ZoomChFugo, ZoomChTateguInfo})
        form.ZoomCh[i]->setChecked(true);

    // In each view, category is the tab, part goes into CurBuiCode (-1 for none), and marks is how
    // many marks the redraw must list.
    const struct {
        int category;
        int part;
        int marks;
        const char* name;
    } views[] = {
        {0, -1, 2, "compartments"}, {2, -1, 1, "scale"},        {1, -1, 0, "outlines"},
        {1, 13, 2, "floor"},        {1, 24, 1, "ceiling"},      {1, 9, 1, "area-9"},
        {1, 0, 1, "area-0"},        {1, 25, 1, "beam-casings"}, {1, 16, 0, "walls"},
        {1, 14, 0, "skirting"},     {1, 22, 0, "part-22"},      {1, 1, 0, "part-1"},
        {1, 15, 0, "part-15"},      {1, 6, 0, "part-6"},        {1, 7, 1, "counts"},
        {1, 11, 1, "part-11"},      {1, 10, 1, "formula-points"}, {1, 26, 1, "part-26"},
        {1, 8, 1, "columns"},       {1, 12, 1, "painted-columns"}, {1, 18, 0, "beams"},
        {1, 19, 0, "partitions"},   {1, 20, 0, "walls-group"},  {1, 21, 0, "painted-beams"},
        {1, 35, 0, "partition-35"}, {1, 36, 0, "partition-36"}, {1, 5, 2, "fittings"},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        form.Win.CurCategory = v.category;
        CurBuiCode = qint16(v.part);
        // Mode 4 paints only the background. Its copy lets the check below see just what
        // RedrawMainPict adds.
        form.SetMainPictProc(4);
        const QImage background = form.MainPict->surface().copy();
        form.RedrawMainPict();
        EXPECT_EQ(form.Disp.MarkList.size(), v.marks);
        // Something was drawn over the background.
        EXPECT_FALSE(form.MainPict->surface() == background);
        if (!shots.isEmpty()) {
            QApplication::processEvents();
            QDir().mkpath(shots);
            // When the screen grab is null, or the platform is offscreen, the widget paints itself
            // into the picture instead.
            QScreen* screen = form.windowHandle() ? form.windowHandle()->screen() : QGuiApplication::primaryScreen();
            QPixmap shot = screen ? screen->grabWindow(form.winId()) : QPixmap();
            if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
                shot = form.grab();
            shot.save(QDir(shots).filePath(QStringLiteral("editor-%1.png").arg(QLatin1String(v.name))));
        }
    }
    // Any message shown during the views fails the test, with the texts joined by '|'.
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    form.hide();
    // MainDList is global, so it is cleared before the next test runs.
    MainDList.clear();
}
