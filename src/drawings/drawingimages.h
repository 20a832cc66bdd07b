#pragma once
// The drawing images of a project and the state the drawing register shares with its two
// dialogs: the bitmap files, the preview's offset and zoom with their keys, the preview
// drawing itself, and the dropping of a re-registered drawing's scale.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <array>

namespace tv {

// Answer of the slot picker: (0) the slot number "1" to "50", (1) the name as typed.
// Both "" when nothing was chosen.
extern std::array<QString, 2> ZumenPickResult;
// Records of the element store the slot picker marked "del" when the slot it chose held a
// drawing (that drawing's scale, measured on the old picture). The marks are in memory
// only: the register window saves the store once the new picture is on disk, or makes
// the records live again. Empty when nothing was marked.
extern QList<qsizetype> ZumenPickDropped;
// Answer of the name dialog: the cleaned name; "" when cancelled.
extern QString ReNameResult;

// Where the preview draws the image (offset of its top-left corner in the preview box,
// twips) and at which zoom. The offset lives as long as the program; the zoom goes back
// to its start at every opening of the register.
extern float PreviewX;
extern float PreviewY;
extern float PreviewZoom;

constexpr float kPreviewStartZoom = 200.0f;
// Width in twips at which a whole image is drawn at the starting zoom.
constexpr float kWholeViewTwips = 12570.0f;
constexpr float kPreviewPanStep = 50.0f;
constexpr float kPreviewZoomStep = 150.0f;

// A picture's natural size in twips (its pixels at the screen's 15 twips to a pixel).
QSize NaturalTwips(const QImage& image);

// Applies one preview key (arrows pan, Page Up / Page Down zoom, F1 resets) to the
// offset and zoom. A zoom that would fall to 0 or below returns to the starting zoom.
// False for any other key, which changes nothing.
bool ApplyPreviewKey(int key, float& x, float& y, float& zoom);

// Draws the image into a preview box's surface: the part of the image from its top-left
// corner of W * f by H * f natural twips, stretched into the box's rectangle (x, y, W, H),
// with f = (boxWidth / 12570) * (200 / zoom). All lengths in twips; W and H are the
// register window's inner size. Only what the image holds is drawn; the rest of the
// surface stays as it was.
void DrawPreview(QImage& surface, const QImage& image, float boxWidth, float clientWidth,
                 float clientHeight, float x, float y, float zoom);

// The picture as the register holds it: RGB32, see-through parts laid on white.
QImage ToHeldImage(const QImage& image);

// The largest drawing image the program takes, as the RGB32 picture it is held and drawn
// from: at most 2 GiB, and no side longer than 32,767 pixels (the painter scales wider
// pictures wrongly). An A0 plan scanned at 400 dpi (about 18,700 x 13,200) fits.
constexpr qint64 kMaxZumenImageBytes = qint64(2) << 30;
constexpr int kMaxZumenImageSide = 32767;
// True when a picture of this size can be held as a drawing image.
bool ZumenImageFits(QSize size);

// The image as a 24-bit Windows bitmap file.
QByteArray EncodeBmp24(const QImage& image);

// Path of the image file of a slot: the project name and the slot number only; "" when
// the open project's name can't be part of a path.
QString ZumenImagePath(int slot);

// Writes the image of a slot into the project folder, a few rows at a time, so that a large
// picture is never held a second time as its file. On failure the write-failure message
// has been shown, the old file stays and false comes back.
bool SaveZumenImage(const QImage& image, int slot);

// Loads a drawing image as RGB32. A file that is missing, no picture or a picture larger
// than a drawing image may be (ZumenImageFits) gives the read-failure message and false;
// an empty path (a name that names no file of the project) gives false without a message.
// out is null whenever false comes back.
bool LoadZumenImage(const QString& path, QImage& out);

// Marks "del" every live "Scale" record of the drawing in the element store; gives the
// indexes of the records it marked.
QList<qsizetype> DropZumenScale(const QString& zumenNo);
// Makes the given records live again (undoes DropZumenScale when the registration it was
// made for did not go through).
void RestoreZumenScale(const QList<qsizetype>& marked);

// Registration of an image in a slot, written whole or not at all: the image file first;
// only when it is on disk the element store, and only when dropped (scale records already
// marked "del" in memory) is not empty; then the slot becomes No = the slot, Name = the
// cleaned name (as the table file will hold it), image number = slot, multiplier "1" and
// an empty fifth field, and the drawing table file is written.
// False when the slot or the cleaned name is unusable, the image is larger than a drawing
// image may be (reported as a picture that can't be read, before anything is written) or
// a write failed (reported): the slot is untouched, the dropped records are live again,
// and the files written before the failure are put back (the old picture, the store with
// its scale).
bool RegisterZumenImage(const QImage& image, int slot, const QString& name,
                        const QList<qsizetype>& dropped = {});

} // namespace tv
