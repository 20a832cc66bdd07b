// The grounds of the editor dialogs: the dialog and its frames take their back colour, while
// the text boxes and lists inside keep a white ground, except the boxes that are meant to
// look different (the drawing number of the name dialog, the cell editor of the additions
// dialog).
#include "dlg_common.h"
#include "editor/dialogs/copyform.h"
#include "editor/dialogs/inpbaisuform.h"
#include "editor/dialogs/inpheightform.h"
#include "editor/dialogs/inpkoujyoform.h"
#include "editor/dialogs/inpscform.h"
#include "editor/dialogs/inptategulistform.h"
#include "editor/dialogs/moveallform.h"
#include "editor/dialogs/namesetform.h"
#include "editor/dialogs/setkoumokucolorform.h"
#include "editor/dialogs/zumencopyform.h"
#include "store/zumen.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace tv;

// Builds one of each editor dialog and checks the Window colour of the dialog and the Base colour
// of every line edit and list widget inside it.
TEST(DlgBoxes, BoxesAndListsKeepAWhiteGround)
{
    dlgtest::Fresh fresh;
    ResetZumenList();
    const QColor white(Qt::white);
    // The unique_ptrs own the dialogs, so all of them are destroyed when the test ends.
    std::vector<std::unique_ptr<QDialog>> forms;
    forms.emplace_back(new Inp_ScForm(nullptr, dlgtest::kFrame));
    for (int mode : {0, 1}) {
        // Set before each construction, so that the two height dialogs are built under mode 0 and
        // mode 1.
        ValueFormMode = mode;
        forms.emplace_back(new Inp_HeightForm(nullptr, dlgtest::kFrame, 16, 5, HeightRule(16)));
    }
    forms.emplace_back(new NameSetForm(nullptr, dlgtest::kFrame, QStringLiteral("3")));
    forms.emplace_back(new CopyForm(nullptr, dlgtest::kFrame, 16));
    forms.emplace_back(new Inp_BaisuForm(nullptr, dlgtest::kFrame, QStringLiteral("1F"), QStringLiteral("1"),
                                         QStringLiteral("3")));
    forms.emplace_back(new Inp_TateguListForm(nullptr, dlgtest::kFrame, -1));
    forms.emplace_back(new MoveAllForm(nullptr, dlgtest::kFrame));
    forms.emplace_back(new ZumenCopyForm(nullptr, dlgtest::kFrame, {}, 2500, QStringLiteral("3")));
    forms.emplace_back(new SetKoumokuColorForm(nullptr, dlgtest::kFrame, 13, QStringLiteral("3")));
    forms.emplace_back(new Inp_KoujyoForm(nullptr, dlgtest::kFrame, {}, 16, QStringLiteral("3")));
    for (const auto& form : forms) {
        // The object name picks which colours are expected and labels each failure, so renaming a
        // dialog changes which rule it is held to.
        const std::string name = form->objectName().toStdString();
        // Only the colour dialog has its own back colour; every other dialog must match
        // FormBackColor.
        const Colour back = form->objectName() == QStringLiteral("SetKoumokuColorForm")
                                ? MakeColour(244, 234, 222)
                                : FormBackColor;
        EXPECT_EQ(form->palette().color(QPalette::Window), ToQColor(back)) << name;
        int boxes = 0;
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            ++boxes;
            const QColor ground = box->palette().color(QPalette::Base);
            // Only the box named InpTx_0 in the name dialog takes the back colour, and every box
            // of the additions dialog takes the pale yellow; each other box must be white.
            if (box->objectName() == QStringLiteral("InpTx_0") && name == "NameSetForm")
                EXPECT_EQ(ground, ToQColor(FormBackColor));
            else if (name == "Inp_KoujyoForm")
                EXPECT_EQ(ground, QColor(255, 255, 178));
            else
                EXPECT_EQ(ground, white) << name << " " << box->objectName().toStdString();
        }
        for (QListWidget* list : form->findChildren<QListWidget*>()) {
            ++boxes;
            EXPECT_EQ(list->palette().color(QPalette::Base), white) << name << " "
                                                                    << list->objectName().toStdString();
        }
        // The boxes found, plus any scroll areas, must number more than zero, so a dialog whose
        // children are not found fails instead of passing with nothing checked.
        EXPECT_GT(boxes + int(form->findChildren<QAbstractScrollArea*>().size()), 0) << name;
    }
}
