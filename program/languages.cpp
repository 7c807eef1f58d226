#include "program/languages.h"

#include "base/files/language_files.h"
#include "base/files/settings_file.h"
#include "forms/text.h"
#include "program/window_interfaces.h"

namespace kalvano {

void Find_Language_Files(Program& program) {
    LanguageFolder folder;
    folder.folder = program.folder();
    // The names as the file system gives them, so that each opens whatever its character set.
    folder.names = program.listProgramFolder(QStringLiteral("language.l??"));
    folder.reportMissing = [&program] {
        program.msgBox(forms::toQString(kLanguageFileMissingText), forms::MsgBoxButtons::Ok, forms::MsgBoxIcon::None,
                       QString::fromLatin1(Program::kTitle));
    };
    kalvano::Find_Language_Files(program.data(), folder);
}

void Init_Language(Program& program) {
    const std::string code = program.Ini_Read(kSettingsFile, "Init", "Language", "en");
    // The folder is matched as the listing matches it: without regard to letter case.
    const bool englishFileExists = !program.listProgramFolder(QStringLiteral("language.len")).empty();
    switch (kalvano::Init_Language(program.data(), code, englishFileExists)) {
    case LanguageStart::Chosen:
        return;
    case LanguageStart::EnglishFallback:
        program.languageChooser().showTick(0);
        return;
    case LanguageStart::Quit:
        program.msgBox(forms::toQString(NoLanguageMessageText()), forms::MsgBoxButtons::Ok,
                       forms::MsgBoxIcon::Information, forms::toQString(kNoLanguageTitle));
        program.endProgram();
    }
}

void Show_Language_Form(Program& program) {
    LanguageChooser& lang = program.languageChooser();
    CentreOnScreen(lang);
    lang.show();
}

}  // namespace kalvano
