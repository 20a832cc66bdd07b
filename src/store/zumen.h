#pragma once
// The drawing table: 50 slots ("ZumenName.ini") and the drawing queries.
#include <QList>
#include <QString>

namespace tv {

struct ZumenRec {
    QString No;       // "1" to "50"
    QString Name;     // "" = free slot
    QString ImageNo;
    QString Baisu;    // multiplier; "" means one
    QString Extra;
};

constexpr int kZumenSlots = 50;

// Slot k (1 to 50) is element k-1.
extern QList<ZumenRec> ZumenList;

// The table with 50 free slots numbered 1 to 50.
void ResetZumenList();

// Mode 0 resets the table and reads the work file; mode 1 writes the named slots;
// other modes do nothing. False when the file could not be read or written (reported).
bool LoadSaveZumenName(quint8 mode);

// Slot number of the drawing named name in the work file itself; "" when none.
QString FindZumenNo(const QString& name);
// Multiplier of the slot; "1" when empty or when no slot has the number.
QString GetZumenBaisu(const QString& zumenNo);
// Scale factor of the drawing from its last live "Scale" record; 0 when none.
float GetZumenScale(const QString& zumenNo);
// Path of the drawing's image in the project folder.
QString GetZumenBmpPath(const QString& name, const QString& zumenNo, const QString& imageNo);

} // namespace tv
