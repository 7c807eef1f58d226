#include "forms/picture.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <algorithm>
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

namespace {

struct SharedBackdrop {
    std::shared_ptr<const void> source;
    QRgb ground;
    QSize size;
    qreal ratio;
    QPixmap pixmap;
};

std::vector<SharedBackdrop>& sharedBackdrops() {
    static std::vector<SharedBackdrop> backdrops;
    return backdrops;
}

}  // namespace

void Backdrop::paint(QPainter& painter, const QWidget& widget, const Picture& picture, const QColor& ground) {
    if (!picture.m_source) {
        m_pixmap = QPixmap();
        painter.fillRect(widget.rect(), ground);
        return;
    }
    const QSize size = widget.size();
    const qreal ratio = widget.devicePixelRatioF();
    if (m_pixmap.isNull() || m_source != picture.m_source || m_ground != ground.rgba() || m_size != size ||
        m_ratio != ratio) {
        m_source = picture.m_source;
        m_ground = ground.rgba();
        m_size = size;
        m_ratio = ratio;
        auto& shared = sharedBackdrops();
        const auto same = std::find_if(shared.begin(), shared.end(), [&](const SharedBackdrop& b) {
            return b.source == m_source && b.ground == m_ground && b.size == size && b.ratio == ratio;
        });
        if (same != shared.end()) {
            m_pixmap = same->pixmap;
        } else {
            // Grounds no window holds any more go first.
            std::erase_if(shared, [](const SharedBackdrop& b) { return b.pixmap.isDetached(); });
            QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(ground);
            QPainter onto(&image);
            onto.drawImage(0, 0, picture.m_source->draw(size));
            onto.end();
            m_pixmap = QPixmap::fromImage(std::move(image));
            shared.push_back({m_source, m_ground, size, ratio, m_pixmap});
        }
    }
    painter.drawPixmap(0, 0, m_pixmap);
}

}  // namespace kalvano::forms
