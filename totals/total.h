#pragma once
// Total, the window of the totals table: a grid of the kept calculations under their column
// titles, the line of column sums under it, and a toolbar with the export button.

#include "forms/forms.h"

namespace kalvano {

class Total : public forms::Form {
public:
    explicit Total(forms::Application& app);

    forms::ImageList ImageList1{*this, "ImageList1"};
    forms::Toolbar Toolbar1{*this, "Toolbar1"};
    forms::Grid grdResult{*this, "grdResult"};
    forms::PictureBox picTotal{*this, "picTotal"};
    forms::Label Label1{picTotal, "Label1"};
};

}  // namespace kalvano
