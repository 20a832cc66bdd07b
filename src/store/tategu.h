#pragma once
// Fitting sizes ("TateguSize.ini") and fitting records of the estimate ("KariSave-3.txt").
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

struct TateguSizeRec {
    QString Key;  // Fugo "-" No
    QString Fugo;
    QString No;
    float W = 0.0f;      // mm
    float H = 0.0f;      // mm
    float SillH = 0.0f;  // lower-edge height, mm
    QString Spare1;
    QString Spare2;
};

struct TateguRec {
    QString Key;
    QString W;
    QString H;
    QString Kasyo;
    QStringList GarasuDt;
    QStringList GarasuSeelDt;
    QStringList WakuSeelDt;
    QStringList WakuTumeDt;
    QStringList MensekiDt;
    QStringList NagasaDt;
};

extern QList<TateguSizeRec> TateguSizeList;
extern QList<TateguRec> TateguDataList;
// The keys of the size list file's rows that give no size: W or H no number, or one no
// single holds. They are not in TateguSizeList; an opening of such a fitting is named as
// one that can't be deducted rather than passed over.
extern QStringList TateguUnreadSizeKeys;

// Set by the trace editor while it is open: receives the distinct signs of the size
// list in order of first occurrence; the editor lists them in its sign list and clears
// its entry list. Called by LoadTateguData with withList 1.
extern std::function<void(const QStringList& fugos)> TateguListHook;

// The distinct signs of TateguSizeList in order of first occurrence.
QStringList DistinctTateguFugos();

// Reloads the sizes, fills the editor's fitting lists (withList 1), reloads the
// records and adds one for every size key without a record. False when a file exists
// but could not be read (reported).
bool LoadTateguData(quint8 withList);

// Writes TateguDataList; false on a failed write (reported), and false without writing
// (reported as a read failure) while the last load could not read the record file.
bool SaveTateguData();

// A size in mm as text: shortest form with at most 7 significant digits.
QString TateguSizeText(float mm);

// Sizes of the fitting in metres and its size text "W×H"; w and h are 0 and sizeText
// and sillH stay as passed for a key without a size.
void GetTateguSize(const QString& key, float& w, float& h, QString& sizeText, float& sillH);

// Rows of the work file for the given records, and the reader's parse (no file access).
QStringList TateguDataLines(const QList<TateguRec>& list);
QList<TateguRec> ParseTateguDataLines(const QStringList& lines);
// unread (when given) receives the keys of the rows that give no size.
QList<TateguSizeRec> ParseTateguSizeLines(const QStringList& lines, QStringList* unread = nullptr);
// Whether key is one of TateguUnreadSizeKeys.
bool IsUnreadTateguSize(const QString& key);

} // namespace tv
