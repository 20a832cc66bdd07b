#pragma once
// A digest of quantity engine results. The quantity benchmarks print it as their label,
// so that a change made for speed can be shown to leave every result as it was: the
// digest before and after the change must be the same.
#include "quantity/engine.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

namespace tvbench {

class SuryoDigest {
public:
    // Every field of every row of r, and the missing-height flag of the call.
    void Add(const tv::SuryoRec& r, quint8 missing)
    {
        Text(r.Label);
        Int(r.BuiCode);
        Int(missing);
        Int(r.Rows.size());
        for (const tv::SuryoRowRec& row : r.Rows) {
            Int(row.Reserved);
            Int(row.SetNo);
            List(row.Names);
            List(row.Formulas);
            Text(row.Suryo);
            List(row.Kousyus);
            List(row.Tanis);
            List(row.Details);
            Text(row.KeijoType);
            Text(row.Spare);
        }
        ++results_;
    }

    // A list of texts of some other result (a table row, a sheet's group).
    void AddTexts(const QStringList& texts)
    {
        List(texts);
        ++results_;
    }

    // The first 16 hex digits of the digest and the number of results it covers.
    QString Label() const
    {
        return QString::fromLatin1(hash_.result().toHex().left(16)) + QStringLiteral(" over ")
               + QString::number(results_) + QStringLiteral(" results");
    }

private:
    void Int(qint64 v) { hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }
    void Text(const QString& s)
    {
        // The length first, so that no two different lists of texts feed the same bytes.
        Int(s.size());
        hash_.addData(QByteArrayView(reinterpret_cast<const char*>(s.constData()),
                                     s.size() * qsizetype(sizeof(QChar))));
    }
    void List(const QStringList& l)
    {
        Int(l.size());
        for (const QString& s : l)
            Text(s);
    }

    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 results_ = 0;
};

} // namespace tvbench
