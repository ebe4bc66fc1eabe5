// The tape kept as a file: a CSV for spreadsheets and an aligned plain text,
// both from the rows as the tape shows them and the grand total as shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tape/tape.h"

namespace vantrell {

enum class TapeFileFormat { Csv, PlainText };

// ".txt" (any letter case) is plain text; every other name is a CSV.
TapeFileFormat TapeFileFormatForName(std::string_view fileName);

// UTF-8 with a byte-order mark, CRLF line ends and RFC 4180 quoting. Columns
// 序号, 过程, 结果; every row, subtotal rows too; then 总计 with the money
// words under 过程 and the total under 结果, so the figures stay one column.
std::string TapeCsv(const Tape& tape, std::string_view totalText, std::string_view moneyWords);

// The same table as plain UTF-8 text, columns padded by display width (a CJK
// character takes two columns), numbers right-aligned.
std::string TapePlainText(const Tape& tape, std::string_view totalText, std::string_view moneyWords);

std::string TapeFileContents(TapeFileFormat format, const Tape& tape, std::string_view totalText,
                             std::string_view moneyWords);

// The money words of a grand total as the window converts it ("" for zero), or
// the reason there are none (too many digits, not a number).
std::string TapeMoneyWords(double grandTotal);

// Columns a text takes in a fixed-width font: wide and full-width characters
// count two, combining marks none, anything else (and each invalid byte) one.
std::size_t DisplayWidth(std::string_view utf8);

// One CSV field: quoted when it holds a comma, a quote, CR or LF, quotes doubled.
std::string CsvField(std::string_view text);

}  // namespace vantrell
