#pragma once
// Changing the real length of a drawing's scale line.
#include "store/maindata.h"

#include <QList>
#include <QString>

namespace tv {

// The scale record holding line elemIdx of record mainIdx takes the real length (a text in
// millimetres, stored as typed) and the scale factor it gives over that line's drawn
// length. False, with nothing changed, for indexes outside the store or a line without its
// four coordinates.
bool SetScaleLength(QList<MainDRec>& data, int mainIdx, int elemIdx, const QString& length);

} // namespace tv
