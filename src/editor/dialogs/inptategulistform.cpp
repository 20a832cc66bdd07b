/*
 * Builds the fitting sign dialog. The left list holds the distinct signs; a click on one fills the
 * right list with that sign's keys. A click on a key puts the key and its size into FugoPickResult
 * and closes the dialog. The constructor empties FugoPickResult, so "戻る" or a closed window hands
 * back three empty strings. A signIndex within the sign list preselects that sign and fills its
 * keys at once.
 */
#include "editor/dialogs/inptategulistform.h"

#include "platform/ui.h"
#include "store/tategu.h"

#include <QListWidget>

namespace tv {

namespace {

constexpr int kWidth = 3600;
constexpr int kHeight = 6300;

} // namespace

QStringList TateguKeysOf(const QString& fugo)
{
    QStringList keys;
    for (const TateguSizeRec& s : TateguSizeList)
        if (s.Fugo == fugo)
            keys.append(s.Key);
    return keys;
}

std::array<QString, 3> TateguPick(const QString& key)
{
    float w = 0.0f;
    float h = 0.0f;
    float sillH = 0.0f;
    QString sizeText;
    GetTateguSize(key, w, h, sizeText, sillH);
    // The width and height come from GetTateguSize in metres and are multiplied by 1000 for
    // millimetres: a width of 0.78 becomes 780 before TateguSizeText formats it.
    const float wmm = w * 1000.0f;
    const float hmm = h * 1000.0f;
    return {key, TateguSizeText(wmm), TateguSizeText(hmm)};
}

Inp_TateguListForm::Inp_TateguListForm(QWidget* parent, const FrameTwips& frame, int signIndex)
    : EditorDialog(parent)
{
    setObjectName(QStringLiteral("Inp_TateguListForm"));
    setWindowTitle(QStringLiteral("符号変更"));
    setFixedSize(TwipsSize(kWidth, kHeight));
    placeOnFrameRight(frame, kWidth + kFrameWidth);

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("戻る"), 2900, 90, true);
    connect(CmdGd[0], &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });
    MakeLine(this, 105, 3450, 390);
    MakeLabel(this, QStringLiteral("GdRabel_94"), QStringLiteral("[分類]"), 150, 500, 0);
    MakeLabel(this, QStringLiteral("GdRabel_95"), QStringLiteral("[符号]"), 1850, 500, 0);
    for (int k = 0; k < 2; ++k) {
        TateguList[k] = new QListWidget(this);
        TateguList[k]->setObjectName(QStringLiteral("TateguList_%1").arg(k));
        TateguList[k]->setGeometry(TwipsRect(150 + k * 1700, 760, 1550, 5300));
        connect(TateguList[k], &QListWidget::itemClicked, this,
                [this, k](QListWidgetItem*) { TateguList_Click(k); });
    }

    FugoPickResult = {};
    TateguList[0]->addItems(DistinctTateguFugos());
    // An index outside the sign list is passed over, so -1 leaves both lists without a choice.
    if (signIndex >= 0 && signIndex < TateguList[0]->count()) {
        TateguList[0]->setCurrentRow(signIndex);
        TateguList_Click(0);
    }
    ResetLabelButtonsOnMove(this, this);
}

void Inp_TateguListForm::TateguList_Click(int index)
{
    // An index other than 0 or 1, a list with no current item, or an empty entry does nothing.
    QListWidgetItem* item = index == 0 || index == 1 ? TateguList[index]->currentItem() : nullptr;
    if (!item || item->text().isEmpty())
        return;
    if (index == 0) {
        // Cleared first so that the keys of a sign clicked earlier do not stay below the new ones.
        TateguList[1]->clear();
        TateguList[1]->addItems(TateguKeysOf(item->text()));
        return;
    }
    FugoPickResult = TateguPick(item->text());
    accept();
}

void Inp_TateguListForm::CmdGd_Click(int index)
{
    if (index == 0)
        reject();
}

std::array<QString, 3> OpenInpTateguListForm(QWidget* parent, const FrameTwips& frame,
                                             int signIndex)
{
    Inp_TateguListForm form(parent, frame, signIndex);
    ExecDialog(&form);
    return FugoPickResult;
}

} // namespace tv
