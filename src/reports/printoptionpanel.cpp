/*
 * Builds the print option controls, shows a set of print options in them and reads the options
 * back out. build must run first, because load and options use the control pointers it fills in.
 * Each check box maps to one flag. Each position picture holds a QButtonGroup of option buttons,
 * and a flag is set for each button that is checked. load resolves clashing flags by a fixed
 * precedence. An option group with no flag set shows no button checked, and options then reports
 * every flag of that group false.
 */
#include "reports/printoptionpanel.h"

#include "platform/formparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tv {

namespace {

// The box is 2700 by 255 twips, so two boxes placed 300 twips apart leave a 45-twip gap between
// them.
QCheckBox* MakeCheck(QWidget* parent, int index, const QString& text, int left, int top,
                     Colour back)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QStringLiteral("SentakuCh_%1").arg(index));
    c->setFont(MakeFont(9, false, false));
    SetBackColour(c, back);
    c->setGeometry(TwipsRect(left, top, 2700, 255));
    return c;
}

// The button carries no text; its position inside a picture is in the picture's own twips.
QRadioButton* MakeOption(QWidget* parent, const QString& name, int left, int top, Colour back)
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(name);
    SetBackColour(r, back);
    r->setGeometry(TwipsRect(left, top, 255, 255));
    return r;
}

// One position picture: a frame with a small page outline and two words inside it.
QFrame* MakePicture(QWidget* parent, int index, const QString& word, int left, int top,
                    Colour back, int outlineTop)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("BunruiFrame_%1").arg(index));
    frame->setFrameShape(QFrame::NoFrame);
    SetBackColour(frame, back);
    frame->setGeometry(TwipsRect(left, top, 1380, 1380));
    // The 1080-wide outline at x 150 leaves 150 twips on each side of the 1380-wide frame. For the
    // company picture, outlineTop 270 puts the outline's bottom at 1050, 30 twips above the
    // buttons at 1080.
    auto* outline = new QFrame(frame);
    outline->setObjectName(QStringLiteral("PageOutline"));
    outline->setFrameShape(QFrame::Box);
    outline->setGeometry(TwipsRect(150, outlineTop, 1080, 780));
    MakeLabel(outline, QStringLiteral("Label"), word, 240, 180, 0);
    MakeLabel(outline, QStringLiteral("Label"), QStringLiteral("印刷位置"), 240, 450, 0);
    return frame;
}

// A chosen value outside 0 to count-1, such as -1, leaves every button unchecked.
void CheckOnly(QButtonGroup* group, QRadioButton* const* buttons, int count, int chosen)
{
    // An exclusive group cannot drop its choice; let go of it while nothing is chosen.
    group->setExclusive(false);
    for (int i = 0; i < count; ++i)
        buttons[i]->setChecked(i == chosen);
    group->setExclusive(true);
}

} // namespace

void PrintOptionPanel::build(QWidget* parent, int left, int top, Colour back,
                             QWidget* elementParent, int elementLeft, int elementTop)
{
    SentakuCh[0] = MakeCheck(parent, 0, QStringLiteral("物件名を印刷する"), left, top, back);
    SentakuCh[1] =
        MakeCheck(parent, 1, QStringLiteral("会社名を印刷する"), left, top + 300, back);
    SentakuCh[2] = MakeCheck(elementParent, 2, QStringLiteral("計算式要素番号を印刷する"),
                             elementLeft, elementTop, back);
    // This box starts unchecked, load unchecks it again and options never reads it, so it has no
    // effect on the options.
    SentakuCh[2]->setChecked(false);

    const int picTop = top + 650;
    // The first picture spans left-60 to left+1320 and the second starts at left+1380, which
    // leaves a 60-twip gap between them.
    BunruiFrame[1] = MakePicture(parent, 1, QStringLiteral("物件名"), left - 60, picTop, back, 330);
    BunruiFrame[2] =
        MakePicture(parent, 2, QStringLiteral("会社名"), left + 1380, picTop, back, 270);
    // The label positions sit above the outline's top edge, at its left and middle.
    NamePosOp[0] = MakeOption(BunruiFrame[1], QStringLiteral("NamePosOp_0"), 150, 60, back);
    NamePosOp[1] = MakeOption(BunruiFrame[1], QStringLiteral("NamePosOp_1"), 560, 60, back);
    // The company positions sit below the outline's bottom edge: left, middle, right.
    KaisyaNamePosOp[0] =
        MakeOption(BunruiFrame[2], QStringLiteral("KaisyaNamePosOp_0"), 150, 1080, back);
    KaisyaNamePosOp[1] =
        MakeOption(BunruiFrame[2], QStringLiteral("KaisyaNamePosOp_1"), 560, 1080, back);
    KaisyaNamePosOp[2] =
        MakeOption(BunruiFrame[2], QStringLiteral("KaisyaNamePosOp_2"), 975, 1080, back);
    // Each button's id is its index in its array; the group keeps the buttons mutually exclusive
    // once one is chosen.
    nameGroup = new QButtonGroup(parent);
    for (int i = 0; i < 2; ++i)
        nameGroup->addButton(NamePosOp[i], i);
    companyGroup = new QButtonGroup(parent);
    for (int i = 0; i < 3; ++i)
        companyGroup->addButton(KaisyaNamePosOp[i], i);

    // Starting 1450 below the 1380-tall pictures leaves 70 twips before the caption.
    const int nameTop = picTop + 1450;
    MakeLabel(parent, QStringLiteral("Label2"), QStringLiteral("[会社名]"), left, nameTop, 0);
    KaisyaNameTx = new QLineEdit(parent);
    KaisyaNameTx->setObjectName(QStringLiteral("KaisyaNameTx"));
    KaisyaNameTx->setGeometry(TwipsRect(left, nameTop + 270, 2700, 300));
}

void PrintOptionPanel::load(const PrintOptions& o)
{
    SentakuCh[0]->setChecked(o.WithProjectName);
    SentakuCh[1]->setChecked(o.WithCompanyName);
    SentakuCh[2]->setChecked(false);
    // Centre wins when both title flags are set; with neither set, -1 clears the group.
    CheckOnly(nameGroup, NamePosOp, 2, o.TitleCentre ? 1 : o.TitleLeft ? 0 : -1);
    // The company position follows the precedence right, then centre, then left.
    CheckOnly(companyGroup, KaisyaNamePosOp, 3,
              o.CompanyRight ? 2 : o.CompanyCentre ? 1 : o.CompanyLeft ? 0 : -1);
    KaisyaNameTx->setText(o.CompanyText);
}

PrintOptions PrintOptionPanel::options() const
{
    PrintOptions o;
    o.WithProjectName = SentakuCh[0]->isChecked();
    o.WithCompanyName = SentakuCh[1]->isChecked();
    // Each flag mirrors its own button, so a load followed by options keeps only the flag that won
    // the precedence.
    o.TitleLeft = NamePosOp[0]->isChecked();
    o.TitleCentre = NamePosOp[1]->isChecked();
    o.CompanyLeft = KaisyaNamePosOp[0]->isChecked();
    o.CompanyCentre = KaisyaNamePosOp[1]->isChecked();
    o.CompanyRight = KaisyaNamePosOp[2]->isChecked();
    o.CompanyText = KaisyaNameTx->text();
    o.WithElementNumbers = false;
    return o;
}

} // namespace tv
