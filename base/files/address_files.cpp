#include "base/files/address_files.h"

#include "base/files/language_files.h"
#include "base/numbers/code_page.h"
#include "base/numbers/number_text.h"

#include <algorithm>
#include <optional>

namespace kalvano {

namespace {

constexpr int kLastAddressFile = kAddressFiles - 1;  // 20
constexpr int kAddressCodePage = 1252;
// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field number: a whole number that fits 16 bits, else nothing.
std::optional<int16_t> FieldNumber(const std::string& text)
{
    const std::optional<double> number = LocaleNumberFromText(text, NumberLocale{});
    return number ? RoundToInt16(*number) : std::nullopt;
}

}  // namespace

int16_t AddressFileNumber(std::string_view name)
{
    const std::string_view digits = name.size() > 7 ? name.substr(7, 3) : std::string_view{};
    return RoundToInt16(NumberFromText(digits)).value_or(0);
}

void ReadAddressFile(AddressTable& arrAddress, int n, std::string_view bytes)
{
    if (n < 1 || n > kLastAddressFile)
        return;
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    ListInput in(bytes);
    while (!in.AtEnd()) {
        const std::optional<int16_t> k = FieldNumber(in.Next());
        if (!k) {
            // Not a record: most likely the rest of a text whose comma was not quoted. Going
            // on at the next line keeps the records after it in step.
            in.SkipLine();
            continue;
        }
        const std::string text = in.Next();
        // A field outside the table stores nothing.
        if (*k < 0 || *k >= kAddressFields)
            continue;
        arrAddress[static_cast<size_t>(n)][static_cast<size_t>(*k)] =
            DecodeCodePage(text, kAddressCodePage);
    }
}

void Load_Address_Files(AddressTable& arrAddress, const std::filesystem::path& folder,
                        const std::vector<std::string>& names)
{
    arrAddress = AddressTable{};
    // The listing's order is the file system's; the files are read by their numbers, so that
    // Address10.txt comes after Address9.txt. Files of one number keep the listing's order.
    std::vector<std::string> byNumber = names;
    std::stable_sort(byNumber.begin(), byNumber.end(), [](const std::string& a, const std::string& b) {
        return AddressFileNumber(a) < AddressFileNumber(b);
    });
    for (const std::string& name : byNumber) {
        const int n = AddressFileNumber(name);
        if (n <= 0 || n > kLastAddressFile)
            continue;  // outside the table: nothing of it could be stored
        const std::optional<std::string> bytes = ReadFileBytes(folder / name);
        if (!bytes)
            return;
        ReadAddressFile(arrAddress, n, *bytes);
        if (n == kLastAddressFile)
            return;
    }
}

std::vector<std::string> Fill_Address_List(const AddressTable& arrAddress)
{
    std::vector<std::string> list;
    for (int n = 1; n <= kLastAddressFile; ++n) {
        const auto& f = arrAddress[static_cast<size_t>(n)];
        if (f[0].empty())
            break;
        const auto shown = [](const std::string& field) { return !field.empty() && field != "-"; };

        const std::string& line1 = f[1];
        std::string line2;
        if (shown(f[15])) {
            line2 = f[15];
            if (n == 6)
                line2 += ", " + f[2];
        }
        const std::string line3 = shown(f[12]) ? f[12] : std::string();
        std::string line4;
        if (shown(f[18]))
            line4 = f[18] + ", " + f[19] + ", " + f[20] + ", " + f[2];
        // Only "-" is tested here: an empty field still adds its separator.
        std::string line5 = f[13];
        if (f[14] != "-")
            line5 += " " + f[14];
        if (f[16] != "-")
            line5 += ", " + f[16];
        if (f[17] != "-")
            line5 += ", " + f[17] + ", " + f[2];

        list.push_back(line1);
        for (const std::string& line : {line2, line3, line4, line5})
            if (!line.empty())
                list.push_back(line);
        list.push_back(f[6]);
        list.push_back(f[7]);
        list.push_back(f[8]);
        list.push_back(std::string());
    }
    list.push_back("Website: " + arrAddress[1][9]);
    return list;
}

}  // namespace kalvano
