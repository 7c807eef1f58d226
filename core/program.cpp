/*
 * Program ties the settings file to the program's folder: each Ini_Read and Ini_Write call passes
 * folder() on to the free function of the same name. Read_Settings copies the operating period it
 * reads into the module data. program() reaches the Program from any form.
 */
#include "core/program.h"

#include "core/files/settings_file.h"
#include "forms/form.h"
#include "forms/text.h"

namespace kalvano {

Program::Program(forms::Runtime& runtime, NumberLocale locale)
    : forms::Application(runtime, QString::fromLatin1(kTitle)), m_locale(locale) {}

std::filesystem::path Program::folder() const {
    return std::filesystem::path(forms::toUtf8(programFolder()));
}

std::string Program::Ini_Read(std::string_view file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) const {
    return kalvano::Ini_Read(folder(), file, section, key, defaultValue);
}

void Program::Ini_Write(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) {
    // Empty section or key is reported to the user as a warning box with an OK button; a failed
    // read or write stays silent.
    kalvano::Ini_Write(folder(), file, section, key, value, [this](const SettingsMessage& message) {
        msgBox(forms::toQString(message.text), forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::Exclamation,
               forms::toQString(message.title));
    });
}

void Program::Read_Settings() {
    // A missing or non-numeric value falls back to 24 hours a day and 30 days.
    const OperatingPeriod period = kalvano::Read_Settings(folder());
    m_data.intHrDay = period.intHrDay;
    m_data.intDays = period.intDays;
}

// The form's application must be a Program, since static_cast does not check it.
Program& program(forms::Form& form) {
    return static_cast<Program&>(form.app());
}

}  // namespace kalvano
