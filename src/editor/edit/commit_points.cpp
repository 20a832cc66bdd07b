// The commit of elements placed with one click: columns with their section, counted items
// and formula points with the turn of their marker.
#include "editor/boxrules.h"
#include "editor/edit/commit.h"
#include "editor/formulainput.h"
#include "editor/input/inputkinds.h"
#include "editor/sininpform.h"

#include "platform/core/messages.h"
#include "store/globals.h"
#include "store/hittest.h"
#include "store/maindata.h"
#include "store/text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tv {

ElemRec NewDotElem(const QString& buiCode, PointRec p, const QString& value, const QString& section,
                   const QString& tuple)
{
    ElemRec e = NewLineElem(buiCode, PointText(p), PointText(p), tuple);
    e.Shape = QStringLiteral("5");
    e.Value = value;
    e.Section = section;
    return e;
}

void SinInpForm::SaveDotElement(const QString& zumenNo)
{
    const int part = CurBuiCode;
    const bool column = part == 8 || part == 12;
    const bool formula = part == 10 || part == 27 || part == 28;
    const int box = column ? 7 : (formula ? 1 : 0);
    QString setNo = QStringLiteral("-1");
    if (HaitiSetCh[box]->isChecked()) {
        if (CurSetNo == -1) {
            Msg(QStringLiteral("｢配置時に項目色セット｣がONの場合は、先に項目を選択してください。"), kConfirmTitle,
                MsgButtons::Ok);
            return;
        }
        setNo = QString::number(CurSetNo);
    }
    // What the point is stored with, checked again: the column's section and height (its
    // click checked them), the count, the formula rows. Nothing the quantity engine would
    // read otherwise than it was typed is stored.
    bool taken = true;
    if (column) {
        taken = CheckToolBoxes(ToolCheck::Column);
    } else if (formula) {
        taken = CheckSikiInpFormulas();
    } else if (InpTx[24]->text().isEmpty()) {
        Msg(QStringLiteral("数値を入力してください。"), kConfirmTitle, MsgButtons::Ok);
        taken = false;
    } else {
        taken = CheckPanelBox(24);
    }
    if (!taken)
        return;
    PushUndo();
    if (Inp.ShapePoints.isEmpty())
        return;
    const PointRec p = Inp.ShapePoints[0];
    const QString code = QString::number(part);
    int rec = -1;
    if (column || part == 27) {
        PushUndo();
        rec = FindOrAddGroupRecord(MainDList, zumenNo, code, code);
    } else {
        if (!FindKukakuAtPoint(p, rec)) {
            Msg(QStringLiteral("区画内にありません。保存できません。"), kConfirmTitle, MsgButtons::Ok);
            SetMainPictProc(4);
            return;
        }
        PushUndo();
    }
    // The numbers in their plain form: nothing the store's fields could split on.
    QString value;
    QString section;
    QString tuple;
    if (column) {
        int kind = 0;
        for (int i = 0; i < 3; ++i)
            if (TekkotuOp[i]->isChecked())
                kind = i;
        QString size;
        ReadSectionSize(InpTx[8]->text(), &size);
        value = PanelBoxText(10);
        section = QString::number(kind) + QLatin1Char(':') + size + QLatin1Char(':') + PanelBoxText(11);
        if (part == 8)
            section += QLatin1Char(':') + PanelBoxText(12);
        tuple = NewKoumokuTuple(code, setNo);
    } else if (formula) {
        section = QString::number(RotateStep);
        tuple = SikiInpTuple(qint16(part), setNo, SikiInpRows());
    } else {
        value = PanelBoxText(24);
        section = QString::number(RotateStep);
        tuple = NewKoumokuTuple(code, setNo);
    }
    MainDList[rec].Dots.append(NewDotElem(code, p, value, section, tuple));
    SelectInputKind(CurInputKind, 0);
}

} // namespace tv
