/*
 * Checks computeCondensation on fixed cases: result texts for steel and copper pipes and flat
 * sheets, the inch name, where α comes from, the decimal comma and the refused thicknesses. Every
 * case shares one dew point table loaded by Load_DewPointTable, whose settings writes are dropped.
 * inputs() builds a CondensationInputs from texts as a user would type them, so each case states
 * only its type, diameter, temperatures, humidity, α box text and locale.
 */
#include "base/calc/condensation.h"

#include "base/calc/size_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvano {
namespace {

const DewPointTable& dewTable() {
    // The table is loaded once for the whole test binary and shared read-only by every case.
    static const DewPointTable table = [] {
        DewPointTable t;
        Load_DewPointTable(t, [](auto, auto, auto, auto) {});
        return t;
    }();
    return table;
}

// The start-up settings: λ 0.032, an empty α box, "." as the decimal separator.
CondensationInputs inputs(int16_t type, const char* diameter, const char* medium, const char* ambient,
                          const char* humidity, std::string alpha = "", NumberLocale locale = {'.', ','}) {
    CondensationInputs in;
    in.intCalcType = type;
    // The third text is always empty here; the diameter is the fourth and the humidity the last.
    in.txtC = {medium, ambient, "", diameter, humidity};
    in.alphaText = std::move(alpha);
    in.locale = locale;
    return in;
}

TEST(Condensation, StartUpWorkedExample) {
    // At 24 °C and 60 % the table gives a dew point of 15.8, which is the surface text expected
    // here. The shown 1.7 mm takes 18 steps, and the picture gets the whole number 2.
    const CondensationResults r = computeCondensation(inputs(SteelPipe, "10", "10", "24", "60"), dewTable());
    EXPECT_EQ(r.steps, 18);
    EXPECT_EQ(r.thicknessText, "1.7");
    EXPECT_EQ(r.inchText, "");
    EXPECT_FALSE(r.inchShown);
    EXPECT_EQ(r.lambdaText, "0.035");
    EXPECT_EQ(r.alphaText, "12.5");
    EXPECT_EQ(r.sngAlpha, 12.5f);
    EXPECT_EQ(r.surfaceText, "15.8");
    EXPECT_EQ(r.pictureThickness, 2);
}

TEST(Condensation, ResultTexts) {
    const struct {
        const char* name;
        CondensationInputs in;
        const char* lambda;
        const char* thickness;
        const char* surface;
    } cases[] = {
        {"steel 48, 10 in 24 at 60 %", inputs(SteelPipe, "48", "10", "24", "60"), "0.035", "1.9", "15.8"},
        {"steel 48, -10 in 24 at 80 %", inputs(SteelPipe, "48", "-10", "24", "80"), "0.033", "16.9", "20.3"},
        {"copper 22, 5 in 20 at 60 %", inputs(CopperPipe, "22", "5", "20", "60"), "0.034", "2.7", "12.1"},
        {"medium above the dew point", inputs(SteelPipe, "48", "20", "24", "60"), "0.035", "0.0", "20.0"},
        {"25 °C is no table row", inputs(SteelPipe, "48", "10", "25", "60"), "0.035", "0.0", "10.0"},
        {"diameter 0 is a 10 m pipe", inputs(SteelPipe, "0", "10", "24", "60"), "0.035", "2.0", "15.9"},
        {"sheet, 10 in 24 at 60 %", inputs(FlatSheet, "", "10", "24", "60"), "0.035", "2.0", "15.8"},
        {"sheet, -10 in 24 at 80 %", inputs(FlatSheet, "", "-10", "24", "80"), "0.033", "21.7", "20.3"},
        {"sheet, medium above the dew point", inputs(FlatSheet, "", "20", "24", "60"), "0.035", "0.0", "20.0"},
    };
    for (const auto& c : cases) {
        const CondensationResults r = computeCondensation(c.in, dewTable());
        EXPECT_EQ(r.lambdaText, c.lambda) << c.name;
        EXPECT_EQ(r.thicknessText, c.thickness) << c.name;
        EXPECT_EQ(r.surfaceText, c.surface) << c.name;
    }
}

TEST(Condensation, InchNameOfTheThickness) {
    // 13 mm on a steel pipe is named 1/2; 0 mm is named "0", which is hidden like no name.
    const CondensationResults thirteen = computeCondensation(inputs(SteelPipe, "48", "-2", "24", "80"), dewTable());
    EXPECT_EQ(thirteen.pictureThickness, 13) << thirteen.thicknessText;
    EXPECT_EQ(thirteen.inchText, "1/2");
    EXPECT_TRUE(thirteen.inchShown);

    const CondensationResults zero = computeCondensation(inputs(SteelPipe, "48", "20", "24", "60"), dewTable());
    EXPECT_EQ(zero.inchText, "0");
    EXPECT_FALSE(zero.inchShown);
    EXPECT_EQ(zero.pictureThickness, 0);
    // A thickness of 0 is settled in a single step.
    EXPECT_EQ(zero.steps, 1);
}

// The box's text is used only when it reads as a positive number under the locale. For "letters",
// "0" and "-3", the type's default is used instead: 12.5 for steel pipes and sheets, 10 for copper
// and plastic pipes. Both are shown with one decimal.
TEST(Condensation, AlphaFromTheBoxOrTheTypeDefault) {
    const struct {
        int16_t type;
        const char* alpha;
        NumberLocale locale;
        float used;
        const char* shown;
    } cases[] = {
        {SteelPipe, "15", {'.', ','}, 15.0f, "15.0"},
        {SteelPipe, "", {'.', ','}, 12.5f, "12.5"},
        {SteelPipe, "letters", {'.', ','}, 12.5f, "12.5"},
        {SteelPipe, "0", {'.', ','}, 12.5f, "12.5"},
        {SteelPipe, "-3", {'.', ','}, 12.5f, "12.5"},
        {CopperPipe, "", {'.', ','}, 10.0f, "10.0"},
        {PlasticPipe, "", {'.', ','}, 10.0f, "10.0"},
        {FlatSheet, "", {'.', ','}, 12.5f, "12.5"},
        {SteelPipe, "10,5", {',', '.'}, 10.5f, "10,5"},  // read and shown by the locale's rules
    };
    for (const auto& c : cases) {
        const CondensationResults r =
            computeCondensation(inputs(c.type, "48", "10", "24", "60", c.alpha, c.locale), dewTable());
        EXPECT_EQ(r.sngAlpha, c.used) << c.type << " '" << c.alpha << "'";
        EXPECT_EQ(r.alphaText, c.shown) << c.type << " '" << c.alpha << "'";
    }
}

// This is the start-up case of the first test; only the separators differ, so the same digits must
// appear with a comma.
TEST(Condensation, DecimalCommaLocale) {
    const CondensationResults r =
        computeCondensation(inputs(SteelPipe, "10", "10", "24", "60", "", {',', '.'}), dewTable());
    EXPECT_EQ(r.thicknessText, "1,7");
    EXPECT_EQ(r.lambdaText, "0,035");
    EXPECT_EQ(r.surfaceText, "15,8");
}

// What cannot be given a thickness returns at once with none: no thickness or surface text, no
// inch name and no picture change, while λ and α are still shown.
TEST(Condensation, RefusedThicknesses) {
    const struct {
        const char* name;
        CondensationInputs in;
        // The largest step count allowed: 0 means the case is refused before any step, while the
        // pipe case may step up to 100001 times before giving up.
        int maxSteps;
    } cases[] = {
        {"negative diameter", inputs(SteelPipe, "-48", "10", "24", "60"), 0},
        {"pipe beyond 10 m of insulation", inputs(SteelPipe, "48", "-10", "24", "80", "0.00001"), 100001},
        {"sheet above 32767 mm", inputs(FlatSheet, "", "-10", "24", "80", "0.001"), 0},
    };
    for (const auto& c : cases) {
        const CondensationResults r = computeCondensation(c.in, dewTable());
        EXPECT_EQ(r.thicknessText, "") << c.name;
        EXPECT_EQ(r.surfaceText, "") << c.name;
        EXPECT_FALSE(r.inchShown) << c.name;
        EXPECT_EQ(r.pictureThickness, std::nullopt) << c.name;
        EXPECT_LE(r.steps, c.maxSteps) << c.name;
        EXPECT_FALSE(r.lambdaText.empty()) << c.name;
        EXPECT_FALSE(r.alphaText.empty()) << c.name;
    }

    // Just inside the limits a thickness is still given.
    const CondensationResults sheet = computeCondensation(inputs(FlatSheet, "", "-10", "24", "80", "0.01"), dewTable());
    EXPECT_FALSE(sheet.thicknessText.empty());
    ASSERT_TRUE(sheet.pictureThickness.has_value());
    EXPECT_GT(*sheet.pictureThickness, 20000);
    const CondensationResults pipe = computeCondensation(inputs(SteelPipe, "48", "-10", "24", "80", "0.01"), dewTable());
    ASSERT_TRUE(pipe.pictureThickness.has_value());
    EXPECT_GT(*pipe.pictureThickness, 1000);
}

}  // namespace
}  // namespace kalvano
