// The formula display of one selected element (the quantity engine's rows for it) and the
// formula input grid of the formula points.
#include "editor/boxrules.h"
#include "editor/formulainput.h"
#include "editor/sininpform.h"

#include "platform/grid.h"
#include "platform/ui.h"
#include "quantity/engine.h"
#include "quantity/partition.h"
#include "store/exactformula.h"
#include "store/maindata.h"
#include "store/numbers.h"
#include "store/parts.h"
#include "store/text.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace tv {

namespace {

const Colour kTotalRowColour = MakeColour(226, 228, 228);
const Colour kFixedCellColour = MakeColour(224, 221, 193);
// The widths the grid is laid out with of the item name, formula and quantity columns.
constexpr int kNameWidth = 4150;
constexpr int kFormulaWidth = 2000;
constexpr int kSuryoWidth = 750;

// The formula and quantity columns widened to their widest texts, the item name column
// giving up the room.
void FitFormulaColumns(Grid& g)
{
    FitColumnsToText(g, {{3, kFormulaWidth}, {5, kSuryoWidth}}, {0, kNameWidth}, 1000);
}

QString At(const QStringList& list, int i) { return i >= 0 && i < list.size() ? list[i] : QString(); }

} // namespace

QString SikiRowText(const QString& sign, const QString& formula, const QString& value)
{
    const QString f = SanitizeText(FormulaText(formula));
    const QString s = f.isEmpty() ? QString() : sign;
    return QStringLiteral("0:") + s + QLatin1Char(':') + f + QLatin1Char(':') + SanitizeText(value) + QLatin1Char(':');
}

QString SikiInpTuple(qint16 part, const QString& setNo, const QStringList& rows)
{
    const QString sep = QStringLiteral("･");
    return QString::number(part) + sep + setNo + sep + QStringLiteral("0") + sep + rows.join(sep)
           + QStringLiteral("････");
}

QString SikiValueText(const QString& sign, const QString& formula)
{
    // The value the quantity engine gives the same formula, to the last digit.
    QString v = ExactSiki(FormulaText(formula));
    if (sign == QLatin1String("-"))
        v = QLatin1Char('-') + v;
    return ReadNumber(v) != 0.0 ? v : QString();
}

// --- Formula display ---------------------------------------------------------------------

void SinInpForm::FillHyojiGrid()
{
    Grid* g = HyojiGrid;
    g->setRows(2);
    for (int c = 0; c < g->cols(); ++c) {
        g->setTextMatrix(1, c, QString());
        g->clearCellFormat(1, c);
    }
    FitFormulaColumns(*g);
    // What the click before named; a click that shows anything else forgets it.
    SuryoLeftOut told;
    told.Quantities = std::exchange(formulaLeftOutTold_, QStringList());
    told.Counts = std::exchange(formulaCountLeftOutTold_, QStringList());
    if (CurBuiCode == -1)
        return;
    const qint16 cls = GetBuiClass(CurBuiCode);
    const bool marks = cls == 0 || cls == 2 || cls == 3;
    int mainIdx = -1;
    int elemIdx = -1;
    if (marks) {
        if (!Edit.SelMarkList.isEmpty()) {
            mainIdx = Edit.SelMarkList[0].MainIdx;
            elemIdx = Edit.SelMarkList[0].ElemIdx;
        }
    } else if (!Edit.SelLineList.isEmpty()) {
        mainIdx = Edit.SelLineList[0].MainIdx;
        elemIdx = Edit.SelLineList[0].ElemIdx;
    }
    if (mainIdx < 0 || elemIdx < 0 || mainIdx >= MainDList.size())
        return;

    quint8 missing = 0;
    SuryoRec result;
    if (cls == 0 || cls == 1 || cls == 2 || cls == 3 || cls == 5)
        result = CalcBuiSuryo(CurBuiCode, QList<int>{mainIdx}, missing, elemIdx, 0);
    else if (cls == 4)
        result = CalcPartitionSuryo(CurZumenNo, missing, mainIdx, elemIdx, CurBuiCode, 0);
    else
        return;
    if (missing == 1) {
        Msg(kMissingHeightText, QStringLiteral("確認"), MsgButtons::Ok);
        HeightMissing = 1;
        return;
    }
    const bool perKukaku = IsKukakuBui(CurBuiCode);
    // A term the total leaves out is shown whole, marked and in red, and named once when the
    // element is clicked: not again while the same element is clicked again and again.
    QList<int> leftOutRows;

    for (const SuryoRowRec& row : result.Rows) {
        if (row.SetNo == -1)
            continue;
        const int s = g->rows() - 1;
        const int n = int(row.Names.size());
        const int m = int(row.Formulas.size());
        const int h = std::max(n, m);
        g->setRows(g->rows() + h);
        for (int i = 0; i < n; ++i) {
            g->setTextMatrix(s + i, 0, row.Names[i]);
            g->setTextMatrix(s + i, 1, At(row.Kousyus, i));
        }
        for (int k = 0; k < m; ++k) {
            const SuryoTermTexts term = ListedSuryoTerm(row, k);
            g->setTextMatrix(s + k, 2, term.Sign);
            g->setTextMatrix(s + k, 3, term.Formula);
            g->setTextMatrix(s + k, 4, QStringLiteral("="));
            g->setTextMatrix(s + k, 5, term.Suryo);
            if (perKukaku) {
                const QString d = At(row.Details, k);
                g->setTextMatrix(s + k, 7, d == QLatin1String("0") ? QString() : d);
            }
            if (row.IsLeftOut(k))
                leftOutRows.append(s + k);
            g->setTextMatrix(s + k, 8, term.ElemNo);
            g->setTextMatrix(s + k, 9, term.Comment);
            if (!term.Mark.isEmpty())
                g->setTextMatrix(s + k, 10, term.Mark);
        }
        const int total = g->rows() - 1;
        g->setTextMatrix(total, 4, QStringLiteral("計"));
        g->setTextMatrix(total, 5, row.Suryo);
        g->setTextMatrix(total, 6, At(row.Tanis, 0));
        g->setRows(g->rows() + 1);
    }
    SuryoLeftOut leftOut;
    leftOut.Add(result);
    if (leftOut != told)
        leftOut.Tell();
    formulaLeftOutTold_ = leftOut.Quantities;
    formulaCountLeftOutTold_ = leftOut.Counts;
    if (g->rows() == 2)
        return;
    g->setRedraw(false);
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 4) == QStringLiteral("計"))
            for (int c = 0; c < g->cols(); ++c)
                g->setCellBackColor(r, c, kTotalRowColour);
    for (int r : std::as_const(leftOutRows))
        for (int c = 2; c < g->cols(); ++c)
            g->setCellForeColor(r, c, kLeftOutTextColour);
    g->setRows(g->rows() - 1);
    g->setBackColorFixed(kFixedCellColour);
    FitFormulaColumns(*g);
    g->setRedraw(true);
}

// --- Formula input grid ------------------------------------------------------------------

void SinInpForm::EditSikiInpRow(int row)
{
    Grid* g = SikiInpGrid;
    SikiInpTx->hide();
    if (g->col() == 0) {
        const QString sign = g->textMatrix(g->row(), 0);
        if (sign.isEmpty() || sign == QLatin1String("-"))
            g->setTextMatrix(g->row(), 0, QStringLiteral("+"));
        else if (sign == QLatin1String("+"))
            g->setTextMatrix(g->row(), 0, QStringLiteral("-"));
        g->setCol(1);
    }
    g->setRow(row);
    g->setCol(1);
    // Over the formula cell of the row, one pixel short of the row's height.
    QWidget* parent = SikiInpTx->parentWidget();
    const QRect cell = g->cellRect(row, 1);
    const QPoint topLeft = g->viewport()->mapTo(parent, cell.topLeft());
    SikiInpTx->setGeometry(topLeft.x(), topLeft.y(), cell.width(), std::max(1, cell.height() - 1));
    SikiInpTx->show();
    SikiInpTx->raise();
    SikiInpTx->setText(g->textMatrix(row, 1));
    // Taking the cell's text is a change of the editor like typing: the value follows the
    // row's sign as it is now (a sign cell just clicked turns it over).
    SikiInpTx_Change();
    SikiInpTx->setSelection(0, int(SikiInpTx->text().size()));
    SikiInpTx->setFocus();
    if (g->textMatrix(row, 0).isEmpty())
        g->setTextMatrix(row, 0, QStringLiteral("+"));
    for (int i = 1; i < g->rows(); ++i) {
        if (i == row || !g->textMatrix(i, 1).isEmpty())
            continue;
        g->setTextMatrix(i, 0, QString());
        g->setTextMatrix(i, 2, QString());
    }
}

void SinInpForm::SikiInpGrid_Click() { EditSikiInpRow(SikiInpGrid->row()); }

void SinInpForm::SikiInpTx_Change()
{
    Grid* g = SikiInpGrid;
    const int r = g->row();
    if (r < 1 || r >= g->rows())
        return;
    g->setTextMatrix(r, 1, SikiInpTx->text());
    g->setTextMatrix(r, 2, SikiValueText(g->textMatrix(r, 0), SikiInpTx->text()));
}

void SinInpForm::SikiInpTx_KeyDown(int keyCode)
{
    if (keyCode != 13)
        return;
    SikiInpTx->hide();
    const int r = SikiInpGrid->row();
    if (r < SikiInpGrid->rows() - 1)
        EditSikiInpRow(r + 1);
}

void SinInpForm::SikiInpTx_GotFocus() { Win.KeyPreview = false; }

void SinInpForm::LoadSikiInpGrid()
{
    if (Edit.SelMarkList.isEmpty())
        return;
    const MarkRec& sel = Edit.SelMarkList[0];
    if (sel.MainIdx < 0 || sel.MainIdx >= MainDList.size())
        return;
    const MainDRec& rec = MainDList.at(sel.MainIdx);
    if (sel.ElemIdx < 0 || sel.ElemIdx >= rec.Dots.size())
        return;
    const ElemRec& dot = rec.Dots[sel.ElemIdx];
    if (dot.KoumokuList.isEmpty() || !dot.KoumokuList[0].contains(kListSep))
        return;
    const QStringList fields = dot.KoumokuList[0].split(kListSep);
    for (int r = 1; r <= kSikiRows && r < SikiInpGrid->rows(); ++r) {
        const QStringList sub = At(fields, r + 2).split(QLatin1Char(':'));
        SikiInpGrid->setTextMatrix(r, 0, At(sub, 1));
        SikiInpGrid->setTextMatrix(r, 1, At(sub, 2));
        SikiInpGrid->setTextMatrix(r, 2, At(sub, 3));
    }
}

bool SinInpForm::CheckSikiInpFormulas()
{
    for (int r = 1; r <= kSikiRows && r < SikiInpGrid->rows(); ++r) {
        const QString formula = SikiInpGrid->textMatrix(r, 1);
        QString refusal;
        if (!FormulaTaken(formula))
            refusal = FormulaRefusal();
        // A row signed "-" writes its value with a second minus before a negative one,
        // which reads as nothing: the deduction would be lost without a word.
        else if (SikiInpGrid->textMatrix(r, 0) == QLatin1String("-") && !formula.isEmpty()
                 && ReadNumber(ExactSiki(FormulaText(formula))) < 0)
            refusal = QStringLiteral("計算式が不正です。\r\n符号が「-」の行には、値が0以上になる式を入力してください。");
        if (refusal.isEmpty())
            continue;
        Msg(refusal, QStringLiteral("確認"), MsgButtons::Ok);
        // The editor on the row's formula, its sign left as it is.
        SikiInpGrid->setCol(1);
        EditSikiInpRow(r);
        return false;
    }
    return true;
}

QStringList SinInpForm::SikiInpRows() const
{
    QStringList rows;
    for (int r = 1; r <= kSikiRows; ++r)
        rows << SikiRowText(SikiInpGrid->textMatrix(r, 0), SikiInpGrid->textMatrix(r, 1),
                            SikiInpGrid->textMatrix(r, 2));
    return rows;
}

} // namespace tv
