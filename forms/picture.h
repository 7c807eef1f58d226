#pragma once
// A picture value that remembers where it came from, so that code and tests can tell which
// picture a control shows by its key (the resource path or file path it was loaded from).

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kalvano::forms {

class Picture {
public:
    Picture() = default;  // no picture

    // A Qt resource (":/pictures/steel.svg") or a file; SVG is rendered at its own size.
    // A path that cannot be read gives an empty picture.
    static Picture load(const QString& path);
    // An image made in code, known by `key`.
    static Picture fromImage(const QImage& image, const QString& key);

    bool isNull() const { return m_image.isNull(); }
    const QString& key() const { return m_key; }
    const QImage& image() const { return m_image; }
    QPixmap pixmap() const;
    QSize size() const { return m_image.size(); }  // pixels

    // Two pictures are the same when they came from the same place.
    bool operator==(const Picture& other) const { return m_key == other.m_key && isNull() == other.isNull(); }

private:
    QString m_key;
    QImage m_image;
};

}  // namespace kalvano::forms
