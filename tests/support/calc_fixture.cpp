#include "tests/support/calc_fixture.h"

#include <QDir>
#include <QLibrary>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace kalvano::testing {

namespace {

using namespace spreadsheet;

// The read-back module, built with these tests: it must load and offer its entries.
QLibrary& module() {
    static QLibrary library(QStringLiteral(KALVANO_READBACK_MODULE));
    return library;
}

// An office of the module's with these options, not yet started; null without the module.
std::unique_ptr<Office> calcOfficeWith(const CalcOptions& options) {
    auto entry = reinterpret_cast<OfficeEntry>(module().resolve(kOfficeEntry));
    return entry != nullptr ? std::unique_ptr<Office>(entry(options)) : nullptr;
}

class CalcEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!module().load()) {
            ADD_FAILURE() << "The read-back module does not load: " << module().errorString().toStdString();
            return;
        }
        for (const char* entry : {kOfficeEntry, kConnectorEntry})
            if (module().resolve(entry) == nullptr)
                ADD_FAILURE() << "The read-back module lacks " << entry;
        if (!m_profile.isValid())
            return;
        m_options.headless = true;
        m_options.pipeName = "kalvano_test_" + std::to_string(::getpid());
        m_options.profileFolder = m_profile.path().toStdString();
        office = calcOfficeWith(m_options);
        // A first start makes the profile; it takes a few seconds on a slow machine.
        if (office && !office->start(std::chrono::seconds(120)))
            office.reset();
    }
    void TearDown() override {
        if (office)
            office->end();
        office.reset();
    }

    std::unique_ptr<Office> office;
    CalcOptions m_options;

private:
    QTemporaryDir m_profile{QDir::tempPath() + QStringLiteral("/kalvano-calc-profile-XXXXXX")};
};

CalcEnvironment* environment = static_cast<CalcEnvironment*>(::testing::AddGlobalTestEnvironment(new CalcEnvironment));

}  // namespace

spreadsheet::Office* calcOffice() {
    return environment->office.get();
}

spreadsheet::CalcOptions sharedOfficeOptions() {
    return environment->m_options;
}

std::unique_ptr<spreadsheet::Connector> calcConnector(spreadsheet::CalcOptions options) {
    auto entry = reinterpret_cast<ConnectorEntry>(module().resolve(kConnectorEntry));
    return entry != nullptr ? std::unique_ptr<Connector>(entry(options)) : nullptr;
}

std::unique_ptr<spreadsheet::Office> startOtherOffice(const std::string& suffix, const QTemporaryDir& profile) {
    if (!profile.isValid())
        return nullptr;
    auto options = sharedOfficeOptions();
    options.pipeName += suffix;
    options.profileFolder = profile.path().toStdString();
    auto office = calcOfficeWith(options);
    if (!office || !office->start(std::chrono::seconds(120)))
        return nullptr;
    return office;
}

// The kernel stops a process's threads one after the other, so under load an office can still
// answer a call for a moment after kill() has returned: its threads' states are read until each
// is stopped.
bool stopOffice(long group) {
    // No group is none: kill() would take 0 for our own.
    if (group <= 0 || ::kill(static_cast<pid_t>(-group), SIGSTOP) != 0) return false;
    const auto stateOf = [](const std::filesystem::path& stat) {
        std::ifstream in(stat);
        std::string line;
        std::getline(in, line);
        const size_t close = line.rfind(')');  // the name in parentheses may hold blanks
        return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
    };
    const auto groupOf = [](const std::filesystem::path& stat) {
        std::ifstream in(stat);
        std::string line;
        std::getline(in, line);
        std::istringstream rest(line.substr(std::min(line.size(), line.rfind(')') + 1)));
        std::string state;
        long parent = 0, processGroup = 0;
        rest >> state >> parent >> processGroup;
        return processGroup;
    };
    for (int attempt = 0; attempt < 1000; ++attempt) {
        bool allStopped = true;
        std::error_code error;
        for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
            if (groupOf(process.path() / "stat") != group) continue;
            for (const auto& task : std::filesystem::directory_iterator(process.path() / "task", error)) {
                const char state = stateOf(task.path() / "stat");
                allStopped = allStopped && (state == 'T' || state == 't' || state == 'Z' || state == 'X');
            }
        }
        if (allStopped) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void resumeOffice(long group) {
    if (group > 0) ::kill(static_cast<pid_t>(-group), SIGCONT);
}

WorkbookCopy::WorkbookCopy(const std::string& shipped)
    : m_dir(QDir::tempPath() + QStringLiteral("/kalvano-workbook-XXXXXX")),
      m_folder(m_dir.path().toStdString()),
      m_path(m_folder / std::filesystem::path(shipped).filename()) {
    std::filesystem::copy_file(std::filesystem::path(KALVANO_PROGRAM_FOLDER) / shipped, m_path);
}

WorkbookCopy::~WorkbookCopy() {
    // The office lets go of the workbook before its folder goes.
    if (auto* office = calcOffice())
        office->closeAll();
}

}  // namespace kalvano::testing
