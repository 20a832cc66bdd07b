#pragma once
// Part codes ("部位"), the basic work types ("工種") and the basic units ("単位"):
// fixed tables and their lookups. The tables are constant and usable before start-up.
#include <QString>
#include <QStringList>

namespace tv {

// Part code of the fittings estimate; it has no entry in BuiNames.
constexpr qint16 kTateguBuiCode = 100;
// Number of traced part codes (0 to 39).
constexpr int kBuiCount = 40;
// The name under which the fittings estimate is listed.
inline const QString kTateguBuiName = QStringLiteral("建具積算");

// Part names by part code 0 to 39 (entry k is part code k; only used entries are held).
extern QStringList BuiNames;
// The 23 basic work types in their fixed order (entries 0 to 22).
extern QStringList KousyuNames;
// The 17 basic units in their fixed order (entries 0 to 16).
extern QStringList TaniNames;

// Puts the three name tables back to their fixed contents (start-up calls it; the
// tables already hold them at program start).
void FillFixedTables();

// The part name of a code, "" for a code outside 0 to 39.
QString BuiName(qint16 buiCode);
// Calculation type ("計上種類") of a part code, "?" when it has none; unit receives the
// part's unit ("m", "m2", "m3" or "").
QString GetKeijoType(qint16 buiCode, QString& unit);
// Element class 0 to 6 of a part code; 0 for every code outside the table.
qint16 GetBuiClass(qint16 buiCode);
// True when quantities of the part are taken per compartment.
bool IsKukakuBui(qint16 buiCode);
// Part code of a part name: 100 for "建具積算", else the last code whose name matches
// exactly, -1 when none does.
qint16 GetBuiCode(const QString& name);
// The part code an element's BuiCode text holds, as QString::number writes a code (no
// sign but a minus, no leading zero, no blank); false for any other text and for a
// number outside the code's range.
bool ReadBuiCodeText(const QString& text, qint16& code);

} // namespace tv
