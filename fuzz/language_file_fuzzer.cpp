// The language-file reader on any bytes: it ends, stores only into the slot it was given and
// only into text ids 0..150, decodes every text to well-formed UTF-8 without line ends, reads
// the same bytes the same way every time, and reads CR LF, CR and LF line ends alike.

#include "base/files/language_files.h"
#include "base/tables/module_data.h"
#include "fuzz/fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kalvano;
using kalvano::fuzz::require;

namespace {

// The tables of one slot.
bool sameSlot(const ModuleData& a, const ModuleData& b, int slot) {
    return a.arrText[slot] == b.arrText[slot] && a.arrLangFont[slot] == b.arrLangFont[slot] &&
           a.arrLangCharset[slot] == b.arrLangCharset[slot];
}

// Nothing stored outside `slot` (none: -1): no text, font, character set or code, and the
// current slot still 0.
bool emptyBeside(const ModuleData& data, int slot) {
    for (int s = 0; s < kLanguageSlots; ++s) {
        if (s == slot) continue;
        if (!data.arrLangFont[s].empty() || !data.arrLangCharset[s].empty()) return false;
        for (const std::string& text : data.arrText[s]) {
            if (!text.empty()) return false;
        }
    }
    for (const auto& code : data.arrLangCode) {
        if (code) return false;
    }
    return data.intLang == 0;
}

void clearSlot(ModuleData& data, int slot) {
    data.arrText[slot] = LanguageTexts{};
    data.arrLangFont[slot].clear();
    data.arrLangCharset[slot].clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Fresh tables are large; these are made once and the slot read is cleared after each input.
    static ModuleData data, again, lf;
    const std::string_view file(reinterpret_cast<const char*>(bytes), size);

    // A slot outside 0..99 stores nothing at all.
    for (const int16_t outside : {int16_t{-1}, int16_t{kLanguageSlots}}) {
        ReadLanguageFile(data, file, outside);
        require(emptyBeside(data, -1), "a slot outside 0..99 stores nothing");
    }

    const auto slot = static_cast<int16_t>(size % kLanguageSlots);
    ReadLanguageFile(data, file, slot);
    require(emptyBeside(data, slot), "the reader stores into its own slot only, and sets no code");
    for (const std::string& text : data.arrText[slot]) require(fuzz::isReadableText(text), "texts are UTF-8 without line ends");
    require(fuzz::isReadableText(data.arrLangFont[slot]), "the font name is UTF-8 without line ends");
    require(fuzz::isReadableText(data.arrLangCharset[slot]), "the character set is UTF-8 without line ends");

    // The decoder keeps no state from one text or one file to the next.
    ReadLanguageFile(again, file, slot);
    require(sameSlot(again, data, slot), "the same bytes read the same way twice");

    // A file saved with other line ends reads the same.
    ReadLanguageFile(lf, fuzz::withLfLineEnds(file), slot);
    require(sameSlot(lf, data, slot), "CR LF, CR and LF line ends read alike");

    for (ModuleData* tables : {&data, &again, &lf}) clearSlot(*tables, slot);
    return 0;
}
