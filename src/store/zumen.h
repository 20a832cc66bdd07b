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

// The largest drawing multiplier, and the largest count of identical compartments, that
// the totals multiply by. With both at most this, their product stays below 10^8: the
// totals carry every quantity times it exactly (the part totals in 64-bit millionths, the
// work-type totals in 64-bit hundredths), and a thousand square metres times a multiplier
// of this size (9999000.00) still prints whole in the narrowest report column, the work-type
// report's 数量.
constexpr int kMaxBaisu = 9999;
// True when a typed multiplier or count is taken: its leading number is a whole number
// from 1 to kMaxBaisu and the text holds no "." ("3a" is taken as 3).
bool BaisuAccepted(const QString& text);
// True when a stored multiplier or count (a hand-edited or older file) is one the
// multiplier dialog or the count would not take: a negative number, one beyond kMaxBaisu,
// with places, or beyond what any number holds. Both totals leave out what it would
// multiply and say so. An empty text, one without a leading number and one whose number
// is 0 (as older files hold it) count as one.
bool BaisuLeftOut(const QString& text);
// The factor a stored multiplier or count multiplies by: its leading number; 1 for an
// empty text, one without a leading number, one of 0, and one BaisuLeftOut names (which
// the totals leave out rather than multiply).
int StoredBaisu(const QString& text);

// Scale factor of the drawing from its last live "Scale" record; 0 when none.
float GetZumenScale(const QString& zumenNo);
// Path of the drawing's image in the project folder.
QString GetZumenBmpPath(const QString& name, const QString& zumenNo, const QString& imageNo);

} // namespace tv
