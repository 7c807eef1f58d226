#pragma once
// Total, the window of the totals table: a grid of the kept calculations under their column
// titles, the line of column sums under it, and a toolbar with the export button.
//
//   total.cpp         the controls, loading, activation, sizing, filling the grid, deleting rows
//   total_export.cpp  the export button and Xls_Export

#include "forms/forms.h"
#include "program/program.h"

#include <string>
#include <vector>

namespace kalvano {

class Total : public forms::Form {
public:
    explicit Total(forms::Application& app);

    // ---- public operations ----
    // Rebuilds the grid, the three sums and the totals line from the totals table.
    void Fill_Total_Table();
    // Writes the totals table and the sums into the first sheet of `file` (relative to the
    // program folder) in the spreadsheet program.
    void Xls_Export(const QString& file);
    // Places the window from the main window's outer geometry and sets the totals line's font.
    void Total_Init();

    // ---- event handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void grdResult_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Toolbar1_ButtonClick(const forms::ToolbarButton& Button);

    // ---- fields ----
    QString strTotals;          // the totals line shown in Label1
    bool blnSkipRefill = false;  // Form_Load has just filled the grid: the first activation skips it
    bool blnNoData = false;      // the table has no header: the next activation closes the window

    // ---- controls ----
    forms::ImageList ImageList1{*this, "ImageList1"};
    forms::Toolbar Toolbar1{*this, "Toolbar1"};
    forms::Grid grdResult{*this, "grdResult"};
    forms::PictureBox picTotal{*this, "picTotal"};
    forms::Label Label1{picTotal, "Label1"};

private:
    Program& prog() { return program(*this); }
    ModuleData& data() { return program(*this).data(); }
};

}  // namespace kalvano
