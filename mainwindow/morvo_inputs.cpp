// The typed input rules of the main window: what a value typed into an input box does.
#include "mainwindow/morvo.h"

namespace kalvano {

void Morvo::txtT_Change(int16_t Index) { (void)Index; }
void Morvo::txtC_Change(int16_t Index) { (void)Index; }
void Morvo::txtmtrs_Change() {}
void Morvo::Text4_Change(int16_t Index) { (void)Index; }
void Morvo::Init_results() {}

}  // namespace kalvano
