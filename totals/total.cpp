#include "totals/total.h"

namespace kalvano {

Total::Total(forms::Application& app) : Form(app, QStringLiteral("Total")) {
    setCaption(QStringLiteral("Total Calculation"));
    setClientSize(11280, 4860);

    ImageList1.add(forms::Picture::load(QStringLiteral(":/pictures/export.svg")), QStringLiteral("ToExecl"));
    Toolbar1.move(0, 0, 11280, 420);
    Toolbar1.setImageList(&ImageList1);
    Toolbar1.addButton({});
    Toolbar1.addButton({QStringLiteral("ToExcel"), QString(), QStringLiteral("ToExecl"), 0});

    grdResult.move(120, 480, 10695, 3675);
    grdResult.setRows(2);
    grdResult.setCols(12);
    grdResult.setFixedRows(1);
    grdResult.setFixedCols(1);

    picTotal.move(0, 4470, 4995, 405);
    Label1.move(60, 30, 2985, 285);
    Label1.setBackStyle(forms::backStyleTransparent);
}

}  // namespace kalvano
