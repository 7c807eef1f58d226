#include "forms/picture.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace kalvano::forms {

// Where a picture comes from, and its whole drawing once someone asked for it.
struct Picture::Source {
    QString key;
    bool drawn = false;
    QImage whole;

    const QImage& image() {
        if (!drawn) {
            whole = draw(QSize());
            drawn = true;
        }
        return whole;
    }

    // The picture at its own scale from its top-left corner, cut to `room` pixels (all of it
    // for an empty room). A cut of a vector picture is drawn on its own, so a picture larger
    // than its window costs only the part that shows.
    QImage draw(QSize room) const {
        if (drawn) return whole;
        if (!key.endsWith(u".svg", Qt::CaseInsensitive)) return QImage(key);
        QSvgRenderer renderer(key);
        if (!renderer.isValid()) return {};
        const QSize size = renderer.defaultSize();
        if (size.isEmpty()) return {};
        QImage image(room.isEmpty() ? size : size.boundedTo(room), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        return image;
    }

    // The pictures of the program's own resources, shared by every load while one is in use.
    // Files on disk are read afresh at each load, as they may have changed in between.
    using Registry = QHash<QString, std::weak_ptr<Source>>;
    static Registry& resources() {
        static Registry pictures;
        return pictures;
    }
};

namespace {

const QString& noKey() {
    static const QString empty;
    return empty;
}

const QImage& noImage() {
    static const QImage empty;
    return empty;
}

}  // namespace

Picture Picture::load(const QString& path) {
    Picture picture;
    const bool resource = path.startsWith(u':');
    if (resource) {
        if (auto shared = Source::resources().value(path).lock()) {
            picture.m_source = std::move(shared);
            return picture;
        }
    }
    if (!QFile::exists(path)) return picture;
    picture.m_source = std::make_shared<Source>();
    picture.m_source->key = path;
    if (resource) {
        auto& pictures = Source::resources();
        pictures.removeIf([](Source::Registry::iterator entry) { return entry.value().expired(); });
        pictures.insert(path, picture.m_source);
    }
    return picture;
}

Picture Picture::fromImage(const QImage& image, const QString& key) {
    Picture picture;
    if (image.isNull()) return picture;
    picture.m_source = std::make_shared<Source>();
    picture.m_source->key = key;
    picture.m_source->whole = image;
    picture.m_source->drawn = true;
    return picture;
}

const QString& Picture::key() const { return m_source ? m_source->key : noKey(); }

const QImage& Picture::image() const { return m_source ? m_source->image() : noImage(); }

// ---------------------------------------------------------------------------------------------

struct Backdrop::Ground {
    std::shared_ptr<const void> source;
    QRgb ground;
    QSize size;
    qreal ratio;
    Pieces pieces;
};

namespace {

// Bands are this many pixel rows high and their runs are made of columns this many pixels wide.
constexpr int kCut = 16;

enum class Run { Rows, Columns, Whole };  // every row one colour, every column one colour, neither

QRgb at(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; }

// A row is one colour when each pixel equals the next.
bool rowsAlike(const QImage& image, const QRect& cell) {
    const size_t bytes = static_cast<size_t>(cell.width() - 1) * sizeof(QRgb);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + cell.left();
        if (std::memcmp(line, line + 1, bytes) != 0) return false;
    }
    return true;
}

bool columnsAlike(const QImage& image, const QRect& cell) {
    const size_t bytes = static_cast<size_t>(cell.width()) * sizeof(QRgb);
    const QRgb* first = reinterpret_cast<const QRgb*>(image.constScanLine(cell.top())) + cell.left();
    for (int y = cell.top() + 1; y <= cell.bottom(); ++y)
        if (std::memcmp(first, reinterpret_cast<const QRgb*>(image.constScanLine(y)) + cell.left(), bytes) != 0)
            return false;
    return true;
}

// Whether the first column of `a` and of `b` hold the same colours.
bool sameColumn(const QImage& image, const QRect& a, const QRect& b) {
    for (int y = a.top(); y <= a.bottom(); ++y)
        if (at(image, a.left(), y) != at(image, b.left(), y)) return false;
    return true;
}

// Collects the areas of one colour, each joined to the one of the same colour and columns right
// above it, so that a colour that runs down through many bands is a single area.
class Fills {
public:
    explicit Fills(std::vector<Backdrop::Fill>& fills) : m_fills(fills) {}
    void add(const QRect& place, QRgb colour) {
        const auto above = m_open.find({place.left(), place.right(), place.top(), colour});
        if (above == m_open.end()) {
            m_fills.push_back({place, colour});
            m_open.emplace(Key{place.left(), place.right(), place.bottom() + 1, colour}, m_fills.size() - 1);
            return;
        }
        const size_t index = above->second;
        m_open.erase(above);
        m_fills[index].place.setBottom(place.bottom());
        m_open.emplace(Key{place.left(), place.right(), place.bottom() + 1, colour}, index);
    }

private:
    using Key = std::tuple<int, int, int, QRgb>;  // left, right, the row below, colour
    std::vector<Backdrop::Fill>& m_fills;
    std::map<Key, size_t> m_open;
};

}  // namespace

Backdrop::Pieces Backdrop::cut(const QImage& whole) {
    const QImage image = whole.convertToFormat(QImage::Format_RGB32);
    Pieces pieces;
    Fills fills(pieces.fills);
    for (int top = 0; top < image.height(); top += kCut) {
        const int height = std::min(kCut, image.height() - top);
        QRect run;
        Run kind = Run::Whole;
        const auto finish = [&] {
            if (run.isEmpty()) return;
            if (kind == Run::Rows) {
                for (int y = top; y < top + height; ++y)
                    fills.add(QRect(run.left(), y, run.width(), 1), at(image, run.left(), y));
            } else if (kind == Run::Columns) {
                // Neighbouring columns of the same colour are one area.
                for (int x = run.left(), end = x; x <= run.right(); x = end) {
                    while (end <= run.right() && at(image, end, top) == at(image, x, top)) ++end;
                    fills.add(QRect(x, top, end - x, height), at(image, x, top));
                }
            } else {
                pieces.images.push_back({run, image.copy(run)});
            }
        };
        for (int left = 0; left < image.width(); left += kCut) {
            const QRect cell(left, top, std::min(kCut, image.width() - left), height);
            // A cell of one colour goes on with a run of either kind.
            const bool rows = rowsAlike(image, cell);
            const bool columns = (!rows || kind == Run::Columns) && columnsAlike(image, cell);
            const bool goesOn = kind == Run::Columns ? columns
                                : kind == Run::Rows  ? rows && sameColumn(image, run, cell)
                                                     : !rows && !columns;
            if (!run.isEmpty() && goesOn) {
                run.setRight(cell.right());
                continue;
            }
            finish();
            run = cell;
            kind = rows ? Run::Rows : columns ? Run::Columns : Run::Whole;
        }
        finish();
    }
    return pieces;
}

void Backdrop::paint(QPainter& painter, const QRect& dirty, const QWidget& widget, const Picture& picture,
                     const QColor& ground) {
    if (!picture.m_source) {
        m_ground.reset();
        painter.fillRect(dirty, ground);
        return;
    }
    const QSize size = widget.size();
    const qreal ratio = widget.devicePixelRatioF();
    const auto fits = [&](const Ground& g) {
        return g.source == picture.m_source && g.ground == ground.rgba() && g.size == size && g.ratio == ratio;
    };
    if (!m_ground || !fits(*m_ground)) {
        static std::vector<std::shared_ptr<const Ground>> shared;
        const auto same = std::find_if(shared.begin(), shared.end(), [&](const auto& g) { return fits(*g); });
        if (same != shared.end()) {
            m_ground = *same;
        } else {
            // Grounds no window holds any more go first.
            m_ground.reset();
            std::erase_if(shared, [](const auto& g) { return g.use_count() == 1; });
            QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(ground);
            QPainter onto(&image);
            onto.drawImage(0, 0, picture.m_source->draw(size));
            onto.end();
            m_ground = std::make_shared<const Ground>(Ground{picture.m_source, ground.rgba(), size, ratio, cut(image)});
            shared.push_back(m_ground);
        }
    }
    // The pieces are in device pixels.
    const bool scaled = ratio != 1;
    if (scaled) {
        painter.save();
        painter.scale(1 / ratio, 1 / ratio);
    }
    const QRect area = QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio).toAlignedRect();
    for (const Fill& fill : m_ground->pieces.fills)
        if (fill.place.intersects(area)) painter.fillRect(fill.place, QColor::fromRgb(fill.colour));
    for (const Image& piece : m_ground->pieces.images)
        if (piece.place.intersects(area)) painter.drawImage(piece.place.topLeft(), piece.pixels);
    if (scaled) painter.restore();
}

}  // namespace kalvano::forms
