#pragma once
// The look that the splash shares with the two small windows drawn on the same picture, the
// language chooser and the address list: a fixed window without title bar over the splash
// picture, client area 6000 x 4500 twips, and a heading label in Times New Roman 18 pt bold
// that lets the picture show through.

#include "forms/forms.h"

namespace kalvano {

void setSplashLook(forms::Form& window);
void setHeadingLook(forms::Label& heading);

}  // namespace kalvano
