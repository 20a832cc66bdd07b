#pragma once
// The print option controls that both the print settings dialog and the print dialog hold
// (the print dialog keeps them out of sight): the two check boxes, the two position
// pictures with their option buttons and the company name box.
#include "reports/printsettings.h"
#include "store/globals.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tv {

struct PrintOptionPanel {
    QCheckBox* SentakuCh[3] = {};  // 0 project name, 1 company name, 2 element numbers
    QFrame* BunruiFrame[3] = {};   // 1 and 2: the label and company position pictures
    QRadioButton* NamePosOp[2] = {};
    QRadioButton* KaisyaNamePosOp[3] = {};
    QLineEdit* KaisyaNameTx = nullptr;
    QButtonGroup* nameGroup = nullptr;
    QButtonGroup* companyGroup = nullptr;

    // Makes the controls on parent: the check boxes from (left, top) twips down, the two
    // pictures under them and the company name box last. The element-number check box
    // goes on elementParent at (elementLeft, elementTop).
    void build(QWidget* parent, int left, int top, Colour back, QWidget* elementParent,
               int elementLeft, int elementTop);
    // Shows options in the controls (an option group with nothing set shows none chosen).
    void load(const PrintOptions& options);
    // The options the controls hold now; the element numbers are always off.
    PrintOptions options() const;
};

} // namespace tv
