#pragma once
// Small helpers the editor dialog tests share.
#include "editor/dialogs/dialogresults.h"
#include "store/globals.h"
#include "store/maindata.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dlgtest {

inline tv::MainDRec Rec(const QString& zumen, const QString& status, const QString& name,
                        const QString& bui = QStringLiteral("-1"))
{
    tv::MainDRec r;
    r.Status = status;
    r.ZumenNo = zumen;
    r.Kind = tv::kKindNaisou;
    r.Name = name;
    r.BuiCode = bui;
    return r;
}

// The frame the dialogs are placed on in these tests (twips).
inline const tv::FrameTwips kFrame(1500, 1200, 15000, 12000);

// Every test starts from the program's start-up state.
struct Fresh {
    Fresh()
    {
        tv::ResetProgramState();
        tv::ResetDialogResults();
        tv::MainDList.clear();
        tv::UndoList.clear();
    }
};

} // namespace dlgtest
