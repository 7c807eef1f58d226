# Turns string_table.txt (one "number<TAB>text" per line, UTF-8) into a C++ source holding the
# table as a sorted array. Run as: cmake -DINPUT=<txt> -DOUTPUT=<cpp> -P generate_string_table.cmake
# The build stops when a line is malformed, a number does not fit 16 bits, or the numbers do not
# strictly ascend (the lookup searches the array by halving).

file(READ "${INPUT}" _content)
# CMake lists split at ";" except inside square brackets, so these three characters travel under
# stand-ins until a text is written.
string(REPLACE ";" "@KALVANO_SEMICOLON@" _content "${_content}")
string(REPLACE "[" "@KALVANO_OPEN@" _content "${_content}")
string(REPLACE "]" "@KALVANO_CLOSE@" _content "${_content}")
string(REPLACE "\r" "" _content "${_content}")
string(REPLACE "\n" ";" _lines "${_content}")

set(_entries "")
set(_count 0)
set(_previous "")
set(_line_number 0)
foreach(_line IN LISTS _lines)
  math(EXPR _line_number "${_line_number} + 1")
  if(_line STREQUAL "" OR _line MATCHES "^#")
    continue()
  endif()
  string(FIND "${_line}" "\t" _tab)
  if(_tab LESS 1)
    message(FATAL_ERROR "${INPUT}:${_line_number}: expected a number, a tab and the text")
  endif()
  string(SUBSTRING "${_line}" 0 ${_tab} _number)
  math(EXPR _text_start "${_tab} + 1")
  string(SUBSTRING "${_line}" ${_text_start} -1 _text)
  if(NOT _number MATCHES "^-?[0-9]+$" OR _number LESS -32768 OR _number GREATER 32767)
    message(FATAL_ERROR "${INPUT}:${_line_number}: \"${_number}\" is not a 16-bit text number")
  endif()
  if(NOT _previous STREQUAL "" AND NOT _number GREATER _previous)
    message(FATAL_ERROR "${INPUT}:${_line_number}: text number ${_number} does not follow ${_previous}")
  endif()
  set(_previous "${_number}")
  # Written as a C++ string literal: backslash, quote and tab escaped, the stand-ins restored.
  string(REPLACE "\\" "\\\\" _text "${_text}")
  string(REPLACE "\"" "\\\"" _text "${_text}")
  string(REPLACE "\t" "\\t" _text "${_text}")
  string(REPLACE "@KALVANO_SEMICOLON@" ";" _text "${_text}")
  string(REPLACE "@KALVANO_OPEN@" "[" _text "${_text}")
  string(REPLACE "@KALVANO_CLOSE@" "]" _text "${_text}")
  string(APPEND _entries "    {${_number}, \"${_text}\"},\n")
  math(EXPR _count "${_count} + 1")
endforeach()

if(_count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: the string table holds no text")
endif()

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [=[
// Made by the build from base/strings/string_table.txt: edit that file, not this one.
#include "base/strings/string_table_data.h"

namespace kalvano::detail {

const StringTableEntry kStringTable[] = {
@_entries@};

const std::size_t kStringTableSize = sizeof(kStringTable) / sizeof(kStringTable[0]);

}  // namespace kalvano::detail
]=])
