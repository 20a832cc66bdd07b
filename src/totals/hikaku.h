#pragma once
// The comparison with another saved version of the project, without a window: the
// project files of the project's folder, the versions the picker offers, the work-type
// store read from a project file, and the comparison of the open version's rows with
// another version's store, item by item, with the difference in exact decimals.
#include "totals/syukeikousyu.h"

namespace tv {

// The picker's mode (the comparison always sets 1) and its result: the chosen name, or
// empty when it was cancelled, and the project file of the chosen version.
extern quint8 FileNameMode;
extern QString FileNameResult;
extern QString FileNameResultFile;

// What the picker shows for the project's own file.
inline const QString kKihonSekisan = QStringLiteral("基本積算");

// The project files ("*.qzw") of the open project's folder, by name.
QStringList HikakuFileNames();

// A version the picker offers: its label and the project file it was listed from.
struct HikakuVersion {
    QString label;
    QString file;
};

// The versions offered for the file names of the open project file's folder: the open file
// left out, the project's main file (MainBeside) as "基本積算", any other by its name
// without its ending.
QList<HikakuVersion> FileNameEntries(const QStringList& files, const QString& bukkenPath);

// The path of a project file of the open project's folder, as listed.
QString HikakuFilePath(const QString& file);

// The work-type store inside a project file's lines: its "ZZ02" lines read as the store
// reader reads its work file.
QList<SyukeiKousyuRec> HikakuStoreOfProject(const QStringList& projectLines);

// The difference of two quantity texts, open minus compared: "±0", "+" and the value
// with two decimals, or the value with its minus sign. Computed exactly (store/decimal.h),
// rounded to hundredths; "?" when a text lies beyond what the totals hold.
QString HikakuZougen(const QString& open, const QString& compared);

// Sets the other version's items beside the rows of the open version (the display rows
// of the store, row 0 the headings): its quantity into column 10 of the rows of the same
// name and 仕様 in the group of its work type, new rows at the end of the group
// for items the open version does not show, then the difference in column 11 of every
// row with a unit. Work types without a group are left out.
void CompareHikakuRows(GridRows& rows, const QList<SyukeiKousyuRec>& other);

} // namespace tv
