#pragma once
// A scripted answer to the drawing name dialog: the name typed, then "実行".
#include "drawings/pdfrenameform.h"
#include "platform/ui.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace drawingstest {

inline tv::DialogScript TypeName(const QString& name)
{
    return [name](QDialog* d) {
        auto* f = qobject_cast<tv::PdfReNameForm*>(d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return int(QDialog::Rejected);
        f->InpTx->setText(name);
        f->CmdGd_Click(1);
        return f->result();
    };
}

} // namespace drawingstest
