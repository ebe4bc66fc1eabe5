/*
 * Renders a tape as export text in two forms, chosen by TapeFileContents. The CSV form quotes
 * fields as needed and guards each expression against being read as a formula. The plain-text form
 * is a table whose columns are padded by display width. Display width comes from decoding UTF-8
 * and testing each code point against inclusive ranges of wide and zero-width characters. Both
 * forms list a header, every row numbered from 1, and a closing total line carrying the caller's
 * money words and total text.
 */
#include "tape/tapewriters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/utf8.h"
#include "words/moneywords.h"

namespace vantrell {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kIndexHeader = "序号";
constexpr std::string_view kExpressionHeader = "过程";
constexpr std::string_view kResultHeader = "结果";
constexpr std::string_view kTotalLabel = "总计";
constexpr std::string_view kColumnGap = "  ";

struct Range {
    std::uint32_t first;
    std::uint32_t last;
};

bool InRanges(std::uint32_t value, const auto& ranges) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [value](const Range& r) { return value >= r.first && value <= r.last; });
}

// East Asian wide and full-width blocks: Hangul Jamo, CJK radicals to Yi,
// Hangul syllables, compatibility ideographs, vertical and full-width forms,
// and the supplementary ideograph planes.
constexpr std::array<Range, 10> kWide{{{0x1100, 0x115F},
                                       {0x2E80, 0x303E},
                                       {0x3041, 0xA4CF},
                                       {0xAC00, 0xD7A3},
                                       {0xF900, 0xFAFF},
                                       {0xFE10, 0xFE19},
                                       {0xFE30, 0xFE6F},
                                       {0xFF00, 0xFF60},
                                       {0xFFE0, 0xFFE6},
                                       {0x20000, 0x3FFFD}}};

// These are the code points DisplayWidth counts as taking no column.
constexpr std::array<Range, 4> kZeroWidth{
    {{0x0300, 0x036F}, {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}}};

// A control character (a pasted tab or line break) would break the columns.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // The cast keeps bytes of multi-byte characters, all 0x80 or above, from testing below
        // 0x20 where char is signed, so those characters pass through unchanged.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return line;
}

// "-250.5": a minus, digits and at most one decimal point, which a spreadsheet
// reads as the number it is.
bool IsPlainNegativeNumber(std::string_view text) {
    // A lone "-" is refused by size. "-.5" passes, while "-5." ends in a point and "-1.2.3" has a
    // second point, so both are refused.
    if (text.size() < 2 || text.front() != '-') return false;
    bool digit = false;
    bool point = false;
    for (const char c : text.substr(1)) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit && text.back() != '.';
}

// A spreadsheet reads a cell starting with = + - @ as a formula: "-2^2" would
// show 4 and a crafted text could run one. Expressions are text, so they are
// marked as such (a plain negative number is written as it is); the figures
// in 结果 stay numbers.
std::string ExpressionCell(std::string_view expression) {
    // For example, "=1+2" becomes "'=1+2" and "+3" becomes "'+3", while an empty subtotal
    // expression stays empty.
    if (IsPlainNegativeNumber(expression)) return std::string(expression);
    if (!expression.empty() &&
        std::string_view("=+-@\t\r").find(expression.front()) != std::string_view::npos) {
        return "'" + std::string(expression);
    }
    return std::string(expression);
}

void AppendCsvLine(std::string& out, std::string_view a, std::string_view b, std::string_view c) {
    out.append(CsvField(a)).push_back(',');
    out.append(CsvField(b)).push_back(',');
    out.append(CsvField(c)).append("\r\n");
}

enum class Align { Left, Right };

void AppendPadded(std::string& out, std::string_view text, std::size_t width, Align align) {
    // The min keeps the unsigned subtraction from wrapping when the text is wider than the column;
    // such text simply gets no padding.
    const std::size_t pad = width - std::min(width, DisplayWidth(text));
    if (align == Align::Right) out.append(pad, ' ');
    out.append(text);
    if (align == Align::Left) out.append(pad, ' ');
}

struct TextRow {
    std::string index;
    std::string expression;
    std::string result;
};

}  // namespace

TapeFileFormat TapeFileFormatForName(std::string_view fileName) {
    if (fileName.size() < 4) return TapeFileFormat::Csv;
    // Only ASCII letters are lowered, byte by byte: "Tape.TXT" gives ".txt", while "notes.text"
    // gives "text" and becomes a CSV.
    std::string suffix(fileName.substr(fileName.size() - 4));
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return suffix == ".txt" ? TapeFileFormat::PlainText : TapeFileFormat::Csv;
}

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<CodePoint> cp = DecodeUtf8At(utf8, at);
        // A byte that starts no valid sequence counts one column and the scan moves on one byte,
        // so damaged text still gets a width.
        if (!cp) {
            ++width;
            ++at;
            continue;
        }
        // For "总计a", both ideographs fall in 0x3041–0xA4CF and count 2 each, and "a" counts 1, for
        // a total of 5.
        if (InRanges(cp->value, kWide)) {
            width += 2;
        } else if (!InRanges(cp->value, kZeroWidth)) {
            width += 1;
        }
        at += cp->length;
    }
    return width;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // The text a"b becomes "a""b", and 1,2 becomes "1,2".
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string TapeCsv(const Tape& tape, std::string_view totalText, std::string_view moneyWords) {
    std::string out(kByteOrderMark);
    AppendCsvLine(out, kIndexHeader, kExpressionHeader, kResultHeader);
    std::size_t number = 0;
    for (const TapeRow& row : tape.rows()) {
        // Subtotal rows are numbered too, so the numbers follow the tape's positions. The 结果 cell
        // is the row's shown text, not its raw value.
        AppendCsvLine(out, std::to_string(++number), ExpressionCell(row.expression), row.shown);
    }
    AppendCsvLine(out, kTotalLabel, moneyWords, totalText);
    return out;
}

std::string TapePlainText(const Tape& tape, std::string_view totalText, std::string_view moneyWords) {
    std::vector<TextRow> rows;
    // The header and the total line make two rows more than the tape holds.
    rows.reserve(tape.size() + 2);
    rows.push_back({std::string(kIndexHeader), std::string(kExpressionHeader), std::string(kResultHeader)});
    std::size_t number = 0;
    for (const TapeRow& row : tape.rows()) {
        rows.push_back({std::to_string(++number), OneLine(row.expression), OneLine(row.shown)});
    }
    rows.push_back({std::string(kTotalLabel), OneLine(moneyWords), OneLine(totalText)});

    std::array<std::size_t, 3> width{};
    for (const TextRow& row : rows) {
        width[0] = std::max(width[0], DisplayWidth(row.index));
        width[1] = std::max(width[1], DisplayWidth(row.expression));
        width[2] = std::max(width[2], DisplayWidth(row.result));
    }
    // kColumnGap is two ASCII spaces, so its byte size equals its width; widths 2, 6 and 8 give a
    // rule of 20 dashes.
    const std::string rule(width[0] + width[1] + width[2] + 2 * kColumnGap.size(), '-');

    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A rule goes under the header and above the total line; on an empty tape the two rules
        // come one after the other.
        if (i + 1 == rows.size()) out.append(rule).push_back('\n');
        AppendPadded(out, rows[i].index, width[0], Align::Right);
        out.append(kColumnGap);
        AppendPadded(out, rows[i].expression, width[1], Align::Left);
        out.append(kColumnGap);
        AppendPadded(out, rows[i].result, width[2], Align::Right);
        out.push_back('\n');
        if (i == 0) out.append(rule).push_back('\n');
    }
    return out;
}

std::string TapeFileContents(TapeFileFormat format, const Tape& tape, std::string_view totalText,
                             std::string_view moneyWords) {
    return format == TapeFileFormat::PlainText ? TapePlainText(tape, totalText, moneyWords)
                                               : TapeCsv(tape, totalText, moneyWords);
}

std::string TapeMoneyWords(double grandTotal) {
    MoneyUpperResult result = ConvertTotalToMoneyUpper(grandTotal);
    // When the conversion refuses, its refusal text takes the place of the words.
    return result.refused() ? std::move(result.refusal) : std::move(result.words);
}

}  // namespace vantrell
