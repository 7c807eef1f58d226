#pragma once
// Address files: up to twenty "Address*.txt" files of the program folder, read into the
// address table, and the composition of the address list from that table. Plain C++, no Qt:
// the runtime's directory listing is passed in.
//
// Format: list input (see ListInput) of two fields per record, a field number 0..25 and a text;
// a record normally stands on a line of its own ("12,Main Street 4"). A quoted text keeps its
// commas and blanks, an unquoted one is trimmed. Bytes are read as code page 1252 (western).
// The file number is in the three characters after "Address" in the name (Address1.txt is 1,
// Address12.txt 12, Address020.txt 20).

#include "base/tables/module_data.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kalvano {

// The number of an address file from its name: NumberFromText of characters 8 to 10, rounded
// to 16 bits ("Address1.txt" 1, "Address.txt" 0).
int16_t AddressFileNumber(std::string_view name);

// Clears arrAddress, then reads the files of `names` (the listing of "Address*.txt", in any
// order) from `folder`, in the order of their numbers (files of one number in the order of
// `names`):
//   - a file numbered 0 or less, or above 20, is passed over and the scan goes on;
//   - a file that cannot be opened ends the scan; what was read stays;
//   - a UTF-8 byte-order mark at the start of a file is passed over;
//   - each record (k, s) stores s as arrAddress[n][k], later records replacing earlier ones;
//     a record whose field number lies outside 0..25 stores nothing; a field number that is
//     not a whole number stores nothing and the reading goes on at the next line;
//   - after the file numbered 20 the scan ends.
void Load_Address_Files(AddressTable& arrAddress, const std::filesystem::path& folder,
                        const std::vector<std::string>& names);

// The records of one address file's bytes into block n (1..20) of arrAddress.
void ReadAddressFile(AddressTable& arrAddress, int n, std::string_view bytes);

// The entries of the address list, in order: per block n = 1, 2, ... up to 20, stopping at the
// first whose field 0 is empty, its line 1 (always), lines 2 to 5 when not empty, fields 6, 7
// and 8 as they are and an empty gap; then "Website: " followed by field 9 of file 1.
std::vector<std::string> Fill_Address_List(const AddressTable& arrAddress);

}  // namespace kalvano
