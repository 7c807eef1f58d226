#pragma once
// A picture value that remembers where it came from, so that code and tests can tell which
// picture a control shows by its key (the resource path or file path it was loaded from).
//
// A picture is drawn when it is first needed, not when it is loaded, and every copy of a picture
// shares that one drawing: a list of twenty pictures of which one shows costs one drawing.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QWidget;

namespace kalvano::forms {

class Picture {
public:
    Picture() = default;  // no picture

    // A Qt resource (":/pictures/steel.svg") or a file; SVG is drawn at its own size. A path
    // that is not there gives an empty picture; a file that is there but holds no picture gives
    // a null one. Loads of the same resource share one picture.
    static Picture load(const QString& path);
    // An image made in code, known by `key`.
    static Picture fromImage(const QImage& image, const QString& key);

    bool isNull() const { return image().isNull(); }
    const QString& key() const;
    // The whole picture at its own size, drawn at the first call.
    const QImage& image() const;
    QPixmap pixmap() const { return QPixmap::fromImage(image()); }
    QSize size() const { return image().size(); }  // pixels

    // Two pictures are the same when they came from the same place.
    bool operator==(const Picture& other) const { return key() == other.key() && isNull() == other.isNull(); }
    // The same drawing: copies of one load (a file loaded again may have changed in between).
    bool sameDrawing(const Picture& other) const { return m_source == other.m_source; }

private:
    friend class Backdrop;
    struct Source;
    std::shared_ptr<Source> m_source;
};

// The ground of a window: its colour with its picture drawn over it at the picture's own scale
// from the top-left corner, made once for the window's size and pixel ratio, kept in pieces and
// painted where the window needs it. Windows that show the same picture on the same colour at the
// same size share one.
class Backdrop {
public:
    // Paints the part `dirty` (in the widget's pixels) of the ground of `widget`.
    void paint(QPainter& painter, const QRect& dirty, const QWidget& widget, const Picture& picture,
               const QColor& ground);
    // Lets go of the ground (a hidden window need not keep it).
    void release() { m_ground.reset(); }

    // The ground kept in pieces: bands of a few pixel rows, each cut into runs of columns. Where
    // every row of a run is one colour, or every column, the run is kept as areas of one colour,
    // joined across bands; any other run keeps its pixels. Painting fills the areas and copies
    // the pixels, both as fast as copying the whole image, and the pixels come out the same.
    struct Fill {
        QRect place;  // device pixels
        QRgb colour;
    };
    struct Image {
        QRect place;  // device pixels
        QImage pixels;
    };
    struct Pieces {
        std::vector<Fill> fills;
        std::vector<Image> images;
    };
    static Pieces cut(const QImage& whole);

private:
    struct Ground;
    std::shared_ptr<const Ground> m_ground;
};

}  // namespace kalvano::forms
