#pragma once
// The compiled form of string_table.txt, made by the build. Only string_table.cpp reads it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalvano::detail {

struct StringTableEntry {
    int16_t id;
    std::string_view text;
};

// Sorted by id, strictly ascending (the build refuses anything else).
extern const StringTableEntry kStringTable[];
extern const std::size_t kStringTableSize;

}  // namespace kalvano::detail
