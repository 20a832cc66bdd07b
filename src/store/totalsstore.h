#pragma once
// The work-type totals store and the calculation-sheet store, as plain data.
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

// One totalled item: eight texts in file and grid order.
struct SyukeiItemRec {
    QString Name;
    QString Siyou;
    QString Suryo;
    QString Tani;
    QString UnitPrice;
    QString Amount;
    QString Note;
    QString Extra;
};

// One work type with its items in display order.
struct SyukeiKousyuRec {
    QString Kousyu;
    QList<SyukeiItemRec> Items;
};

extern QList<SyukeiKousyuRec> SyukeiKousyuList;

// One titled group of rows of a calculation-sheet entry.
struct KeisanSyoGroupRec {
    QList<qint16> BuiCodes;
    QString Title;
    QStringList Marks;
    QStringList Texts;
};

// One calculation-sheet entry: a compartment key or a part name and its groups.
struct KeisanSyoRec {
    QString Name;
    QList<KeisanSyoGroupRec> Groups;
};

extern QList<KeisanSyoRec> KeisanSyoList;

} // namespace tv
