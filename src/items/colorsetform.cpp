/*
 * Edits the line colours on a copy, EditPalette, taken from PaletteList when the window opens.
 * Twelve swatches show its first twelve colours. Clicking one makes it current, frames it and
 * loads its red, green and blue into the sliders, and every slider move writes its component back
 * into the current colour and repaints it. PaintColorPict draws a preview of the current colour as
 * two-colour dashed lines against each of the others on DrawPict's image. Only "保存して終了" and
 * "初期値に戻す" write the palette file and then install a palette with SetPalette; "戻る" drops the
 * edits.
 */
#include "items/colorsetform.h"

#include "platform/core/messages.h"
#include "platform/core/textfile.h"
#include "platform/formparts.h"
#include "platform/ui.h"
#include "store/geometry.h"
#include "store/palette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace tv {

QList<Dash> TwoColourDashes(float x1, float y1, float x2, float y2)
{
    const float d = GetDistance(x1, y1, x2, y2);
    float n = d / 2;
    // A zero-length line gives one dash of zero length instead of dividing by zero.
    if (n == 0)
        n = 1;
    const float dx = (x2 - x1) / n;
    const float dy = (y2 - y1) / n;
    // The last index is n - 1 rounded, halves to the even neighbour.
    const int last = int(std::nearbyint(double(n - 1)));
    QList<Dash> dashes;
    float x = x1;
    float y = y1;
    for (int k = 0; k <= last; ++k) {
        const float nx = x + dx;
        const float ny = y + dy;
        dashes.append(Dash{x, y, nx, ny, k % 2});
        x = nx;
        y = ny;
    }
    return dashes;
}

DrawPicture::DrawPicture(QWidget* parent) : QWidget(parent) {}

void DrawPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The widget only shows the image: drawing goes onto surface() and needs update() to appear.
    p.drawImage(0, 0, surface_);
}

namespace {

class Swatch : public QWidget {
public:
    Swatch(QWidget* parent, std::function<void()> onClick) : QWidget(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A click counts only when the button is released inside the swatch, so dragging off it
        // cancels the click.
        if (rect().contains(e->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

constexpr int kSwatchW = 900;
constexpr int kSwatchH = 450;

// Two columns of six: i / 6 picks the column and i % 6 the row, so swatch 7 sits at 1950, 900
// twips.
QRect SwatchRect(int i) { return TwipsRect(450 + (i / 6) * 1500, 300 + (i % 6) * 600, kSwatchW, kSwatchH); }

} // namespace

ColorSetForm::ColorSetForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ColorSetForm"));
    setWindowTitle(QStringLiteral("項目色登録"));
    SetBackColour(this, FormBackColor);
    move(TwipsPoint(500, 500));
    resize(TwipsToPixels(7900), TwipsToPixels(5400));

    auto* swatches = new QFrame(this);
    swatches->setObjectName(QStringLiteral("WakuFrame_0"));
    swatches->setGeometry(TwipsRect(100, 100, 3100, 3950));
    SetBackColour(swatches, FormBackColor);
    for (int i = 0; i < 12; ++i) {
        ColorPict[i] = new Swatch(swatches, [this, i] { ColorPict_Click(i); });
        ColorPict[i]->setObjectName(QStringLiteral("ColorPict_%1").arg(i));
        ColorPict[i]->setGeometry(SwatchRect(i));
        // The labels 1 to 12 sit just left of their swatches.
        NbRb[i] = new QLabel(QString::number(i + 1), swatches);
        NbRb[i]->setObjectName(QStringLiteral("NbRb_%1").arg(i));
        NbRb[i]->setFont(MakeFont(9, false, false));
        NbRb[i]->adjustSize();
        NbRb[i]->move(SwatchRect(i).left() - NbRb[i]->width() - 4, SwatchRect(i).top() + 6);
    }
    WakuSp = new QFrame(swatches);
    WakuSp->setObjectName(QStringLiteral("WakuSp"));
    static_cast<QFrame*>(WakuSp)->setFrameShape(QFrame::Box);
    QPalette pal = WakuSp->palette();
    pal.setColor(QPalette::WindowText, ToQColor(MakeColour(100, 118, 77)));
    WakuSp->setPalette(pal);
    // The frame lets mouse events pass through, so a click on the framed swatch still reaches it.
    // The frame stays hidden until a swatch is picked.
    WakuSp->setAttribute(Qt::WA_TransparentForMouseEvents);
    WakuSp->hide();

    auto* sliders = new QFrame(this);
    sliders->setObjectName(QStringLiteral("WakuFrame_1"));
    sliders->setGeometry(TwipsRect(3300, 100, 3600, 1500));
    SetBackColour(sliders, FormBackColor);
    const char16_t* names[3] = {u"赤", u"緑", u"青"};
    for (int k = 0; k < 3; ++k) {
        MakeLabel(sliders, QStringLiteral("TitleGd_%1").arg(k), QString::fromUtf16(names[k]), 100, 150 + k * 420, 0,
                  true);
        scBar[k] = new QScrollBar(Qt::Horizontal, sliders);
        scBar[k]->setObjectName(QStringLiteral("scBar_%1").arg(k));
        // There is one slider each for red, green and blue, ranging 0 to 255; moving one calls
        // ApplyScBar for its component.
        scBar[k]->setRange(0, 255);
        scBar[k]->setGeometry(TwipsRect(450, 120 + k * 420, 2300, 270));
        cntGd[k] = MakeLabel(sliders, QStringLiteral("cntGd_%1").arg(k), QStringLiteral("***"), 2900, 150 + k * 420,
                             0);
        cntGd[k]->setMinimumWidth(TwipsToPixels(500));
        connect(scBar[k], &QScrollBar::valueChanged, this, [this, k] { ApplyScBar(k); });
    }
    MakeLabel(this, QStringLiteral("GD"), QStringLiteral("※選択後、スライダーを調整して色を変更します。"), 3300, 1700,
              MakeColour(0, 0, 128));

    DrawPict = new DrawPicture(this);
    DrawPict->setObjectName(QStringLiteral("DrawPict"));
    // A 130 by 190 pixel preview. Its image is sized to match and filled with the form colour
    // once, and later drawing paints over it.
    DrawPict->setGeometry(TwipsToPixels(3400), TwipsToPixels(2000), 130, 190);
    DrawPict->surface() = QImage(DrawPict->size(), QImage::Format_RGB32);
    DrawPict->surface().fill(ToQColor(FormBackColor));

    CmdGd[1] = MakeButton(this, 1, QStringLiteral("保存して終了"), 5600, 2200, true);
    CmdGd[2] = MakeButton(this, 2, QStringLiteral("初期値に戻す"), 5600, 2700, true);
    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 5600, 3200, true);
    for (LabelButton* b : CmdGd)
        connect(b, &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    ResetLabelButtonsOnMove(this, this);
    ResetLabelButtonsOnMove(swatches, this);
    ResetLabelButtonsOnMove(sliders, this);

    // Twelve swatches whatever the palette holds: a short palette has been filled up at
    // start-up, an empty one (its file unreadable) shows black. Colours beyond the twelfth
    // have no swatch but are kept, and written back with the others.
    EditPalette = PaletteList;
    PadPalette(EditPalette, {});
    for (int i = 0; i < 12; ++i)
        PaintColorPict(i);
}

Colour ColorSetForm::SwatchColour(int i) const
{
    // Reads the colour back from the swatch's Window palette role, so the preview uses the colours
    // the swatches show.
    return FromQColor(ColorPict[i]->palette().color(QPalette::Window));
}

void ColorSetForm::DrawDashed(float x1, float y1, float x2, float y2, Colour c0, Colour c1)
{
    QPainter p(&DrawPict->surface());
    // Antialiasing is off, so each 2-pixel dash stays one solid colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Dash& d : TwoColourDashes(x1, y1, x2, y2)) {
        p.setPen(QPen(ToQColor(d.colour == 0 ? c0 : c1), 2));
        p.drawLine(QPointF(d.x1, d.y1), QPointF(d.x2, d.y2));
    }
}

void ColorSetForm::PaintColorPict(int s)
{
    if (s < 0 || s >= 12)
        return;
    const PaletteRec& rec = EditPalette[s];
    SetBackColour(ColorPict[s], PaletteColour(rec));
    // The colour itself comes first, then the other eleven in order, so row 0 pairs the colour
    // with itself and draws solid.
    QList<int> partners = {s};
    for (int t = 0; t < 12; ++t)
        if (t != s)
            partners.append(t);
    const Colour own = SwatchColour(s);
    for (int r = 0; r < 12; ++r) {
        // Rows are 15 pixels apart starting at y 12, so the twelfth row lies at 177, inside the
        // 190-pixel image.
        const float y = 12.0f + 15.0f * float(r);
        // The left column is a dashed line from x 10 to 55.
        DrawDashed(10, y, 55, y, own, SwatchColour(partners[r]));
    }
    for (int r = 0; r < 12; ++r) {
        const float y = 12.0f + 15.0f * float(r);
        const Colour other = SwatchColour(partners[r]);
        // The right column is a box 48 wide and 12 high, centred on x 85 and y, with both of its
        // diagonals, all dashed.
        const float l = 85 - 24;
        const float rt = 85 + 24;
        const float t = y - 6;
        const float b = y + 6;
        DrawDashed(l, t, rt, t, own, other);
        DrawDashed(rt, t, rt, b, own, other);
        DrawDashed(rt, b, l, b, own, other);
        DrawDashed(l, b, l, t, own, other);
        DrawDashed(l, t, rt, b, own, other);
        DrawDashed(rt, t, l, b, own, other);
    }
    DrawPict->update();
}

void ColorSetForm::ColorPict_Click(int i)
{
    CurColorNo = i;
    const QRect r = ColorPict[i]->geometry();
    // The frame extends one pixel beyond the swatch on each side.
    WakuSp->setGeometry(r.left() - 1, r.top() - 1, r.width() + 3, r.height() + 3);
    WakuSp->show();
    WakuSp->raise();
    PaintColorPict(i);
    const PaletteRec rec = EditPalette[i];
    // Setting a slider fires ApplyScBar for that component, which writes the same value back into
    // the current colour.
    const qint16 values[3] = {rec.R, rec.G, rec.B};
    for (int k = 0; k < 3; ++k)
        scBar[k]->setValue(values[k]);
    // valueChanged is not emitted when a slider already holds the value, so the counts are set
    // here as well.
    for (int k = 0; k < 3; ++k)
        cntGd[k]->setText(QString::number(scBar[k]->value()));
}

void ColorSetForm::ApplyScBar(int k)
{
    const int v = scBar[k]->value();
    cntGd[k]->setText(QString::number(v));
    PaletteRec& rec = EditPalette[CurColorNo];
    (k == 0 ? rec.R : k == 1 ? rec.G : rec.B) = qint16(v);
    PaintColorPict(CurColorNo);
}

void ColorSetForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is swallowed so that it does not close the dialog as QDialog otherwise would.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ColorSetForm::CmdGd_Click(int index)
{
    switch (index) {
    // Drops EditPalette and leaves the palette in force untouched.
    case 0: reject(); break;
    case 1:
        if (Msg(QStringLiteral("現在の線色情報を保存して終了します。"), kConfirmTitle, MsgButtons::OkCancel)
            != MsgAnswer::Ok)
            return;
        // A failed write is reported and the window stays open with its colours.
        if (!WriteTextLines(PalettePath(), PaletteFileLines(EditPalette)))
            return;
        // The palette in force changes only after the file has been written.
        SetPalette(EditPalette);
        accept();
        break;
    case 2: {
        if (Msg(QStringLiteral("初期値に戻します。"), kConfirmTitle, MsgButtons::OkCancel) != MsgAnswer::Ok)
            return;
        QList<PaletteRec> base;
        // If the base palette cannot be read, the file, the palette and the edited colours stay as
        // they were.
        if (!ReadBasePalette(base))
            return;
        // The palette in force is the file's: it changes once the file holds the default,
        // and a refused write (reported) leaves it and the colours being edited as they were.
        if (!WriteTextLines(PalettePath(), PaletteFileLines(base)))
            return;
        SetPalette(base);
        // Reloads from the installed palette, so the swatches show what SetPalette now holds. The
        // window stays open.
        EditPalette = PaletteList;
        for (int i = 0; i < 12; ++i)
            PaintColorPict(i);
        break;
    }
    default: break;
    }
}

void RunColorSetForm(QWidget* mainWindow)
{
    // A modal window on the stack, destroyed when this function returns.
    ColorSetForm form(mainWindow);
    ExecDialog(&form);
}

} // namespace tv
