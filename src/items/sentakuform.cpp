/*
 * Builds the popup that lists the candidates for the editor's current grid cell and writes the
 * chosen one back. The constructor copies entries from the editor's candidate lists, sizes the
 * list and the popup to fit them, places the popup beside the editor's text box and preselects the
 * cell's value when it is among them. eventFilter turns a mouse release on the list, or Enter in
 * it, into HandBack, which copies the selected entry into both the editor's InpTx and the cell,
 * then accepts. "閉じる" rejects and writes nothing.
 */
#include "items/sentakuform.h"

#include "items/koumokuinputform.h"
#include "platform/formparts.h"
#include "platform/grid.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace tv {

namespace {
// Popup width in twips; the list and the note each take this less 300 (a 150-twip margin on each
// side), so 1650 twips wide.
constexpr int kWidthTwips = 1950;
// Top of the list in twips; also taken from 1250 to give the popup's least height below the list.
constexpr int kListTop = 450;
}

SentakuForm::SentakuForm(KoumokuInputForm* editor) : QDialog(editor), editor_(editor)
{
    setObjectName(QStringLiteral("SentakuForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetBackColour(this, MakeColour(255, 255, 255));

    CmdGd[0] = MakeButton(this, 0, QStringLiteral("閉じる"), 1100, 150, true);
    connect(CmdGd[0], &LabelButton::clicked, this, [this](int i) { CmdGd_Click(i); });

    KouhoList = new QListWidget(this);
    KouhoList->setObjectName(QStringLiteral("KouhoList"));
    KouhoList->setFont(MakeFont(9, false, false));
    KouhoList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KouhoList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid* g = editor->ColorGrid;
    // The kColKousyu column offers list 0 followed by list 3, in that order; every other column
    // offers list 1 alone.
    if (g->col() == kColKousyu) {
        for (int i = 0; i < editor->KouhoList[0]->count(); ++i)
            KouhoList->addItem(editor->KouhoList[0]->item(i)->text());
        for (int i = 0; i < editor->KouhoList[3]->count(); ++i)
            KouhoList->addItem(editor->KouhoList[3]->item(i)->text());
    } else {
        for (int i = 0; i < editor->KouhoList[1]->count(); ++i)
            KouhoList->addItem(editor->KouhoList[1]->item(i)->text());
    }

    // One entry's height more than the entries take.
    const QFontMetrics fm(KouhoList->font());
    const int itemHeight = fm.height();
    for (int i = 0; i < KouhoList->count(); ++i)
        KouhoList->item(i)->setSizeHint(QSize(TwipsToPixels(kWidthTwips - 300), itemHeight));
    // For example, 6 entries at 15 px each give (6 + 1) * 15 = 105 px, and the frame's width is
    // then added once for the top and once for the bottom.
    const int listHeight = (KouhoList->count() + 1) * itemHeight;
    KouhoList->setGeometry(TwipsToPixels(150), TwipsToPixels(kListTop), TwipsToPixels(kWidthTwips - 300),
                           listHeight + 2 * KouhoList->frameWidth());
    // The note starts 25 twips below the list's bottom edge, level with the list's left edge.
    InfoGd = MakeLabel(this, QStringLiteral("InfoGd"), QStringLiteral("※クリック又はEnterキーで確定"), 150,
                       PixelsToTwips(KouhoList->geometry().bottom() + 1) + 25, 0);
    InfoGd->setWordWrap(true);
    InfoGd->setFixedWidth(TwipsToPixels(kWidthTwips - 300));
    // heightForWidth gives the height the wrapped text needs at the fixed width, so every wrapped
    // line fits inside the label.
    InfoGd->setFixedHeight(InfoGd->heightForWidth(InfoGd->width()));
    // The note wraps in the narrow popup: the popup grows to hold all of it inside its border.
    const int height = std::max(KouhoList->height() + TwipsToPixels(1250 - kListTop),
                                InfoGd->geometry().bottom() + 1 + TwipsToPixels(200));
    // The height is the larger of the list's height plus 800 twips and the note's bottom edge plus
    // 200 twips.
    setFixedSize(TwipsToPixels(kWidthTwips), height);
    // The border is inset 50 twips and stops 125 twips short of the right and bottom edges. It
    // lets mouse events through and is lowered beneath its siblings, so clicks on the list still
    // reach the list.
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("WakuSp"));
    border->setFrameShape(QFrame::Box);
    border->setGeometry(TwipsToPixels(50), TwipsToPixels(50), width() - TwipsToPixels(175),
                        height - TwipsToPixels(175));
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->lower();

    // Below the edited cell's level, the right edge at the text box's left edge.
    const QPoint editorAt = editor->geometry().topLeft();
    QLineEdit* box = editor->InpTx;
    // x is the editor's left edge plus the box's x less the popup's width, so the popup's right
    // edge meets the box's left edge; y is 450 twips below the box's bottom edge.
    move(editorAt.x() + box->x() - width(), editorAt.y() + box->y() + box->height() + TwipsToPixels(450));

    // The cell's value ends selected when it is one of the entries.
    const QString current = g->textMatrix(g->row(), g->col());
    // With no current row, HandBack finds nothing to hand back until the user picks an entry. When
    // several entries match the cell's value, the last of them ends up current, because the loop
    // does not stop at the first.
    KouhoList->setCurrentRow(-1);
    KouhoList->clearSelection();
    if (!current.isEmpty())
        for (int i = 0; i < KouhoList->count(); ++i)
            if (KouhoList->item(i)->text() == current)
                KouhoList->setCurrentRow(i);

    // Keys go to the list itself, but mouse events arrive at its viewport, so both need the
    // filter.
    KouhoList->installEventFilter(this);
    KouhoList->viewport()->installEventFilter(this);
    ResetLabelButtonsOnMove(this, this);
}

bool SentakuForm::eventFilter(QObject* watched, QEvent* event)
{
    // On the release the press has already made the entry under the pointer current; returning
    // true keeps the list from handling the release any further.
    if (watched == KouhoList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The list has selected the entry under the pointer on the press.
        KouhoList_MouseUp();
        return true;
    }
    // Only Return and Enter are taken here; arrow keys and other keys still reach the list, which
    // moves the selection with them.
    if (watched == KouhoList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            KouhoList_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SentakuForm::HandBack()
{
    QListWidgetItem* item = KouhoList->currentItem();
    // A release below the last entry, or one made while no entry was chosen, leaves the popup open
    // with nothing written.
    if (!item || !item->isSelected() || item->text().isEmpty())
        return;
    const QString text = item->text();
    editor_->InpTx->setText(text);
    Grid* g = editor_->ColorGrid;
    // The text box and the cell are both given the same text before accept() closes the popup as
    // accepted.
    g->setTextMatrix(g->row(), g->col(), text);
    accept();
}

void SentakuForm::KouhoList_MouseUp() { HandBack(); }

void SentakuForm::KouhoList_KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        HandBack();
}

void SentakuForm::CmdGd_Click(int index)
{
    // Only index 0 exists; any other index does nothing.
    if (index == 0)
        reject();
}

} // namespace tv
