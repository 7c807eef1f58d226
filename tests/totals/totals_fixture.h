#pragma once
// The program started headless with records put straight into the totals table, and the totals
// window reached by name.

#include "tests/program/program_fixture.h"

#include "core/apply_language.h"
#include "forms/text.h"
#include "mainwindow/morvo.h"
#include "totals/total.h"

#include <QStringList>

#include <string>

namespace kalvano::testing {

// A pipe record (19 fields) whose last three fields, gas, oil and electricity, are given.
inline std::string pipeRecord(const std::string& name, const std::string& gas, const std::string& oil,
                              const std::string& electricity) {
    return "\t" + name + "\tSteel pipe\t0.039\t12.5\t80\t15\t30\t48\t0.038\t0.039\t12.5\t19.3\t122.5\t18.4\t85%\t104.13\t" +
           gas + "\t" + oil + "\t" + electricity;
}

// A sheet record (18 fields): no diameter, so everything from the product λ on stands one
// column further left.
inline std::string sheetRecord(const std::string& name, const std::string& gas, const std::string& oil,
                               const std::string& electricity) {
    return "\t" + name + "\tFlat sheet\t0.039\t12.5\t80\t15\t30\t0.038\t0.039\t12.5\t19.3\t122.5\t18.4\t85%\t104.13\t" + gas +
           "\t" + oil + "\t" + electricity;
}

// Appends records before the spare element of the totals table.
inline void addRecords(TestProgram& t, std::initializer_list<std::string> records) {
    std::vector<std::string>& table = *t.data().arrTotal;
    table.insert(table.end() - 1, records.begin(), records.end());
}

// The totals window, loaded and shown by the main window's totals picture.
inline Total& openTotal(TestProgram& t) {
    t.morvo().picTotal_Click();
    return t.program().form<Total>(QStringLiteral("Total"));
}

// The names (field 1) of the records of the table, in order.
inline QStringList recordNames(TestProgram& t) {
    QStringList names;
    const std::vector<std::string>& table = *t.data().arrTotal;
    for (size_t i = 1; i + 1 < table.size(); ++i) names << forms::toQString(table[i]).section(QLatin1Char('\t'), 1, 1);
    return names;
}

inline QString language(TestProgram& t, int id) { return LanguageText(t.data(), id); }

}  // namespace kalvano::testing
