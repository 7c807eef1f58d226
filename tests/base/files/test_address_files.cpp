#include "base/files/address_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace kalvano {
namespace {

namespace fs = std::filesystem;

const fs::path kAddressData = fs::path(KALVANO_TEST_DATA) / "address";

// Every text of the table outside the given blocks is empty.
bool OnlyBlocksFilled(const AddressTable& table, std::vector<int> blocks)
{
    for (int n = 0; n < kAddressFiles; ++n) {
        bool wanted = std::find(blocks.begin(), blocks.end(), n) != blocks.end();
        bool filled = !table[n][0].empty() || !table[n][1].empty();
        if (filled != wanted)
            return false;
    }
    return true;
}

TEST(AddressFiles, FileNumberFromTheName)
{
    const struct { const char* name; int number; } cases[] = {
        {"Address1.txt", 1},   {"Address12.txt", 12}, {"Address020.txt", 20},
        {"Address.txt", 0},    {"AddressA.txt", 0},   {"Address0.txt", 0},
        {"Address-5.txt", -5}, {"Address999.txt", 999}, {"Addr", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressFileNumber(c.name), c.number) << c.name;
}

TEST(AddressFiles, ReadsRecordsOfOneFile)
{
    AddressTable table{};
    table[5][0] = "stale";
    Load_Address_Files(table, kAddressData, {"Address1.txt"});
    const auto& block = table[1];
    EXPECT_EQ(table[5][0], "");                                  // the table was cleared
    EXPECT_EQ(block[1], "Kalvano Sales Office");                 // a later record replaces
    EXPECT_EQ(block[2], "Netherlands");                          // quotes removed
    EXPECT_EQ(block[15], "Postbus 12, Hall B");                  // quoted text keeps its comma
    EXPECT_EQ(block[3], "  kept blanks, and comma  ");           // and its blanks
    EXPECT_EQ(block[9], "www.example.com/kalvano");
    EXPECT_EQ(block[7], "-");
    // "x,...", "30,..." and "-2,..." stored nothing, and reading went on after them.
    EXPECT_TRUE(OnlyBlocksFilled(table, {1}));
}

TEST(AddressFiles, ScanFollowsTheListing)
{
    const struct {
        const char* name;
        std::vector<std::string> listing;
        std::vector<int> blocks;
    } cases[] = {
        {"numbers 0 or less passed over", {"Address.txt", "Address0.txt", "Address2.txt"}, {2}},
        {"number above 20 passed over", {"Address21.txt", "Address2.txt"}, {2}},
        {"read by number whatever the listing's order", {"Address020.txt", "Address6.txt", "Address1.txt"}, {1, 6, 20}},
        // File 3 does not exist: the files numbered after it are not read.
        {"unopenable file ends the scan at its number", {"Address6.txt", "Address3.txt", "Address1.txt"}, {1}},
        {"no files", {}, {}},
    };
    for (const auto& c : cases) {
        AddressTable table{};
        Load_Address_Files(table, kAddressData, c.listing);
        EXPECT_TRUE(OnlyBlocksFilled(table, c.blocks)) << c.name;
    }
}

// What one file stores: its block holds exactly `fields`, every other block stays empty.
TEST(AddressFiles, RecordsOfAFileStoreOnlyIntoItsOwnFields)
{
    const struct {
        const char* name;
        const char* bytes;
        std::map<int, std::string> fields;
    } cases[] = {
        {"byte-order mark passed over", "\xEF\xBB\xBF" "0,x\r\n1,First\r\n", {{0, "x"}, {1, "First"}}},
        {"unquoted comma: the rest of its line is passed over",
         "0,x\r\n1,Main Street, Apt 4\r\n2,Country\r\n6,mail\n", {{0, "x"}, {1, "Main Street"}, {2, "Country"}, {6, "mail"}}},
        {"text before the first comma: its line is passed over", "0,x\r\nPhone, 12\r\n13,Tel\r\n",
         {{0, "x"}, {13, "Tel"}}},
        {"field numbers 26 and up store nothing", "0,x\r\n26,Beyond\r\n27,Beyond\r\n25,Last\r\n",
         {{0, "x"}, {25, "Last"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddressTable table{};
        ReadAddressFile(table, 1, c.bytes);
        AddressTable expected{};
        for (const auto& [k, text] : c.fields)
            expected[1][k] = text;
        EXPECT_EQ(table, expected);
    }
}

TEST(AddressFiles, TwoFilesWithTheSameNumberFillOneBlock)
{
    AddressTable table{};
    Load_Address_Files(table, kAddressData, {"Address1.txt", "Address01.txt"});
    EXPECT_EQ(table[1][1], "Replaced by file 01");
    EXPECT_EQ(table[1][2], "Netherlands");
}

// An address file is a few hundred bytes; one past the reading limit is one that cannot be read,
// so it ends the scan as a missing file does, without reading it whole.
TEST(AddressFiles, AnOversizedFileEndsTheScan)
{
    const fs::path folder = fs::temp_directory_path() / ("kalvano-address-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(kAddressData / "Address1.txt", folder / "Address1.txt", fs::copy_options::overwrite_existing);
    fs::copy_file(kAddressData / "Address6.txt", folder / "Address6.txt", fs::copy_options::overwrite_existing);
    std::ofstream(folder / "Address2.txt") << "1,\"Oversized\"\n";
    fs::resize_file(folder / "Address2.txt", std::uintmax_t{64} << 30);  // sparse: nothing on disk

    AddressTable table{};
    Load_Address_Files(table, folder, {"Address1.txt", "Address2.txt", "Address6.txt"});
    EXPECT_TRUE(OnlyBlocksFilled(table, {1}));
    fs::remove_all(folder);
}

TEST(AddressFiles, ListComposesEachBlock)
{
    AddressTable table{};
    Load_Address_Files(table, kAddressData, {"Address1.txt", "Address2.txt"});
    const std::vector<std::string> expected = {
        // Block 1: field 12 "-" gives no line 3; field 16 "-" adds nothing to line 5.
        "Kalvano Sales Office",
        "Postbus 12, Hall B",
        "Industrieweg 4, 1234 AB, Utrecht, Netherlands",
        "Phone +31 30 123, Fax 456, Netherlands",
        "mail@example.com", "-", "", "",
        // Block 2: field 18 "-" gives no line 4; 14, 16 and 17 "-" leave line 5 bare.
        "Second block",
        "Phone",
        "", "", "", "",
        "Website: www.example.com/kalvano",
    };
    EXPECT_EQ(Fill_Address_List(table), expected);
}

TEST(AddressFiles, ListSpecialCases)
{
    AddressTable table{};
    EXPECT_EQ(Fill_Address_List(table), std::vector<std::string>{"Website: "});

    // Block 6 carries field 2 on line 2; an empty field still adds its separator on line 5;
    // line 4 keeps its four parts when some are empty; the gap at block 2 ends the list.
    for (int n : {1, 3, 4, 5, 6})
        table[n][0] = 'x';
    for (int n = 1; n <= 6; ++n)
        table[n][1] = "Block " + std::to_string(n);
    table[1][14] = "-";
    table[1][16] = "-";
    table[1][17] = "-";
    table[1][13] = "Tel";
    table[3][0] = "x";
    EXPECT_EQ(Fill_Address_List(table),
              (std::vector<std::string>{"Block 1", "Tel", "", "", "", "", "Website: "}));

    table[2][0] = "x";
    table[6][2] = "DE";
    table[6][15] = "Street";
    table[6][18] = "A";
    table[6][13] = "T";
    const std::vector<std::string> list = Fill_Address_List(table);
    // Block 6 is the last entry group before the web-site line.
    const std::vector<std::string> block6(list.end() - 9, list.end() - 1);
    EXPECT_EQ(block6, (std::vector<std::string>{"Block 6", "Street, DE", "A, , , DE", "T , , , DE",
                                                "", "", "", ""}));
    // Block 2 has empty fields 14, 16, 17: line 5 is made of separators only.
    EXPECT_EQ(list[6], "Block 2");
    EXPECT_EQ(list[7], " , , , ");
}

}  // namespace
}  // namespace kalvano
