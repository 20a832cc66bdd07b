#pragma once
// A store record of the interior kind, built from the four fields the queries sort by.
#include "store/maindata.h"

namespace storetest {

inline tv::MainDRec Rec(const QString& status, const QString& zumen, const QString& name, const QString& bui)
{
    tv::MainDRec r;
    r.Status = status;
    r.ZumenNo = zumen;
    r.Kind = QStringLiteral("内装");
    r.Name = name;
    r.BuiCode = bui;
    return r;
}

} // namespace storetest
