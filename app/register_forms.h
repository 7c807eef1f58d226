#pragma once
// The windows of the program, known to the program object by name.

#include "program/program.h"

namespace kalvano {

// Registers Morvo, About, Settings, Lang, Address and Total with `program`.
void registerForms(Program& program);

}  // namespace kalvano
