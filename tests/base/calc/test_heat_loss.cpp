#include "base/calc/heat_loss.h"
#include "base/calc/size_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace kalvano;

namespace {

using Texts = std::array<std::string, 10>;

// The settings the window starts with: λ 0.032, 24 h a day, 30 days, 1 m, the α box holding
// the type's default as the calculation-type panel leaves it.
HeatLossInputs inputs(int16_t type, std::array<std::string, 4> txtT, std::string alpha,
                      NumberLocale locale = {'.', ','}) {
    HeatLossInputs in;
    in.intCalcType = type;
    in.txtT = std::move(txtT);
    in.alphaText = std::move(alpha);
    in.locale = locale;
    return in;
}

const std::array<int, 4> kPipeCaptions = {29, 48, 49, 51};
const std::array<int, 4> kSheetCaptions = {52, 53, 54, 55};

struct WorkedCase {
    const char* name;
    HeatLossInputs in;
    Texts expected;
    bool saving;
};

TEST(HeatLoss, ResultTextsAreExactlyWhatTheLabelsShow) {
    const WorkedCase cases[] = {
        {"steel pipe 48 mm, 30 mm", inputs(SteelPipe, {"80", "15", "30", "48"}, "12.5"),
         {"0.039", "12.5", "19.3", "122.5", "18.4", "85%", "104.13", "7.74", "6.15", "74.97"}, true},
        {"flat sheet, 30 mm", inputs(FlatSheet, {"80", "15", "30", ""}, "12.5"),
         {"0.039", "12.5", "21.1", "812.5", "76.8", "91%", "735.74", "54.67", "43.48", "529.73"}, true},
        // The insulated flow exceeds the bare one: nothing is saved.
        {"no saving", inputs(CopperPipe, {"80", "15", "1", "6"}, "10"),
         {"0.039", "10.0", "65.2", "12.3", "12.6", "0%", "0", "0", "0", "0"}, false},
        // The same pipe cooled: the saving branch runs on the magnitudes.
        {"reversed temperatures", inputs(CopperPipe, {"15", "80", "1", "6"}, "10"),
         {"0.039", "10.0", "29.8", "-12.3", "-12.6", "3%", "0.37", "0.03", "0.02", "0.27"}, true},
        // A diameter of "0" is a ten-metre pipe; the patterns widen to every integer digit.
        {"diameter 0", inputs(SteelPipe, {"80", "15", "30", "0"}, "12.5"),
         {"0.039", "12.5", "21.1", "25524.7", "2419.4", "91%", "23105.31", "1717.00", "1365.46",
          "16635.83"}, true},
        {"thickness 0", inputs(SteelPipe, {"80", "15", "0", "48"}, "12.5"),
         {"0.039", "12.5", "80.0", "122.5", "122.5", "0%", "0.00", "0.00", "0.00", "0.00"}, true},
        {"Ti equal to Ta", inputs(SteelPipe, {"15", "15", "30", "48"}, "12.5"),
         {"0.034", "12.5", "15.0", "0.0", "0.0", "0%", "0.00", "0.00", "0.00", "0.00"}, true},
        {"sheet Ti equal to Ta", inputs(FlatSheet, {"20", "20", "30", ""}, "12.5"),
         {"0.035", "12.5", "20.0", "0.0", "0.0", "0%", "0.00", "0.00", "0.00", "0.00"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeatLossResults r = computeHeatLoss(c.in);
        EXPECT_EQ(r.Label4, c.expected);
        EXPECT_EQ(r.alphaBoxText, r.Label4[1]);
        EXPECT_EQ(r.savingBranch, c.saving);
        EXPECT_EQ(r.captionIds, c.in.intCalcType == FlatSheet ? kSheetCaptions : kPipeCaptions);
    }
}

TEST(HeatLoss, SheetIgnoresTheDiameterBox) {
    HeatLossResults blank = computeHeatLoss(inputs(FlatSheet, {"80", "15", "30", ""}, "12.5"));
    HeatLossResults filled = computeHeatLoss(inputs(FlatSheet, {"80", "15", "30", "48"}, "12.5"));
    EXPECT_EQ(blank.Label4, filled.Label4);
}

TEST(HeatLoss, PeriodScalesTheSavingsOnly) {
    HeatLossInputs in = inputs(SteelPipe, {"80", "15", "30", "48"}, "12.5");
    in.intHrDay = 8;
    in.intDays = 200;
    in.intMeters = 25;
    HeatLossResults r = computeHeatLoss(in);
    // E = 374.8646 kJ/h over 8 × 200 × 25 = 40000 h·m.
    EXPECT_EQ(r.Label4[5], "85%");
    EXPECT_EQ(r.Label4[6], "104.13");
    EXPECT_EQ(r.Label4[7], "429.89");
    EXPECT_EQ(r.Label4[8], "341.87");
    EXPECT_EQ(r.Label4[9], "4165.16");
}

TEST(HeatLoss, AlphaComesFromTheBoxWhenPositiveElseTheTypeDefault) {
    struct Case {
        int16_t type;
        const char* box;
        float alpha;
        const char* text;
    };
    const Case cases[] = {
        {SteelPipe, "15", 15.0f, "15.0"},
        {SteelPipe, "10.5", 10.5f, "10.5"},
        {SteelPipe, "", 12.5f, "12.5"},
        {SteelPipe, "abc", 12.5f, "12.5"},
        {SteelPipe, "0", 12.5f, "12.5"},
        {SteelPipe, "-3", 12.5f, "12.5"},
        {SteelPipe, "5abc", 12.5f, "12.5"},
        {CopperPipe, "", 10.0f, "10.0"},
        {PlasticPipe, "abc", 10.0f, "10.0"},
        {FlatSheet, "0", 12.5f, "12.5"},
        {CopperPipe, "12.5", 12.5f, "12.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + " box \"" + c.box + "\"");
        HeatLossResults r = computeHeatLoss(inputs(c.type, {"80", "15", "30", "48"}, c.box));
        EXPECT_EQ(r.sngAlpha, c.alpha);
        EXPECT_EQ(r.Label4[1], c.text);
        EXPECT_EQ(r.alphaBoxText, c.text);
    }
    // α 15 changes the figures, not only the α row.
    HeatLossResults r15 = computeHeatLoss(inputs(SteelPipe, {"80", "15", "30", "48"}, "15"));
    EXPECT_EQ(r15.Label4[2], "18.7");
    EXPECT_EQ(r15.Label4[3], "147.0");
}

TEST(HeatLoss, CommaLocaleWritesCommasAndReadsTheAlphaBoxByItsRules) {
    const NumberLocale comma{',', '.'};
    HeatLossResults r = computeHeatLoss(inputs(SteelPipe, {"80", "15", "30", "48"}, "12,5", comma));
    EXPECT_EQ(r.Label4, (Texts{"0,039", "12,5", "19,3", "122,5", "18,4", "85%", "104,13", "7,74",
                               "6,15", "74,97"}));
    EXPECT_EQ(r.alphaBoxText, "12,5");
    EXPECT_EQ(r.sngAlpha, 12.5f);

    // A typed temperature with a comma reads up to the comma: 80,5 is 80 in every locale.
    HeatLossResults typed = computeHeatLoss(inputs(SteelPipe, {"80,5", "15", "30", "48"}, "12,5", comma));
    EXPECT_EQ(typed.Label4, r.Label4);

    // The box holds what the last run wrote, the locale's form: "10,5" is α 10.5 here.
    HeatLossResults user = computeHeatLoss(inputs(SteelPipe, {"80", "15", "30", "48"}, "10,5", comma));
    EXPECT_EQ(user.sngAlpha, 10.5f);
    EXPECT_EQ(user.Label4[1], "10,5");
}

TEST(HeatLoss, OutOfRangeFiguresAreHeldNotFatal) {
    // A temperature text beyond 16 bits is held at the bound.
    HeatLossResults huge = computeHeatLoss(inputs(SteelPipe, {"40000", "15", "30", "48"}, "12.5"));
    HeatLossResults bound = computeHeatLoss(inputs(SteelPipe, {"32767", "15", "30", "48"}, "12.5"));
    EXPECT_EQ(huge.Label4, bound.Label4);

    // ΔT of 32767 − (−32768) does not fit 16 bits either.
    HeatLossResults wide = computeHeatLoss(inputs(FlatSheet, {"32767", "-32768", "0", ""}, "1"));
    EXPECT_EQ(wide.Label4[3], "32767.0");

    // A cooled pipe whose insulated flow is thousands of times the bare one: the percentage
    // would not fit 16 bits and is held at 32767.
    HeatLossResults p = computeHeatLoss(inputs(CopperPipe, {"15", "80", "100", "0.1"}, "0.000001"));
    EXPECT_TRUE(p.savingBranch);
    EXPECT_EQ(p.Label4[5], "32767%");
}

}  // namespace
