#pragma once
// The quantity list's preview: a small plan of the listed elements of the current part,
// fitted into the picture, coloured by their item sets, with running numbers, fitting
// signs where openings cross the drawn lines and the element of the list's current line
// in bold red.
//
// The preview is built as a scene of lines, circles and texts in millimetres from the
// picture's top-left corner (57 twips to the millimetre), then painted into an image.
#include "store/geometry.h"
#include "store/globals.h"

#include <QImage>
#include <QList>
#include <QString>

namespace tv {

// What the preview reads of the list window.
struct SuryoPictInput {
    qint16 part = -1;             // the trace editor's current part
    QString zumenNo;              // the drawing open in the trace editor
    QString kukakuText;           // text of the compartment list's current item
    bool kukakuSelected = false;  // whether that item is selected
    int kukakuRec = -1;           // the record that item stands for; -1: the first of its text
    QString title;                // the part name the window shows
    QString currentNo;            // the "No." cell of the list's current line
    bool numbers = false;         // "番号表示" ticked
    bool tateguChecked = false;   // "建具表示" ticked
    float widthTwips = 0;         // picture size
    float heightTwips = 0;
};

struct SuryoPictOp {
    enum Kind { Line, Circle, Text };
    Kind kind = Line;
    // Line: (x1, y1) to (x2, y2). Circle: centre (x1, y1), radius x2. Text: top-left (x1, y1).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour = 0;
    QString text;
    int points = 10;
    bool bold = false;
};

struct SuryoPictScene {
    // False: no record chosen or no part: the picture stays blank and "建具表示" keeps its
    // visibility.
    bool drawn = false;
    bool tateguVisible = false;
    QList<SuryoPictOp> ops;
    QString chosenNo;  // number of the element of the current line; "" none
    // The fit: factor and centre in drawing units.
    float f = 1, cx = 0, cy = 0;
};

// The fit of a set of drawing points into the picture (90 % in the tighter direction).
struct SuryoFit {
    float f = 1, cx = 0, cy = 0;
};
SuryoFit CalcKukakuFit(int recIdx, float widthTwips, float heightTwips);
SuryoFit CalcPartitionFit(const QString& zumenNo, float widthTwips, float heightTwips);
SuryoFit CalcDotFit(const QString& zumenNo, qint16 part, float widthTwips, float heightTwips);
SuryoFit CalcLineFit(const QString& zumenNo, qint16 part, float widthTwips, float heightTwips);
SuryoFit CalcAreaFit(const QString& zumenNo, qint16 part, float widthTwips, float heightTwips);

// The segment in the two-colour dashes of line-colour type setNo, appended to ops. With a
// picture size (millimetres) only the pieces that reach the picture are appended, each
// with the colour of its place in the run.
void DrawSuryoStyledSegment(QList<SuryoPictOp>& ops, float x1, float y1, float x2, float y2,
                            int setNo, float pictWidth = 0, float pictHeight = 0);

SuryoPictScene BuildSuryoPict(const SuryoPictInput& in);

// Clears the image to white and paints the scene (millimetres at 57 twips each).
void PaintSuryoPict(QImage& image, const SuryoPictScene& scene);

} // namespace tv
