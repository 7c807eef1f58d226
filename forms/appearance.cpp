#include "forms/appearance.h"

#include <array>
#include <cmath>

namespace kalvano::forms {

namespace {

// Fixed values for the system colours, so that every machine draws the windows alike.
constexpr std::array<uint32_t, 25> systemColors = {
    0xC8C8C8,  // 0 scroll bar
    0x000000,  // 1 desktop
    0x99B4D1,  // 2 active caption
    0xBFCDDB,  // 3 inactive caption
    0xF0F0F0,  // 4 menu bar
    0xFFFFFF,  // 5 window background
    0x646464,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0x000000,  // 9 caption text
    0xB4B4B4,  // 10 active border
    0xF4F7FC,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0x3399FF,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0x434E54,  // 19 inactive caption text
    0xFFFFFF,  // 20 3-D highlight
    0x696969,  // 21 3-D dark shadow
    0xE3E3E3,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
};

}  // namespace

QColor toQColor(Color color) {
    if (isSystemColor(color)) {
        const uint32_t index = color & 0xFFFFu;
        const uint32_t rgb = index < systemColors.size() ? systemColors[index] : 0x000000u;
        return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                      static_cast<int>(rgb & 0xFF));
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QString qtFamilyFor(const QString& fontName) {
    const QString name = fontName.trimmed();
    if (name.compare(u"Arial", Qt::CaseInsensitive) == 0 || name.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(u"Times New Roman", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Serif");
    if (name.compare(u"Courier New", Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
    return name;
}

QFont toQFont(const Font& font, float twipsPerPixel) {
    QFont qfont(qtFamilyFor(font.name));
    // One point is 20 twips; sizes follow the same pixels-per-twip as the geometry.
    const double pixels = std::max(1.0, std::round(static_cast<double>(font.size) * 20.0 / twipsPerPixel));
    qfont.setPixelSize(static_cast<int>(pixels));
    // The windows were laid out for text drawn with the fonts' own full hinting, which keeps the
    // descenders of g, y and p of a 9-point line within the 13 pixels of a 195-twip label and
    // gives every letter a whole-pixel width. Light hinting, fontconfig's usual choice, lets them
    // reach a third row below the baseline, which such a label cuts off.
    qfont.setHintingPreference(QFont::PreferFullHinting);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    return qfont;
}

}  // namespace kalvano::forms
