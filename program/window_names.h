#pragma once
// The names the windows are known by to the program object. Every window is registered, loaded,
// found and unloaded under one of these.

#include <QString>

namespace kalvano::windows {

inline const QString kMorvo = QStringLiteral("Morvo");
inline const QString kAbout = QStringLiteral("About");
inline const QString kSettings = QStringLiteral("Settings");
inline const QString kLang = QStringLiteral("Lang");
inline const QString kAddress = QStringLiteral("Address");
inline const QString kTotal = QStringLiteral("Total");

}  // namespace kalvano::windows
