/*
 * Registers six window types with the program object, each under a name spelled out as a literal
 * string.
 */
#include "app/lib/register_forms.h"

#include "core/about.h"
#include "dialogs/address.h"
#include "dialogs/lang.h"
#include "dialogs/settings.h"
#include "mainwindow/morvo.h"
#include "totals/total.h"

namespace kalvano {

void registerForms(Program& program) {
    program.registerForm<Morvo>(QStringLiteral("Morvo"));
    program.registerForm<About>(QStringLiteral("About"));
    program.registerForm<Settings>(QStringLiteral("Settings"));
    program.registerForm<Lang>(QStringLiteral("Lang"));
    program.registerForm<Address>(QStringLiteral("Address"));
    program.registerForm<Total>(QStringLiteral("Total"));
}

}  // namespace kalvano
