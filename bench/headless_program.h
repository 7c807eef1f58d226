#pragma once
// The whole program for the in-process window benchmarks, started as the window tests start it:
// a temporary program folder that gets the files of programfolder/, the scripted runtime, Main,
// and the splash window's timer run out.

#include "app/register_forms.h"
#include "forms/forms.h"
#include "program/about.h"
#include "program/program.h"
#include "program/startup.h"
#include "program/window_names.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace kalvano::bench {

class HeadlessProgram {
public:
    HeadlessProgram() : m_dir(QDir::tempPath() + QStringLiteral("/kalvano-bench-XXXXXX")) {
        namespace fs = std::filesystem;
        if (!m_dir.isValid()) return;
        m_folder = fs::path(m_dir.path().toStdString());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KALVANO_PROGRAM_FOLDER)))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), m_folder / entry.path().filename());
        m_runtime.setProgramFolder(m_dir.path());
        m_program = std::make_unique<Program>(m_runtime);
        registerForms(*m_program);
        try {
            Main(*m_program);
        } catch (const forms::ProgramEnded&) {
            m_program.reset();
            return;
        }
        auto& about = m_program->form<About>(windows::kAbout);
        for (int tick = 0; tick < 3; ++tick) m_runtime.tick(about.Timer1);
    }
    ~HeadlessProgram() { m_program.reset(); }  // the windows go before their runtime
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    // The program, or nullptr when it did not start.
    Program* program() { return m_program.get(); }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
    forms::ScriptedRuntime m_runtime;
    std::unique_ptr<Program> m_program;
};

}  // namespace kalvano::bench
