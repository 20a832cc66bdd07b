// The processing panels of the trace editor are made the first time they are needed: each
// comes up as it would have been had it been there from the opening on.
#include "editor_fixture.h"

#include "platform/core/messages.h"
#include "platform/grid.h"
#include "store/globals.h"

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace tv;

namespace {

// What panel p shows: each of its controls in the panel's order (which is also their
// stacking order) with its class, name, place, whether it is hidden, whether it takes
// input, its colours, and its text, tick or entries.
QStringList PanelState(SinInpForm& f, int p)
{
    QFrame* panel = f.SyoriFrame[p];
    QStringList out{QStringLiteral("panel shown=%1").arg(panel->isVisibleTo(&f))};
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        const QRect g = w->geometry();
        QString s = QStringLiteral("%1 %2 %3,%4 %5x%6 hidden=%7 enabled=%8 back=%9 text=%10 bold=%11 tip=%12")
                        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                        .arg(g.x())
                        .arg(g.y())
                        .arg(g.width())
                        .arg(g.height())
                        .arg(w->isHidden())
                        .arg(w->isEnabled())
                        .arg(w->palette().color(QPalette::Window).name(), w->palette().color(QPalette::WindowText).name())
                        .arg(w->font().bold())
                        .arg(w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w))
            s += QStringLiteral(" \"%1\"").arg(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            s += QStringLiteral(" \"%1\" checked=%2").arg(b->text()).arg(b->isChecked());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            s += QStringLiteral(" \"%1\" readOnly=%2").arg(e->text()).arg(e->isReadOnly());
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                s += QStringLiteral(" [%1]").arg(list->item(i)->text());
        if (auto* grid = qobject_cast<Grid*>(w))
            for (int r = 0; r < grid->rows(); ++r)
                for (int c = 0; c < grid->cols(); ++c)
                    s += QStringLiteral(" [%1]").arg(grid->textMatrix(r, c));
        out.append(s);
    }
    return out;
}

class EditorPanelsTest : public tvtest::EditorFixture {
protected:
    void SetUp() override
    {
        tvtest::EditorFixture::SetUp();
        // Fitting signs for the fitting panel's list, which the load fills.
        root_->writeBytes(QStringLiteral("List/TateguSize.ini"), tvtest::Fixture(QStringLiteral("fittings/TateguSize.ini")));
        QImage plan(200, 150, QImage::Format_RGB32);
        plan.fill(Qt::white);
        plan.save(root_->path(QStringLiteral("Data/P1/P1_bmp_1.bmp")), "BMP");
    }

    // Runs step on the window whose panels are made when needed and on one whose panels
    // were all made before its first load, in turn, and compares every panel the first
    // one has made by now.
    void both(const std::function<void(SinInpForm&)>& step)
    {
        step(*form_);
        step(*eager_);
        for (int p = 0; p < kSyoriFrameCount; ++p) {
            if (!form_->IsPanelBuilt(p))
                continue;
            SCOPED_TRACE(p);
            const QStringList made = PanelState(*form_, p);
            EXPECT_GT(made.size(), 3);
            EXPECT_EQ(made, PanelState(*eager_, p));
        }
    }

    std::unique_ptr<SinInpForm> eager_;
};

} // namespace

TEST_F(EditorPanelsTest, EveryPanelShowsWhatItWouldHaveShownHadItBeenMadeAtTheOpening)
{
    MessageScript script;
    form_ = std::make_unique<SinInpForm>(nullptr);
    eager_ = std::make_unique<SinInpForm>(nullptr);
    for (int p = 0; p < kSyoriFrameCount; ++p)
        eager_->BuildPanel(p);
    both([](SinInpForm& f) { ASSERT_TRUE(f.Form_Load()); });
    // The opening makes none of them; the pointer over the window, the picture and the
    // compartment panel reaches none either.
    both([](SinInpForm& f) {
        f.WakuFrame_MouseMove();
        f.EditFrame_MouseMove();
        f.MainPict_MouseMove(0, 0, 10, 10);
    });
    for (int p = 0; p < kSyoriFrameCount; ++p)
        EXPECT_FALSE(form_->IsPanelBuilt(p)) << p;

    // The item tab hides the inner frames of every panel, made or not, and the load
    // after it leaves them so.
    both([](SinInpForm& f) {
        f.ClickZumenRow(1);
        f.BunruiTx_Click(1);
    });
    both([](SinInpForm& f) {
        ASSERT_TRUE(f.Form_Load());
        f.ClickZumenRow(1);
    });
    // Every part's panel, the compartment panel and the scale panel, one after the other.
    both([](SinInpForm& f) { f.BunruiTx_Click(1); });
    for (int part : {16, 1, 14, 5, 25, 6, 19, 20, 8, 12, 18, 21, 0, 9, 7, 34, 36, 10, 2, 13, 22, 24}) {
        SCOPED_TRACE(part);
        both([part](SinInpForm& f) { f.BuiTx_Click(part); });
    }
    both([](SinInpForm& f) { f.BunruiTx_Click(0); });
    both([](SinInpForm& f) { f.BunruiTx_Click(2); });
    // The one panel no part shows, made by reaching one of its tools.
    both([](SinInpForm& f) { f.SentakuImg[1]->objectName(); });
    for (int p = 0; p < kSyoriFrameCount; ++p)
        EXPECT_TRUE(form_->IsPanelBuilt(p)) << p;
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
}

// A panel made while the window is on screen shows its controls with it, however it
// was shown.
TEST_F(EditorPanelsTest, APanelMadeOnScreenShowsItsControls)
{
    SinInpForm& f = *form_;
    f.show();
    f.ClickZumenRow(1);
    f.BunruiTx_Click(0);
    ASSERT_TRUE(f.IsPanelBuilt(0));
    EXPECT_TRUE(f.SentakuImg[5]->isVisible());
    EXPECT_FALSE(f.SentakuImg[5]->isHidden());
    EXPECT_FALSE(f.WakuSp[0]->isVisible());

    ASSERT_FALSE(f.IsPanelBuilt(4));
    f.SyoriFrame[4]->show();
    ASSERT_TRUE(f.IsPanelBuilt(4));
    EXPECT_TRUE(f.SentakuImg[0]->isVisible());
    EXPECT_FALSE(f.WakuSp[4]->isVisible());
    f.hide();
}
