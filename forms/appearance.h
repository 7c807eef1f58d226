#pragma once
// Colours, fonts and pointers as the windows set them. Values are kept exactly as written so that
// reading a property gives back what was set; only the Qt side turns them into QColor and QFont.

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>

namespace kalvano::forms {

// A colour is the 32-bit value 0x00BBGGRR, or a system colour 0x80000000 | index.
using Color = uint32_t;

constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline constexpr Color colorMenuBar = 0x80000004u;           // menu background
inline constexpr Color colorWindowBackground = 0x80000005u;  // window (box) background
inline constexpr Color colorWindowText = 0x80000008u;        // text in windows
inline constexpr Color colorHighlight = 0x8000000Du;         // ground of selected items
inline constexpr Color colorHighlightText = 0x8000000Eu;     // text of selected items
inline constexpr Color colorButtonFace = 0x8000000Fu;        // face of buttons and dialogs
inline constexpr Color colorButtonText = 0x80000012u;        // text on buttons
inline constexpr Color colorButtonShadow = 0x80000010u;      // inner shadow edge of buttons
inline constexpr Color colorButtonHighlight = 0x80000014u;   // lit edge of buttons
inline constexpr Color colorDarkShadow = 0x80000015u;        // outer shadow edge of buttons

constexpr bool isSystemColor(Color color) { return (color & 0x80000000u) != 0; }

// The colour as Qt draws it; system colours map to fixed, ordinary-looking values.
QColor toQColor(Color color);

// BackStyle of labels and images: 0 lets the container show through, 1 fills with BackColor.
inline constexpr int16_t backStyleTransparent = 0;
inline constexpr int16_t backStyleOpaque = 1;

// A font description. A freshly made Font is the plain 8.25 pt "MS Sans Serif" of character set
// 0; assigning a Font to a control replaces the control's whole font.
struct Font {
    QString name = QStringLiteral("MS Sans Serif");
    float size = 8.25f;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int16_t charset = 0;

    bool operator==(const Font&) const = default;
};

// The QFont that shows `font` at `twipsPerPixel`. Arial, Times New Roman and Courier New come
// from their metric-compatible Liberation clones; the other names go to fontconfig as they are.
QFont toQFont(const Font& font, float twipsPerPixel);
// The family Qt is asked for in place of a font name.
QString qtFamilyFor(const QString& fontName);

// Mouse pointer of a window.
inline constexpr int16_t pointerDefault = 0;
inline constexpr int16_t pointerBusy = 11;

// Mouse buttons and shift state in mouse events (bit masks).
inline constexpr int16_t buttonLeft = 1;
inline constexpr int16_t buttonRight = 2;
inline constexpr int16_t buttonMiddle = 4;
inline constexpr int16_t shiftShift = 1;
inline constexpr int16_t shiftCtrl = 2;
inline constexpr int16_t shiftAlt = 4;

}  // namespace kalvano::forms
