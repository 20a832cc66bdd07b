#pragma once
// The trace editor's own mouse cursors, drawn in the .cur files of the settings folder.
#include <QCursor>
#include <QString>

namespace tv {

// The cursor of <root>/Tollvane/set/<fileName>, with the hot spot its file header gives.
// A file that is missing, unreadable or no cursor gives the cross cursor, so the drawing
// surface always shows a usable pointer.
QCursor LoadTreeCursor(const QString& fileName);

} // namespace tv
