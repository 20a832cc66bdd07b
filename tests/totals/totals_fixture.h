#pragma once
// What the totals tests share: a grid row and a list's items as texts, and the element
// store and the drawing table written to their files and read back as a project holds them.
#include "platform/grid.h"
#include "store/maindata.h"
#include "store/zumen.h"

#include <QListWidget>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace totalstest {

// The cells of row r joined by "|".
inline QString Row(const tv::Grid& g, int r)
{
    QStringList cells;
    for (int c = 0; c < g.cols(); ++c)
        cells.append(g.textMatrix(r, c));
    return cells.join(QLatin1Char('|'));
}

inline QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Saves the element store and the drawing table and reads both back from their files.
inline void ReloadStore()
{
    ASSERT_TRUE(tv::SaveMainData());
    ASSERT_TRUE(tv::LoadSaveZumenName(1));
    tv::MainDList.clear();
    tv::ResetZumenList();
    ASSERT_TRUE(tv::LoadMainData());
    ASSERT_TRUE(tv::LoadSaveZumenName(0));
}

} // namespace totalstest
