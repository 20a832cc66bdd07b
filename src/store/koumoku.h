#pragma once
// Item sets ("KoumokuData.ini") and item templates ("KoumokuKouhoData.ini").
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// One item set, keyed by (BuiCode, SetNo); the set number is its line-colour type.
struct KoumokuDRec {
    qint16 SetNo = 0;
    qint16 BuiCode = 0;
    // Item lines "名称:仕様･工種･単位･extra･計上種類･".
    QStringList Items;
};

// One group of item templates, grouped by part name.
struct KouhoRec {
    QString Category;
    QString BuiName;
    QStringList Lines;
};

extern QList<KoumokuDRec> KoumokuDList;
extern QList<KouhoRec> KoumokuKouhoList;

// Reads the item sets, then the templates, then the fitting files with the same flag.
// False when a file exists but could not be read (reported). While a save of the work
// files the last run left unfinished can't be settled (CompleteUnfinishedSave), the item
// sets are not read (not held) and false comes back.
bool LoadKoumokuData(quint8 withList);

// Writes the item sets with at least one item line; false on a failed write (reported),
// or, without writing, while a save of the work files the last run left unfinished can't
// be settled.
bool SaveKoumokuData();

// True while KoumokuDList holds the item sets of the current project: read whole by
// LoadKoumokuData since the work files were last replaced. Only then may a store save
// write them.
bool KoumokuDataHeld();
// The item-set work file was replaced (a project opened or created, items imported) or
// the data root changed: the sets in memory no longer belong to it.
void ForgetKoumokuData();

// The rows of the item-set file for the given sets (no file access).
QStringList KoumokuDataLines(QList<KoumokuDRec>& list);
QList<KoumokuDRec> ParseKoumokuDataLines(const QStringList& lines);
QList<KouhoRec> ParseKouhoLines(const QStringList& lines);

// The item lines of the first set (part, setNo) split into parallel lists; keijoType and
// extra take the values of the last line and are left alone without a matching set.
QStringList GetKoumokuSet(int part, int setNo, QStringList& kousyus, QStringList& tanis,
                          QStringList& extras, QString& keijoType, QString& extra);

// The path of the template file.
QString KouhoFilePath();

// The template file's rows: category "," part name "," template line, for every line of
// every group in order.
QStringList KouhoFileLines(const QList<KouhoRec>& list);
// Rewrites the template file from KoumokuKouhoList; false on a failed write (reported).
bool SaveKouhoData();

} // namespace tv
