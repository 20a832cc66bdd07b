#pragma once
// The size check of a steel section against the class number typed beside it.
#include <QString>

namespace tv {

// kind: 0 角鋼, 1 H鋼, 2 丸鋼 (class from the column panel), 3 a beam (class from the beam
// panel; buiCode decides whether the H-section form is required); any other kind tests the
// characters only. classText is the class box's text (an empty box reads 0). ok false
// with err 1 for the form of the size, 2 for the class number.
void CheckSizeText(const QString& size, int kind, const QString& classText, int buiCode,
                   quint8& err, bool& ok);

} // namespace tv
