#pragma once
// The editor window over a temporary root laid with the editor fixtures (palette, line
// types, drawing table, element store and item sets), with the pointer helpers the window
// tests drive it by.
#include "common/testroot.h"
#include "editor/sininpform.h"
#include "platform/ui.h"
#include "store/geometry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tvtest {

class EditorFixture : public ::testing::Test {
protected:
    // The fixture files laid as "List/KoumokuData.ini" and "WorkData/KariSave-1.txt".
    explicit EditorFixture(const QString& sets = QStringLiteral("editor/KoumokuData.ini"),
                           const QString& elements = QStringLiteral("editor/KariSave-trace.txt"));

    // Lays the root, loads the palette, the line types and the drawing table, clears the
    // store, the undo list and the send list, and loads the window.
    void SetUp() override;
    void TearDown() override;

    // Opens the drawing at zoom 200 without pan, chooses the tab and the tool ("フリー"). The
    // room helpers open through it.
    virtual void open(int zumenRow, int tab, int kind);
    // The item tab with the part and the tool chosen ("フリー").
    void tool(int part, int kind);
    void move(float x, float y, int shift = 0);
    void click(float x, float y, int shift = 0);
    // Traces the outline point by point and closes it on its first point.
    void traceRoom(const QList<tv::PointRec>& pts);
    // A room traced on the compartment tab of drawing 1 and named; gives its record index.
    int traceRoom(const QList<tv::PointRec>& pts, const QString& name);
    // The room (10,10)-(110,70) on drawing 1 (scale 10); gives its record.
    int makeRoom();
    // Answers the name dialog with name; with refusals, a refused name is followed by "Fine".
    static void answerName(tv::DialogScriptGuard& guard, const QString& name, QStringList* refusals = nullptr);
    // Length lines of part 14 in the room, one per segment, and the pick list made again;
    // gives the index of the first.
    int lengthLines(int room, const QList<tv::SegRec>& segs);
    // The record of the group name on drawing 1.
    int lastIndexOf(const QString& name) const;
    // The index of the room's line of part code on side (counted from 0).
    static int sideLine(int rec, int side, const QString& code);

    std::unique_ptr<TestRoot> root_;
    std::unique_ptr<tv::SinInpForm> form_;

private:
    QString sets_;
    QString elements_;
};

} // namespace tvtest
