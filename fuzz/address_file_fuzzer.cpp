// The address-file reader on any bytes: it ends, stores only into the file's own block 1..20
// and only into fields 0..25, decodes every field to well-formed UTF-8 without line ends, and
// reads CR LF, CR and LF line ends alike. The scan of a folder stores only into blocks 1..20
// whatever the file's name, and the address list is composed from any table.

#include "base/files/address_files.h"
#include "base/tables/module_data.h"
#include "fuzz/fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

using namespace kalvano;
using kalvano::fuzz::require;

namespace {

// A file name "Address???.txt" whose three characters after "Address" come from the input,
// kept to characters a file name may hold.
std::string addressFileName(std::string_view file) {
    std::string name = "Address";
    for (size_t k = 0; k < 3 && k < file.size(); ++k) {
        const char c = file[k];
        name += (c == '/' || c == '\0') ? '_' : c;
    }
    return name + ".txt";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const fuzz::ScratchFolder folder;
    const std::string_view file(reinterpret_cast<const char*>(bytes), size);
    static const AddressTable empty = AddressTable();

    // Numbers outside 1..20 store nothing.
    for (const int outside : {-1, 0, kAddressFiles, 32767}) {
        AddressTable table = AddressTable();
        ReadAddressFile(table, outside, file);
        require(table == empty, "a file number outside 1..20 stores nothing");
    }

    const int n = 1 + static_cast<int>(size % (kAddressFiles - 1));
    AddressTable table = AddressTable();
    ReadAddressFile(table, n, file);
    for (int other = 0; other < kAddressFiles; ++other) {
        if (other != n) require(table[other] == empty[other], "only the file's own block is filled");
    }
    for (const std::string& field : table[n]) require(fuzz::isReadableText(field), "fields are UTF-8 without line ends");

    AddressTable lf = AddressTable();
    ReadAddressFile(lf, n, fuzz::withLfLineEnds(file));
    require(lf == table, "CR LF, CR and LF line ends read alike");

    // The list is composed from whatever was read; every entry is UTF-8 again.
    AddressTable listed = AddressTable();
    for (int block = 1; block < kAddressFiles; ++block) listed[block] = table[n];
    for (const std::string& entry : Fill_Address_List(listed)) require(fuzz::isValidUtf8(entry), "list entries are UTF-8");

    // The scan takes the file's number from its name, whatever the name holds.
    const std::string name = addressFileName(file);
    {
        std::ofstream out(folder.path() / name, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    const int16_t number = AddressFileNumber(name);
    AddressTable scanned;
    scanned[0][0] = "left over";
    Load_Address_Files(scanned, folder.path(), {name});
    require(scanned[0] == empty[0], "block 0 is cleared and never filled");
    for (int block = 1; block < kAddressFiles; ++block) {
        const bool own = block == number;
        require(scanned[block] == (own ? table[n] : empty[block]),
                "the scan fills only the block its name numbers");
    }
    std::error_code error;
    std::filesystem::remove(folder.path() / name, error);
    return 0;
}
