#pragma once
// A program object on a scripted runtime, fresh for every test, and small windows built here.

#include "forms/forms.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kalvano::forms::testing {

class FormsTest : public ::testing::Test {
protected:
    ScriptedRuntime runtime;
    Application app{runtime, QStringLiteral("Kalvano")};
    QStringList log;
};

}  // namespace kalvano::forms::testing
