#pragma once
// The program started headless with records put straight into the totals table, and the totals
// window reached by name.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "forms/text.h"
#include "mainwindow/morvo.h"
#include "program/apply_language.h"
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

// A sheet record (19 fields): its diameter field is empty.
inline std::string sheetRecord(const std::string& name, const std::string& gas, const std::string& oil,
                               const std::string& electricity) {
    return "\t" + name + "\tFlat sheet\t0.039\t12.5\t80\t15\t30\t\t0.038\t0.039\t12.5\t19.3\t122.5\t18.4\t85%\t104.13\t" + gas +
           "\t" + oil + "\t" + electricity;
}

// One calculation as the user makes it in the main window before "Add to Total": the object
// type's toolbar button, then each box given emptied, typed key by key and left.
struct TypedCalculation {
    int16_t type;
    const char* medium = nullptr;     // txtT(0)
    const char* ambient = nullptr;    // txtT(1)
    const char* thickness = nullptr;  // txtT(2)
    const char* diameter = nullptr;   // txtT(3), which a sheet does not show
    const char* length = nullptr;     // the pipe length (area of a sheet)
};

inline void typeInto(TestProgram& t, forms::TextBox& box, const char* keys) {
    if (keys == nullptr) return;
    box.setFocus();
    box.userReplace(QString());
    box.userType(QString::fromUtf8(keys));
    box.userLeave();
    t.runtime().runPending();
}

// Makes each calculation in the main window and adds it to the totals table.
inline void addTyped(TestProgram& t, std::initializer_list<TypedCalculation> calculations) {
    Morvo& m = t.morvo();
    for (const TypedCalculation& c : calculations) {
        m.cmdToolBar1[c.type].userClick();
        typeInto(t, m.txtmtrs, c.length);
        typeInto(t, m.txtT[0], c.medium);
        typeInto(t, m.txtT[1], c.ambient);
        typeInto(t, m.txtT[2], c.thickness);
        typeInto(t, m.txtT[3], c.diameter);
        m.cmdAdd.userClick();
    }
}

// The three calculations of a typical table: a steel pipe of 60.3 mm at 80/15 °C with 30 mm
// and 10 m, then a flat sheet and a copper pipe with what the boxes then hold.
inline void addSteelSheetCopper(TestProgram& t) {
    addTyped(t, {{SteelPipe, "80", "15", "30", "60.3", "10"}, {FlatSheet}, {CopperPipe}});
}

// Appends records before the spare element of the totals table.
inline void addRecords(TestProgram& t, std::initializer_list<std::string> records) {
    std::vector<std::string>& table = *t.data().arrTotal;
    table.insert(table.end() - 1, records.begin(), records.end());
}

// The totals window, loaded and shown by the main window's totals picture.
inline Total& openTotal(TestProgram& t) {
    t.morvo().picTotal_Click();
    return t.program().form<Total>(windows::kTotal);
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
