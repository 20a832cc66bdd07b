#pragma once
// A box that shows a file's path in two lines, its folder above its name, so that it always
// fits whatever font the box is given; the whole path shows as the box's tool tip. Where the
// path is too long, the folder is cut in the middle with "…" first: a name wider than a line
// begins on the folder's line, after what is left of the folder, and ends on the next. Only a
// name too long for both lines by itself is cut, in the middle, over the two lines.
#include <QFrame>
#include <QStringList>

namespace tv {

class PathBox : public QFrame {
    Q_OBJECT
public:
    explicit PathBox(QWidget* parent = nullptr);

    void setPath(const QString& path);
    QString path() const { return path_; }
    // The lines as the box shows them now: the folder (ended by a separator) and the name,
    // cut as above.
    QStringList shownLines() const;
    // The width the lines have to fit, in pixels.
    int textWidth() const;
    // The height that shows both lines whole, in pixels.
    int neededHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
};

} // namespace tv
