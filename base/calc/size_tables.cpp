/*
 * Holds the size series of steel, copper and plastic pipes as constant arrays and hands them out
 * per calculation type through spans indexed 0 to 2, with parallel name lists where a size has an
 * inch name. Inch and InchIso both go through one walk over a chosen pair of lists, which relies
 * on their ascending order to stop early. Fahr converts a whole Celsius number to Fahrenheit text.
 * The spans point into the arrays of this file, so they stay valid for the whole program.
 */
#include "base/calc/size_tables.h"

namespace kalvano {

namespace {

// Steel outside diameters in mm; index i pairs with index i of kSteelInch, where an empty name
// marks a size without one, such as 70 and 108.
constexpr int16_t kSteelMm[] = {10,  15,  18,  21,  27,  34,  42,  48,  60,  70,  76,  89,
                                102, 108, 114, 127, 140, 169, 194, 219, 245, 273, 324, 356,
                                406, 456, 508, 558, 610, 660, 712, 762, 813, 864, 915};
constexpr std::string_view kSteelInch[] = {
    "1/8", "1/4", "3/8", "1/2", "3/4", "1",  "1 1/4", "1 1/2", "2",  "",   "2 1/2", "3",
    "3 1/2", "", "4", "4 1/2", "5", "6", "7", "8", "9", "10", "12", "14",
    "16", "18", "20", "22", "24", "26", "28", "30", "32", "34", "36"};
// The thickness lists start at 0 named "0", so a zero thickness finds a name, which the
// condensation result then hides.
constexpr int16_t kSteelIsoMm[] = {0, 9, 13, 20, 25, 30};
constexpr std::string_view kSteelIsoInch[] = {"0", "3/8", "1/2", "3/4", "1", "1 1/4"};

constexpr int16_t kCopperMm[] = {6, 10, 12, 15, 18, 22, 25, 28, 35, 42, 54, 57, 67, 76, 80, 89, 108, 114};
constexpr std::string_view kCopperInch[] = {"1/4",   "3/8",   "1/2", "5/8",   "3/4",   "7/8",
                                            "1",     "1 1/8", "1 3/8", "1 5/8", "2 1/8", "",
                                            "2 5/8", "3",     "3 1/8", "3 1/2", "",    "4 1/2"};
constexpr int16_t kCopperIsoMm[] = {0, 6, 9, 13, 20, 25, 30};
constexpr std::string_view kCopperIsoInch[] = {"0", "1/4", "3/8", "1/2", "3/4", "1", "1 1/4"};

// Plastic pipes have diameters but no inch names and no named thicknesses.
constexpr int16_t kPlasticMm[] = {12, 16, 20, 25, 32, 40, 50, 63, 75, 80, 90, 108};

// The name lists must match their size lists in length, since walk indexes the names by the
// position it found in the sizes; a mismatch fails the build.
static_assert(std::size(kSteelMm) == 35 && std::size(kSteelInch) == 35);
static_assert(std::size(kCopperMm) == 18 && std::size(kCopperInch) == 18);
static_assert(std::size(kSteelIsoMm) == std::size(kSteelIsoInch));
static_assert(std::size(kCopperIsoMm) == std::size(kCopperIsoInch));

// The walk both lookups share: the first size equal to mm gives its name; a larger size
// first, or the end of the list, gives "". Only steel and copper have names.
std::string walk(int16_t mm, int16_t type, const std::array<std::span<const int16_t>, 3>& sizes,
                 const std::array<std::span<const std::string_view>, 3>& names) {
    // The type also picks the set, so a plastic pipe, a sheet or any other number returns ""
    // before any list is indexed.
    if (type != SteelPipe && type != CopperPipe) return "";
    const auto& list = sizes[static_cast<size_t>(type)];
    for (size_t i = 0; i < list.size(); ++i) {
        // Because each list is ascending, a larger size means mm cannot come later: copper 16
        // passes 15, meets 18 and gives "".
        if (list[i] > mm) return "";
        if (list[i] == mm) return std::string(names[static_cast<size_t>(type)][i]);
    }
    return "";
}

}  // namespace

// constinit fixes the spans at compile time, so static initialisers in other files can read them
// whatever their order.
constinit const std::array<std::span<const int16_t>, 3> arrPipeMm = {
    std::span<const int16_t>(kSteelMm), std::span<const int16_t>(kCopperMm),
    std::span<const int16_t>(kPlasticMm)};
// Plastic gets an empty span of names; walk returns before it would be indexed.
constinit const std::array<std::span<const std::string_view>, 3> arrPipeInch = {
    std::span<const std::string_view>(kSteelInch), std::span<const std::string_view>(kCopperInch),
    std::span<const std::string_view>()};
constinit const std::array<std::span<const int16_t>, 3> arrIsoMm = {
    std::span<const int16_t>(kSteelIsoMm), std::span<const int16_t>(kCopperIsoMm),
    std::span<const int16_t>()};
constinit const std::array<std::span<const std::string_view>, 3> arrIsoInch = {
    std::span<const std::string_view>(kSteelIsoInch),
    std::span<const std::string_view>(kCopperIsoInch), std::span<const std::string_view>()};

constinit const std::array<int16_t, 7> arrThickSteps = {6, 9, 13, 15, 20, 25, 30};

std::string Fahr(int16_t C, const NumberLocale& locale) {
    // The sum is a double, so a whole °C can give a fraction: -20 gives -4 and 21 gives 69.8.
    return PlainNumberText(static_cast<double>(C) * (9.0 / 5.0) + 32.0, locale);
}

std::string Inch(int16_t mm, int16_t type) { return walk(mm, type, arrPipeMm, arrPipeInch); }

// Steel 13 mm gives "1/2"; 15 mm gives "" because 20 follows 13 in the list.
std::string InchIso(int16_t mm, int16_t type) { return walk(mm, type, arrIsoMm, arrIsoInch); }

}  // namespace kalvano
