/*
 * Registers the six windows Morvo, About, Settings, Lang, Address and Total with the program
 * object, each under its name constant from windows::, which are the names the program knows them
 * by.
 */
#include "app/register_forms.h"

#include "dialogs/address.h"
#include "dialogs/lang.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"
#include "program/about.h"
#include "program/window_names.h"
#include "totals/total.h"

namespace kalvano {

void registerForms(Program& program) {
    program.registerForm<Morvo>(windows::kMorvo);
    program.registerForm<About>(windows::kAbout);
    program.registerForm<Settings>(windows::kSettings);
    program.registerForm<Lang>(windows::kLang);
    program.registerForm<Address>(windows::kAddress);
    program.registerForm<Total>(windows::kTotal);
}

}  // namespace kalvano
