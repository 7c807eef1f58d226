#pragma once
// The start of the program: the splash window About, then the main window loaded hidden behind
// it. The splash timer shows the main window at its third tick (see program/about.h).

#include "program/program.h"

#include <QString>

namespace kalvano {

// The application title with the version: "Kalvano 3.1". The revision is shown, after a
// further ".", only when it is not 0.
QString VersionCaption();
QString VersionCaption(int major, int minor, int revision);

// The start procedure: loads and shows the splash, lets it paint, then loads Morvo hidden (its
// whole set-up runs inside that load) and returns; from then on the program runs on events.
// Runs as one window event of `program`.
void Main(Program& program);

// Centres About on the screen, shows the version caption on it and shows it modeless.
void Show_Splash(Program& program);

}  // namespace kalvano
