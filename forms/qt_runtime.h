#pragma once
// The runtime of the real program: Qt message boxes, local event loops for modal windows, the
// screen, the installed fonts and the folder beside the executable.

#include "forms/runtime.h"

#include <map>
#include <memory>

class QEventLoop;
class QMessageBox;

namespace kalvano::forms {

class QtRuntime : public Runtime {
public:
    // An empty folder means the folder of the executable.
    explicit QtRuntime(std::filesystem::path programFolder = {});
    ~QtRuntime() override;

    MsgBoxResult messageBox(const MessageBoxRequest& request) override;
    void runModal(Form& form) override;
    void endModal(Form& form) override;
    void yield() override;
    [[noreturn]] void endProgram() override;
    void post(std::function<void()> event) override;
    void scheduleCollect(std::function<void()> collect) override;
    bool followsWindowSystem() const override { return true; }
    TwipsSize screenSize() const override;
    float twipsPerPixelX() const override;
    float twipsPerPixelY() const override;
    QStringList screenFonts() const override;
    std::filesystem::path programFolder() const override;
    std::vector<std::string> listProgramFolder(const QString& pattern) const override;
    std::unique_ptr<TimerBackend> createTimer(std::function<void()> tick) override;

private:
    std::filesystem::path m_programFolder;
    std::map<Form*, QEventLoop*> m_modalLoops;
};

// The folder that holds the running executable, as the file system names it.
std::filesystem::path executableFolder();

// Lists a folder's files (links to files too, hidden ones too) matching a wildcard pattern,
// case-insensitively, sorted by name without regard to case, so that the files are read in the
// same order whatever file system holds them. Each name is given as the file system's bytes, so
// that it opens whatever its character set.
std::vector<std::string> listFolder(const std::filesystem::path& folder, const QString& pattern);

// The message box that messageBox() shows, not yet shown.
std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxRequest& request);

}  // namespace kalvano::forms
