#pragma once
// The Calc that the spreadsheet tests share: started headless, with a profile and a pipe of its
// own, before the first test and ended after the last, so that no office is left running. It is
// reached through the read-back module, which the program never ships.

#include "spreadsheet/readback/calc_readback.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace kalvano::testing {

// The running office; null when Calc could not be started (the tests then skip). A read-back
// module that does not load is a failure of the run.
spreadsheet::Office* calcOffice();

// A connector of the read-back module with exactly these options.
std::unique_ptr<spreadsheet::Connector> calcConnector(spreadsheet::CalcOptions options);
// The options that reach the shared office.
spreadsheet::CalcOptions sharedOfficeOptions();
// Another office, headless, with the profile folder `profile` and a pipe named after the shared
// office's with `suffix`, started; null when it does not start.
std::unique_ptr<spreadsheet::Office> startOtherOffice(const std::string& suffix, const QTemporaryDir& profile);

// Stops every process of the office's process group (SIGSTOP) and returns once each of their
// threads is stopped; false when they do not stop within 10 s, or for a group of 0, which is none.
// resumeOffice lets them run again; ResumeOffice does so at the end of its scope, so that no
// office is left stopped.
bool stopOffice(long group);
void resumeOffice(long group);
struct ResumeOffice {
    long group;
    ~ResumeOffice() { resumeOffice(group); }
};

// A folder of its own holding a copy of a shipped workbook.
class WorkbookCopy {
public:
    explicit WorkbookCopy(const std::string& shipped = "total.xls");
    ~WorkbookCopy();
    const std::filesystem::path& folder() const { return m_folder; }
    std::string path() const { return m_path.string(); }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

}  // namespace kalvano::testing
