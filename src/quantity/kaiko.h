#pragma once
// Openings (fittings placed on a wall or partition line) deducted from the quantities
// measured along that line.
#include "store/geometry.h"
#include "store/maindata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

namespace tv {

// One deduction row per opening record of drawing zumenNo whose line crosses the segment
// (x1, y1)-(x2, y2), in element-store order. Each row is four fields joined by "･":
// formula, quantity (two decimals), fitting key and the opening's reinforcement term.
// height is the line's height text: one height in mm, or a band "lower-upper".
// scale is millimetres per drawing unit. kaikoH receives the sill height (m) of the last
// crossing opening (0 when none crosses). sizes receives, appended, the width text of every
// floor-level opening that has a size; the caller owns its lifetime.
QStringList CalcKaikoKoujyo(const QString& zumenNo, qint16 part, float x1, float y1, float x2,
                            float y2, const QString& height, float scale, float& kaikoH,
                            QStringList& sizes);

// A live opening record ("Kaiko") of any drawing.
bool IsKaikoRecord(const MainDRec& rec);

// The region a crossing found by GetCrossRec with a segment can lie in: the segment's
// bounding box widened by the tolerance of the crossing test (a crossing counts when it
// lies within a detour of 0.05 of both segments). Two segments whose boxes are apart
// never cross; a box of a segment with a coordinate that is no finite number covers
// everything.
struct SegBox {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool All = true;
    static SegBox Of(const SegRec& seg);
    bool Meets(const SegBox& o) const
    {
        return All || o.All || (X1 <= o.X2 && o.X1 <= X2 && Y1 <= o.Y2 && o.Y1 <= Y2);
    }
};

// An opening record with the line it was placed with, read once for the many wall lines
// it is measured against.
struct KaikoOpening {
    int RecIndex = -1;     // into MainDList
    bool HasLine = false;  // a record without a line crosses nothing
    SegRec Line;           // its first line, in drawing units
    SegBox Box;            // where a crossing with Line can lie
};
// The opening of record MainDList[recIndex].
KaikoOpening ReadKaikoOpening(int recIndex);

// Where the openings of one drawing stand, for callers that measure many lines against
// them: a grid over the drawing whose cells hold the openings whose crossing box
// reaches into them, so that a line looks only at the openings in the cells its own box
// covers instead of at every opening of the drawing.
class KaikoOpeningIndex {
public:
    KaikoOpeningIndex() = default;
    explicit KaikoOpeningIndex(const QList<KaikoOpening>& openings);
    // The positions in the list the index was made from (ascending, each once) of every
    // opening whose box can meet box; it may name more.
    void Near(const SegBox& box, QVarLengthArray<int, 32>& out) const;

private:
    int Column(float x) const;
    int Row(float y) const;
    int count_ = 0;
    float x0_ = 0, y0_ = 0, cellW_ = 1, cellH_ = 1;
    int nx_ = 0, ny_ = 0;
    QList<QList<int>> cells_;  // row-major
    QList<int> everywhere_;    // openings too wide for the cells, or without a finite box
};

// One deduction row of CalcKaikoKoujyo as its four fields.
struct KaikoDeduction {
    QString Formula;
    QString Quantity;
    QString Key;
    QString Term;
    // The key and the term as their fields of the joined row read them (the formula and
    // the quantity hold no "･"; a key holding one pushes the term out of its field).
    QStringView KeyField() const { return Piece(Key, 0); }
    QStringView TermField() const
    {
        return Key.contains(QChar(u'･')) ? Piece(Key, 1) : Piece(Term, 0);
    }

private:
    static QStringView Piece(const QString& text, int k)
    {
        qsizetype from = 0;
        for (int i = 0; i < k; ++i)
            from = text.indexOf(QChar(u'･'), from) + 1;
        const qsizetype end = text.indexOf(QChar(u'･'), from);
        return QStringView(text).sliced(from, (end < 0 ? text.size() : end) - from);
    }
};

// The live opening records of drawing zumenNo in store order, each with its line; from
// the active SuryoBatch when there is one.
QList<KaikoOpening> KaikoOpenings(const QString& zumenNo);
// The same records as indexes into MainDList.
QList<int> KaikoRecordIndexes(const QString& zumenNo);

// As above, looking only at the given records (KaikoRecordIndexes or KaikoOpenings of the
// drawing, taken while the store has not changed since), for callers that measure many
// lines at once.
QStringList CalcKaikoKoujyo(const QList<int>& openings, const QString& zumenNo, qint16 part,
                            float x1, float y1, float x2, float y2, const QString& height,
                            float scale, float& kaikoH, QStringList& sizes);
QStringList CalcKaikoKoujyo(const QList<KaikoOpening>& openings, const QString& zumenNo,
                            qint16 part, float x1, float y1, float x2, float y2,
                            const QString& height, float scale, float& kaikoH,
                            QStringList& sizes);
// As above, as fields; index (made from openings) narrows the openings looked at.
QList<KaikoDeduction> KaikoDeductions(const QList<KaikoOpening>& openings,
                                      const KaikoOpeningIndex* index, const QString& zumenNo,
                                      qint16 part, float x1, float y1, float x2, float y2,
                                      const QString& height, float scale, float& kaikoH,
                                      QStringList& sizes);

} // namespace tv

// Texts only: moved in memory as plain bytes.
Q_DECLARE_TYPEINFO(tv::KaikoDeduction, Q_RELOCATABLE_TYPE);
