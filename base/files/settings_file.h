#pragma once
// The settings file dravix.ini in the program folder: sections in square brackets and
// key=value lines, read and written one value at a time. The file's name, section and key names
// match without regard to case; lines written on Windows (CRLF, blanks around "=") read the
// same. A line ends at CR LF, LF or a lone CR; a UTF-8 byte-order mark before the first line is
// passed over and kept. Where a key stands twice in a section, the first is read and rewritten.
// Writing a value changes only its own line (or adds the key, the section, or the file) and
// leaves every other line byte for byte as it was. Plain C++ on POSIX files, no Qt.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kalvano {

// The one settings file of the program, in the program folder.
inline constexpr std::string_view kSettingsFile = "dravix.ini";

// A message box that Ini_Write asks its caller to show; the caller returns once OK is pressed.
struct SettingsMessage {
    enum class Icon { Exclamation };
    enum class Buttons { OkOnly };

    std::string text;
    std::string title;
    Icon icon = Icon::Exclamation;
    Buttons buttons = Buttons::OkOnly;
};
using SettingsMessageBox = std::function<void(const SettingsMessage&)>;

// How long the settings operations of one program wait for a lock that another program holds
// on the file. One wait lasts at most `limit`. Once a wait has run out the file counts as held,
// and the next operations only try the lock, without waiting, until one of them gets it: a file
// that another program keeps locked delays the program by one wait, not by one per operation.
struct SettingsLockWait {
    std::chrono::milliseconds limit{1000};
    bool held = false;  // the last wait ran out
};

// How a write of the settings file went: the file holds the value, or why it does not.
enum class IniWriteResult {
    Written,         // the file holds the value (it may have held it before)
    Invalid,         // an empty file name, section or key: nothing was asked of the file
    ReadOnly,        // the file is read-only, or this user may not write it
    FolderReadOnly,  // there is no file, and its folder takes no new one
    Held,            // another program holds the file locked beyond the wait
    NotSafeInPlace,  // the file is written where it stands, and the change does not fit one block
    TooLarge,        // the file is, or would become, larger than any settings file the program reads
    Failed,          // anything else: no such folder, a file that is no file, a full disk
};

// Stores value as the value of key in section of the file in programFolder, adding the key,
// the section and the file as needed, and tells how it went; a caller may ignore that. An empty
// file name does nothing; an empty section or key shows the warning "Error - validation, write
// INI-file" through messageBox and writes nothing.
// The file is locked for the whole read-change-write, so a second program writing it at the
// same time never loses this value or any other; a lock that another program holds beyond the
// wait makes the write fail. It is written whole to a new, uniquely named file beside it (its
// name, ".tmp-" and six letters or digits), with its mode and owner, flushed and renamed over
// it, so an interrupted write never loses the other settings; such files of ours that an
// interrupted write left behind are removed once older than a minute. A link is written at its
// target: a symbolic link stays a link, and a file with other hard links (or whose owner a new
// file cannot take, or whose folder takes no new file) is written in place. A write in place
// never shortens the file (a shorter value is followed by blanks, which a read trims) and changes
// only the bytes that differ, with one write inside one aligned block of 4096 bytes, so that a
// kill at any moment leaves either the old or the new settings; a change that does not fit in
// one such block is not made. A read-only file is not written, nor is one larger than any
// settings file (it cannot be read), nor one that the change would make larger than that (the
// program could no longer read it). A write that fails leaves the file as it was: reads then give
// the old value or the default.
IniWriteResult Ini_Write(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value, const SettingsMessageBox& messageBox,
                         SettingsLockWait& wait);
// The same with a wait of its own.
IniWriteResult Ini_Write(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value, const SettingsMessageBox& messageBox);

// The value of key in section, at most 254 characters; defaultValue when the file, the section
// or the key is absent. Without a file, or with an empty section, key or default, the file is
// not read and defaultValue comes back as passed (an empty default gives the empty text). A key
// present with an empty value gives the empty text. A file larger than any settings file cannot
// be read and gives defaultValue. The file is read under a shared lock; when another program
// holds it beyond the wait, the file is read without it.
std::string Ini_Read(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view defaultValue, SettingsLockWait& wait);
// The same with a wait of its own.
std::string Ini_Read(const std::filesystem::path& programFolder, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view defaultValue);

// The operating period of the savings calculation, as stored in section "Setting".
struct OperatingPeriod {
    int16_t intHrDay = 0;  // hours per day
    int16_t intDays = 0;   // days
};

// The operating period that the program takes: whole hours per day from 0 to 24 and whole days
// from 0 to 32767. A number outside gives nothing; one inside, its nearest whole number.
std::optional<int16_t> HoursPerDay(double number);
std::optional<int16_t> OperatingDays(double number);

// Hr_Day (default "24") and Days (default "30") read as numbers and rounded to whole numbers:
// a text that is not a number gives 0. A stored number outside the period the program takes
// (see HoursPerDay and OperatingDays), negative hours or days among them, gives the default
// (24 or 30) instead.
OperatingPeriod Read_Settings(const std::filesystem::path& programFolder, SettingsLockWait& wait);
OperatingPeriod Read_Settings(const std::filesystem::path& programFolder);

}  // namespace kalvano
