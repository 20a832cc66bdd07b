// The size check of steel sections.
#include "editor/edit/sizecheck.h"

#include "store/numbers.h"

#include <QStringList>

namespace tv {

// Checks a steel section size text against the class number typed beside it. Any character other
// than a digit, '*' or '.' fails with err 1; otherwise the kind decides how many '*'-separated
// fields the size needs and which class numbers fit, a class fault raising err to 2.
void CheckSizeText(const QString& size, int kind, const QString& classText, int buiCode,
                   quint8& err, bool& ok)
{
    for (QChar ch : size) {
        if (!(ch.unicode() >= u'0' && ch.unicode() <= u'9') && ch != u'*' && ch != u'.') {
            ok = false;
            err = 1;
            return;
        }
    }
    // err stays 1 even when the check passes.
    err = 1;
    bool result = true;
    const double c = ReadNumber(classText);
    const bool star = size.contains(u'*');
    // "300*300*10*15" gives 4 fields; a size without '*' counts as 1.
    const qsizetype parts = star ? size.split(u'*').size() : 1;
    if (kind >= 0 && kind <= 2) {
        if (star) {
            if (kind == 0) {
                if (parts != 2)
                    result = false;
                if (c < 7) {
                    result = false;
                    err = 2;
                }
            } else if (kind == 1) {
                if (parts != 4)
                    result = false;
                if (c > 6) {
                    result = false;
                    err = 2;
                }
            } else {
                result = false;
            }
        } else if (kind == 2) {
            // Without a '*', only kind 2 with class 14 passes.
            if (c != 14) {
                result = false;
                err = 2;
            }
        } else {
            result = false;
        }
        if (c > 14) {
            result = false;
            err = 2;
        }
    } else if (kind == 3) {
        if (star) {
            // buiCode 18 needs four fields whatever the class; classes outside 1..14 leave the
            // field count unchecked.
            if (buiCode == 18) {
                if (parts != 4)
                    result = false;
            } else if (c >= 1 && c <= 6) {
                if (parts != 4)
                    result = false;
            } else if (c >= 7 && c <= 14) {
                if (parts != 2)
                    result = false;
            }
        } else {
            result = false;
        }
        if (c > 14) {
            result = false;
            err = 2;
        }
    }
    // Kinds outside 0..3 arrive here still true.
    ok = result;
}

} // namespace tv
