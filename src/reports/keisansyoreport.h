#pragma once
// The printed calculation sheet (report kind 0): the sheet of every chosen entry on A4
// landscape pages, a framed page of four columns of 36 rows, each group of rows under its
// title, the page label above the frame and the company name below it.
#include "reports/pagemodel.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

class PrintOutForm;
struct KeisanSyoRec;

// Registers PrintKeisanSyo as the report of kind 0 (the calculation sheet window does so
// when it opens).
void RegisterKeisanSyoReport();

// The report run by the print dialog: asks "印刷を開始します。", prints the selected
// entries of the dialog's list (an entry not in the store is skipped) and ends with "終了".
void PrintKeisanSyo(PrintOutForm& form);

using PrintWrapFn = std::function<QStringList(const QString& text, double width, const QString& mark)>;

// Lays one entry out on page, from a fresh page; page number 1 and column 0. projectName
// heads the label when the options ask for it. wrap cuts row texts (WrapPrintText unless
// given). A term its subtotal leaves out is printed behind kLeftOutMark, and its item set's
// block is followed by kKeisanSyoLeftOutNote on every page that holds a marked term of it.
// Ends without a page break.
void PrintKeisanSyoEntry(PageModel& page, const KeisanSyoRec& entry, const PrintOptions& options,
                         const QString& projectName, const PrintWrapFn& wrap = {});

// The note under the subtotal of an item set whose terms are marked as left out
// (kLeftOutMark): a page that marks a term says why. A block without a subtotal ends with
// it instead; a block a page break cuts after a marked term has it on that page's last row.
inline const QString kKeisanSyoLeftOutNote = QStringLiteral("※印の数量は集計に含めていません。");

// The row line y of content row r (1 to 36), in millimetres.
inline double KeisanSyoRowY(int r) { return 23 + 5 + 4.5 * r - 0.5; }

} // namespace tv
