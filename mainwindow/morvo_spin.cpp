// The spin steps of the main window: one click on an up or down arrow beside an input row.
#include "mainwindow/morvo.h"

namespace kalvano {

void Morvo::SpinButton1_DownClick(int16_t Index) { (void)Index; }
void Morvo::SpinButton1_UpClick(int16_t Index) { (void)Index; }

}  // namespace kalvano
