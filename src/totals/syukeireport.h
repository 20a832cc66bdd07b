#pragma once
// The printed part totals: the cross table of the totals by part cut into A4 landscape
// pages of 29 table rows by 8 quantity columns, each page repeating the row names and the
// column headings.
#include "reports/pagemodel.h"

#include <functional>

namespace tv {

class Grid;
class PrintOutForm;

// The wrap of an item name into print lines (text, width in twips, mark).
using SyukeiWrapFn = std::function<QStringList(const QString&, double, const QString&)>;

// The pages of the table onto page: frame, headings, label and contents, each page ended
// by a break. partName names the part in the page label; the project name leads the
// label when the options ask for it. The dialog's own wrap when wrap is empty.
void PrintSyukeiPages(PageModel& page, const Grid& grid, const QString& partName,
                      const PrintOptions& options, const QString& projectName,
                      const SyukeiWrapFn& wrap = {});

// Report kind 1 of the print dialog: reads the totals window that opened it.
void PrintSyukei(PrintOutForm& form);
// Registers the report with the print dialog.
void RegisterSyukeiReport();

} // namespace tv
