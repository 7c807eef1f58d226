#pragma once
// Morvo, the main calculation window: the menu band, the toolbar strip with its own tooltip,
// the input rows with their spin controls, the result rows, the product box, the object picture
// and the totals controls. The arithmetic lives in base/calc/; the operations here read the
// boxes, call it and write the labels in the order the window has always done it, because the
// boxes' Change handlers run nested inside every write.
//
// The class is split over several files by area:
//   morvo.cpp          the controls at their design geometry, colours and fonts, and the wiring
//   morvo_setup.cpp    Init, Form_Load, Form_Resize, Form_Activate, the size tables, Fahr/Inch
//   morvo_calc.cpp     Bereken, Bereken_Morvo, Bereken_Condens, Trt_DauwPunt, GetPic, Color
//   morvo_panel.cpp    the calculation-type panel, the λ and α choice, the product box
//   morvo_toolbar.cpp  the toolbar groups, the picture swap and the tooltip
//   morvo_rules.cpp    the typed input rules (Change handlers) and Init_results
//   morvo_spin.cpp     the spin steps
//   morvo_totals.cpp   adding a calculation to the totals table, opening the totals window,
//                      the dew-point table's export
//   morvo_menu.cpp     the label menu and the end of the program
//   morvo_language.cpp the captions and fonts of the current language

#include "base/calc/dew_point.h"
#include "forms/forms.h"
#include "program/program.h"
#include "program/window_interfaces.h"
#include "program/window_names.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kalvano {

struct CondensationResults;
struct HeatLossResults;

class Morvo : public MainWindow {
public:
    explicit Morvo(forms::Application& app);

    // ---- public operations, in their declared order ----
    void Init();
    void Fill_arrSizes();
    QString Fahr(int16_t C);
    QString Inch(int16_t mm, int16_t type);
    QString InchIso(int16_t mm, int16_t type);
    void Init_results();
    void New_Lambda();
    void New_Alpha();
    void GetPic(int16_t calcType, int16_t thickness);
    void Color(float temperature, int16_t index);
    void Bereken();
    void Bereken_Condens();
    void Bereken_Morvo();
    float Trt_DauwPunt(float T, float RH);
    void Init_toolbar();
    // `reset`: only its presence counts (a fresh table holding this record alone).
    void Fill_Calculation_list(const QString& product, bool reset = false);
    void setHeaders();
    // Writes the dew-point table into the first sheet of xls/Empty.xls below the program folder.
    void DauwPunt_export();

    // The product box: the names of one product group, the first one selected.
    void Fill_Product_Combo(int16_t group);
    // Adds the products of one group to the catalogue (emptying the product box first).
    void Load_Products(int16_t group);
    // Shows the language chooser from the menu (modeless; returns at once).
    void Open_Language();

    // ---- what other windows ask of this one (see MainWindow) ----
    void applyLanguageCaptions() override;
    void applyLanguageFonts() override;
    void applyLengthCaption() override;
    void takeAlpha(const QString& alpha) override;
    void recalculate() override;
    void markAlpha() override;

    // ---- event handlers ----
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y) override;
    void Form_CloseRequest() override;

    void cmdToolBar0_Click(int16_t Index);
    void cmdToolBar1_Click(int16_t Index);
    void cmdToolBarT_Click();
    void cmdToolBarC_Click();
    void cmdToolBar3_Click(int16_t Index);
    void cmdToolBar4_Click(int16_t Index);
    void cmdToolBar5_Click(int16_t Index);
    void cmdToolBar0_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void cmdToolBar1_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void cmdToolBarT_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void cmdToolBarC_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void cmdToolBar3_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void cmdToolBar4_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void cmdToolBar5_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LblTooltip_Click();
    void lblMenu_Click(int16_t Index);

    void Combo1_Click();
    void cmdAdd_Click();
    void picTotal_Click();

    void txtT_Change(int16_t Index);
    void txtC_Change(int16_t Index);
    void txtmtrs_Change();
    void Text4_Change(int16_t Index);
    // Leaving an input box, or Enter in it, finishes the rules on a text typed there that waited.
    void txtT_LostFocus(int16_t Index);
    void txtC_LostFocus(int16_t Index);
    void txtmtrs_LostFocus();
    // Runs the leaving of every box whose typed text waits. The spin arrows take no focus, and a
    // toolbar button's click can come before the box hears that it was left.
    void finishTypedTexts();

    void SpinButton1_DownClick(int16_t Index);
    void SpinButton1_UpClick(int16_t Index);

    // ---- fields ----
    QString strMode;                 // "T" heat loss, "C" condensation; "" until the first mode button
    DewPointTable dew;               // arrDewTemp, arrDewRH, arrDewPoint, intDewRow, intDewCol
    std::vector<int16_t> arrThickSteps;
    // The diameter series by type; the inch names and thicknesses are looked up in base/calc/.
    std::array<std::vector<int16_t>, 3> arrPipeMm;
    bool blnBusy = false;
    bool blnFirstHeatLoss = false;
    bool blnFirstCondens = false;
    int16_t intHoverGroup = 0;
    std::array<int16_t, 6> arrHoverIdx{};

    // How many times Bereken has run; tests read it to see how often a change recalculates.
    int recalculations = 0;
    // How deeply the input rules' passes are nested right now, and how many passes were cut
    // off because a chain of them ran away (a rule's write undone by the recalculation it
    // starts, then written again). A sound chain ends a few passes deep; tests read both.
    int inputPassDepth = 0;
    int runawayInputPasses = 0;
    // Input boxes holding a typed text whose normalisation, or whose diameter refusal, waits
    // until the box is left or Enter is pressed ("12.", "-", "", "1e3", a diameter "2" on the way
    // to 25, a thickness or a length "-2" on the way to -25, a length capped at 10000).
    std::vector<const forms::TextBox*> typedAhead;

    // ---- controls, in creation order (containers before what they hold) ----
    // Left-hand menu.
    forms::ControlArray<forms::Label> lblMenu{*this, "lblMenu", 0, 3};
    // Footer strip, under everything else.
    forms::Label Label5{*this, "Label5"};
    // Toolbar strip and its twelve buttons.
    forms::PictureBox picToolbar{*this, "picToolbar"};
    forms::ControlArray<forms::CommandButton> cmdToolBar0{picToolbar, "cmdToolBar0", 0, 0};
    forms::ControlArray<forms::CommandButton> cmdToolBar1{picToolbar, "cmdToolBar1", 0, 3};
    forms::CommandButton cmdToolBarT{picToolbar, "cmdToolBarT"};
    forms::CommandButton cmdToolBarC{picToolbar, "cmdToolBarC"};
    forms::ControlArray<forms::CommandButton> cmdToolBar3{picToolbar, "cmdToolBar3", 0, 0};
    forms::ControlArray<forms::CommandButton> cmdToolBar4{picToolbar, "cmdToolBar4", 0, 2};
    forms::ControlArray<forms::CommandButton> cmdToolBar5{picToolbar, "cmdToolBar5", 0, 0};
    // Input rows: caption, heat-loss box, condensation box, unit, converted value, its unit, spin.
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 0, 5};
    forms::ControlArray<forms::TextBox> txtT{*this, "txtT", 0, 3};
    forms::ControlArray<forms::TextBox> txtC{*this, "txtC", 0, 4};
    forms::ControlArray<forms::Label> Label7{*this, "Label7", 0, 4};
    forms::ControlArray<forms::Label> Text2{*this, "Text2", 0, 3};
    forms::ControlArray<forms::Label> Label8{*this, "Label8", 0, 3};
    forms::ControlArray<forms::UpDown> SpinButton1{*this, "SpinButton1", 0, 5};
    forms::TextBox txtmtrs{*this, "txtmtrs"};
    // Result rows: caption, value(s), unit; the λ and α symbols; the hidden α box; the rule line.
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 0, 8};
    forms::ControlArray<forms::Label> Label4{*this, "Label4", 0, 9};
    forms::ControlArray<forms::Label> Label9{*this, "Label9", 0, 8};
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 0, 1};
    forms::ControlArray<forms::TextBox> Text4{*this, "Text4", 1, 1};
    forms::Line Line1{*this, "Line1"};
    // Product, type title, object picture.
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label Label0{*this, "Label0"};
    forms::PictureBox Picture2{*this, "Picture2"};
    forms::ImageList ImgPipes{*this, "ImgPipes"};
    // Totals, summary line, language line.
    forms::CommandButton cmdAdd{*this, "cmdAdd"};
    forms::PictureBox picTotal{*this, "picTotal"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label10{*this, "Label10"};
    // The tooltip box, above everything.
    forms::PictureBox picToolTip{*this, "picToolTip"};
    forms::Label LblTooltip{picToolTip, "LblTooltip"};

private:
    void Select_Lambda(int16_t Index);
    void Open_Settings();
    void Select_Calculation(int16_t CalcType);
    // Puts the λ text of the product in the product box into the dialog's λ box.
    void offerProductLambda(SettingsDialog& settings);

    // The window's set-up, step by step (morvo.cpp).
    void setUpWindow();
    void setUpMenu();
    void setUpFooter();
    void setUpToolbar();
    void setUpInputRows();
    void setUpHumidityRow();
    void setUpLengthRow();
    void setUpResultRows();
    void setUpObjectArea();
    void setUpTotals();
    void setUpTooltip();
    void wireToolbar();
    void wireMenuAndTotals();
    void wireInputs();
    // The handler, run once a typed text that waits has been finished.
    std::function<void()> afterTyping(std::function<void()> handler);

    // The selection rule of a toolbar group: the picture swap, the group's mark, the tooltip
    // hidden. `group` 0..5, `index` the button in its group.
    void selectToolbarButton(int16_t group, int16_t index);
    forms::CommandButton& toolbarButton(int16_t group, int16_t index);
    // The hover rule: the tooltip box labelled and placed under the button.
    void hoverToolbarButton(int16_t group, int16_t index, forms::CommandButton& button, int textId, float offset);

    Program& prog() { return program(*this); }
    ModuleData& data() { return program(*this).data(); }
    const NumberLocale& locale() { return program(*this).locale(); }
    // Language text `id` of the current language ("" for an id outside the table).
    QString langText(int id);
    // A box's number as a whole 16-bit number, for the size and °F lookups and the picture.
    // Values beyond the 16-bit range are held at the nearer bound so that a lookup never stops.
    static int16_t wholeNumber(double value);
    // The result rows 3 to 8 and the summary line, shown in mode "T" only.
    std::vector<forms::VisualControl*> savingRows();

    // The phases of the two calculations (morvo_calc.cpp): lay out the mode's panel, fill the
    // first run's defaults, read the panel and compute, write the results in their order.
    void layOutHeatLossPanel(bool sheet);
    void fillHeatLossDefaults();
    HeatLossResults computeHeatLossFromPanel();
    void writeHeatLossResults(const HeatLossResults& r);
    void layOutCondensationPanel(bool sheet);
    void fillCondensationDefaults();
    CondensationResults computeCondensationFromPanel();
    void writeCondensationResults(const CondensationResults& r);
    // Steps both calculations take.
    void hideDiameterRow();
    void fillTemperatureDefault(forms::TextBox& box, int16_t row, const QString& text);
    void fillDiameterDefault(forms::TextBox& box);
    void showConvertedValues(forms::ControlArray<forms::TextBox>& boxes, bool thickness, bool sheet);
};

}  // namespace kalvano
