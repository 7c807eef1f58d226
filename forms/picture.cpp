#include "forms/picture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace kalvano::forms {

Picture Picture::load(const QString& path) {
    Picture picture;
    if (path.endsWith(u".svg", Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) return picture;
        QSize size = renderer.defaultSize();
        if (size.isEmpty()) return picture;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        picture.m_image = image;
    } else {
        QImage image(path);
        if (image.isNull()) return picture;
        picture.m_image = image;
    }
    picture.m_key = path;
    return picture;
}

Picture Picture::fromImage(const QImage& image, const QString& key) {
    Picture picture;
    if (image.isNull()) return picture;
    picture.m_image = image;
    picture.m_key = key;
    return picture;
}

QPixmap Picture::pixmap() const { return QPixmap::fromImage(m_image); }

}  // namespace kalvano::forms
