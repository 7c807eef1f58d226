#include "base/numbers/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvano {
namespace {

TEST(CodePageForCharset, MapsEveryKnownSetAndFallsBackToWestern)
{
    const struct { int charset; int codePage; } cases[] = {
        {0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {186, 1257},
        {222, 874},  {128, 932},  {134, 936},  {136, 950},  {129, 949},
        {177, 1255}, {178, 1256}, {163, 1258}, {130, 1361},
        {1, 1252},   {2, 1252},   {255, 1252}, {-1, 1252},  {100000, 1252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePageForCharset(c.charset), c.codePage) << "charset " << c.charset;
}

TEST(DecodeCodePage, DecodesSingleAndMultiByteCodePages)
{
    const struct { const char* bytes; int codePage; const char* utf8; } cases[] = {
        {"80 \xB0" "C", 1252, "80 \u00B0C"},
        {"caf\xE9", 1252, "caf\u00E9"},
        {"W/m\xB2K m\xB3", 1252, "W/m\u00B2K m\u00B3"},
        {"Gr\xF6\xDF" "e", 1252, "Gr\u00F6\u00DFe"},
        {"\x80", 1252, "\u20AC"},
        {"\xD2\xE5\xEC\xEF\xE5\xF0\xE0\xF2\xF3\xF0\xE0", 1251, "\u0422\u0435\u043C\u043F\u0435\u0440\u0430\u0442\u0443\u0440\u0430"},
        {"\xB9\xE6", 1250, "\u0105\u0107"},
        {"\xE1", 1253, "\u03B1"},
        {"\xFE", 1254, "\u015F"},
        {"\x82\xA0", 932, "\u3042"},
        {"\xC4\xE3", 936, "\u4F60"},
        {"\xE0\xE1", 1255, "\u05D0\u05D1"},
        {"\xC7\xE1", 1256, "\u0627\u0644"},
        {"\x88\x61", 1361, "\uAC00"},
        // 1255 and 1258 write some marks as combining bytes that the decoder joins to the letter
        // before, so the last letter of a text waits for the end of the text.
        {"Vi\xD2t", 1258, "V\u1EC9t"},
        {"a", 1258, "a"},
        {"", 1251, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage), std::string(c.utf8))
            << "code page " << c.codePage << " bytes " << c.bytes;
}

TEST(DecodeCodePage, CharsetNumberThroughCodePage)
{
    EXPECT_EQ(DecodeCodePage("\xC4\xE0", CodePageForCharset(204)), "\u0414\u0430");
}

TEST(DecodeCodePage, UndefinedBytesAreReplacedAndDecodingGoesOn)
{
    // 0x81 is not defined in 1252; a lead byte without its trail byte ends a 932 text.
    EXPECT_EQ(DecodeCodePage("a\x81" "b\xE9", 1252), "a\uFFFDb\u00E9");
    EXPECT_EQ(DecodeCodePage("x\x82", 932), "x\uFFFD");
    EXPECT_EQ(DecodeCodePage("\x81\x81\x81", 1252), "\uFFFD\uFFFD\uFFFD");
    // A letter waiting for a combining mark is kept when an undefined byte follows it.
    EXPECT_EQ(DecodeCodePage("a\x81" "b", 1258), "a\uFFFDb");
}

TEST(DecodeCodePage, UnknownCodePageReadsAsWestern)
{
    EXPECT_EQ(DecodeCodePage("\xB0", 99999), "\u00B0");
}

TEST(DecodeCodePage, LongTextLargerThanOneConversionBuffer)
{
    std::string bytes(5000, '\xE9');
    bytes += "end";
    std::string expected;
    for (int i = 0; i < 5000; ++i)
        expected += "\u00E9";
    expected += "end";
    EXPECT_EQ(DecodeCodePage(bytes, 1252), expected);
}

}  // namespace
}  // namespace kalvano
