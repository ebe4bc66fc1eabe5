/*
 * Checks the export writers on a shared sample tape. The CSV and plain-text outputs are compared
 * byte for byte with golden files in GOLDEN_DIR, and the format is chosen from the file name. CSV
 * quoting and the guard that stops expressions becoming spreadsheet formulas are checked by
 * reading the output back through a small RFC 4180 reader. Display width is counted over wide,
 * combining and invalid UTF-8 text, the plain-text columns must line up, and the money words give
 * a refusal for figures too large. The fixture works out the total text and its words once from
 * SampleTape, so every writer is given the same figures.
 */
#include "tape/tapewriters.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vantrell {
namespace {

// A day's tape: subtotals, a negative row, a Chinese constant name, and a
// long pasted expression with a comma and a quote in it.
Tape SampleTape() {
    const NumberLocale locale;
    Tape tape;
    tape.AppendCalculation("1234.5", 1234.5, 2, locale);
    tape.AppendCalculation("-3*4", -12, 2, locale);
    tape.AppendSubtotal(locale);
    tape.AppendCalculation("单价*3", 30, 2, locale);
    // At two places 21424.29175 shows as 21,424.29.
    tape.AppendCalculation("(12500.75+8340.2+99)*1.035-\"1,024\"/4+ABS(-7.5)", 21424.29175, 2, locale);
    tape.AppendCalculation("0.006", 0.006, 2, locale);
    tape.AppendSubtotal(locale);
    return tape;
}

// Read in binary so line endings compare as written; a file that cannot be opened reads as empty
// text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// On a mismatch the actual text is left beside the build for a look.
void ExpectGolden(const std::string& actual, const std::string& name) {
    const std::string expected = ReadFile(std::string(GOLDEN_DIR) + "/" + name);
    ASSERT_FALSE(expected.empty()) << "golden file missing: " << name;
    // Written to the working directory, and only when the text differs.
    if (actual != expected) std::ofstream(name + ".actual", std::ios::binary) << actual;
    EXPECT_EQ(actual, expected) << name;
}

class TapeExportGolden : public ::testing::Test {
protected:
    Tape tape = SampleTape();
    // Member initialisers run in declaration order, so tape is built before total and words read
    // it.
    std::string total = TapeText(tape.GrandTotal(NumberLocale{}), 2);
    std::string words = TapeMoneyWords(tape.GrandTotal(NumberLocale{}));
};

TEST_F(TapeExportGolden, TotalIsTheSumOfTheShownFigures) {
    // St1 is 1234.50 − 12.00 = 1222.50, and St2 is 30.00 + 21424.29 + 0.01 = 21454.30 (0.006 shows
    // as 0.01); together they make 22676.80.
    EXPECT_EQ(total, "22,676.80");
    EXPECT_EQ(words, "贰万贰仟陆佰柒拾陆元捌角零分");
}

TEST_F(TapeExportGolden, Csv) { ExpectGolden(TapeCsv(tape, total, words), "tapewriters_golden.csv"); }

TEST_F(TapeExportGolden, PlainText) {
    ExpectGolden(TapePlainText(tape, total, words), "tapewriters_golden.txt");
}

TEST_F(TapeExportGolden, FormatIsChosenByTheFileName) {
    // An upper-case .TXT still picks plain text.
    EXPECT_EQ(TapeFileContents(TapeFileFormatForName("/home/a/计算纪录.TXT"), tape, total, words),
              TapePlainText(tape, total, words));
    // Whatever does not end in ".txt" falls back to CSV, including no suffix, a .txt before
    // another suffix, a bare "txt", and ".csv".
    for (const char* name : {"计算纪录-20240501-0930.csv", "tape", "a.txt.csv", "txt", ".csv"}) {
        EXPECT_EQ(TapeFileFormatForName(name), TapeFileFormat::Csv) << name;
    }
}

// A reader as a spreadsheet program reads RFC 4180; the export must read back
// to exactly the rows the tape shows.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    // Starts with one row holding one empty field. A comma opens a new field, CRLF outside quotes
    // opens a new row, and a doubled quote inside quotes is one quote. A lone CR or LF outside
    // quotes stays in the field.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back().push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back().push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.emplace_back(1);
            ++i;
        } else {
            rows.back().back().push_back(c);
        }
    }
    // The final CRLF leaves an empty row behind, which is dropped.
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
    return rows;
}

TEST(TapeExportCsv, ReadsBackToTheTapeAsShown) {
    // Comma decimals and dot thousands put commas into both the expression and the figure, so both
    // must be quoted.
    const NumberLocale german{",", "."};
    Tape tape;
    tape.AppendCalculation("1234,5", 1234.5, 2, german);
    // Quote, comma and CRLF in one expression must survive quoting intact.
    tape.AppendCalculation("say \"hi\",\r\nthen", -0.5, 2, german);
    tape.AppendSubtotal(german);
    const std::string csv = TapeCsv(tape, "1.234,00", "壹仟贰佰叁拾肆元零分");

    // A UTF-8 byte order mark comes first, and the reader skips those three bytes.
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    const auto rows = ReadCsv(std::string_view(csv).substr(3));
    const std::vector<std::vector<std::string>> expected{
        {"序号", "过程", "结果"},
        {"1", "1234,5", "1.234,50"},
        {"2", "say \"hi\",\r\nthen", "-0,50"},
        {"3", "", "St1=1234"},
        {"总计", "壹仟贰佰叁拾肆元零分", "1.234,00"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(TapeExportCsv, EmptyTapeHasHeaderAndTotal) {
    // Even with no rows there is a header and a total line, each ending in CRLF.
    EXPECT_EQ(TapeCsv(Tape{}, "0.00", ""), "\xEF\xBB\xBF序号,过程,结果\r\n总计,,0.00\r\n");
}

// Expressions a spreadsheet would take for a formula are kept as text.
TEST(TapeExportCsv, ExpressionsNeverBecomeFormulas) {
    struct Case {
        const char* expression;
        const char* cell;
    };
    // A leading -, +, = or @ earns an apostrophe unless the whole expression is a plain negative
    // number; a minus in the middle or a leading parenthesis stays as typed.
    const Case cases[] = {
        {"-2^2", "'-2^2"},
        {"+3", "'+3"},
        {"=1+1", "'=1+1"},
        {"@SUM(1)", "'@SUM(1)"},
        {"2-3", "2-3"},
        {"(-1)", "(-1)"},
        {"", ""},
        // A plain negative number is written as it is; anything more stays text.
        {"-250.5", "-250.5"},
        {"-7", "-7"},
        {"-.5", "-.5"},
        {"-1.", "'-1."},
        {"-1.2.3", "'-1.2.3"},
        {"-1e3", "'-1e3"},
        {"-", "'-"},
    };
    for (const Case& c : cases) {
        Tape tape;
        // At zero decimals the value -1 shows as "-1".
        tape.AppendCalculation(c.expression, -1, 0, NumberLocale{});
        const auto rows = ReadCsv(std::string_view(TapeCsv(tape, "-1", "")).substr(3));
        // Header, the one row, and the total line.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1][1], c.cell) << c.expression;
        EXPECT_EQ(rows[1][2], "-1") << "figures stay numbers";
    }
}

TEST(TapeExportCsv, FieldQuoting) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "plain"},           {"", ""},
        {"1,234.50", "\"1,234.50\""}, {"a\"b", "\"a\"\"b\""},
        {"\"", "\"\"\"\""},           {"line\nbreak", "\"line\nbreak\""},
        {"cr\r", "\"cr\r\""},         {"总计 壹元", "总计 壹元"},
    };
    // A field holding a comma, quote, CR or LF is quoted with its inner quotes doubled; spaces and
    // non-ASCII text alone stay unquoted.
    for (const auto& [field, written] : cases) EXPECT_EQ(CsvField(field), written) << field;
}

TEST(TapeExportText, DisplayWidthCountsWideCharactersTwice) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"", 0},
        {"1,234.50", 8},
        {"总计", 4},
        {"壹万元零分", 10},
        {"St1=3", 5},
        {"（全角）", 8},
        {"한국", 4},
        {"∑", 1},
        {"e\xCC\x81", 1},  // e and a combining acute
        {"\xFF\xFE"
         "ab",
         4},              // invalid bytes count one each
        {"\xE4\xB8", 2},  // a cut-off sequence too
        {"\xF0\xA0\x80\x80", 2},
    };
    // Wide CJK, fullwidth and Hangul characters count two each, a combining mark counts nothing,
    // other characters count one, and each invalid or cut-off byte counts one.
    for (const auto& [text, width] : cases) EXPECT_EQ(DisplayWidth(text), width) << text;
}

TEST(TapeExportText, ColumnsLineUpAndControlCharactersCannotBreakThem) {
    Tape tape;
    tape.AppendCalculation("a\tb\nc", 5, 0, NumberLocale{});
    tape.AppendCalculation("单价", 123456, 0, NumberLocale{});
    const std::string text = TapePlainText(tape, "123,461", "壹拾贰万叁仟肆佰陆拾壹元零分");

    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);  // header, rule, two rows, rule, total
    for (const std::string& line : lines) EXPECT_EQ(DisplayWidth(line), DisplayWidth(lines[0])) << line;
    // The tab and newline in the expression become spaces, so the row stays on one line, and the
    // figure ends at the header's right edge.
    EXPECT_EQ(lines[2], "   1  a b c                               5");
    EXPECT_EQ(lines[3], "   2  单价                          123,456");
}

TEST(TapeExportWords, RefusalStandsInForWordsItCannotWrite) {
    // 12.5 is written out down to the fen, zero gives empty text, and 1e17 is past what the words
    // can hold, so the refusal message stands in for them.
    EXPECT_EQ(TapeMoneyWords(12.5), "壹拾贰元伍角零分");
    EXPECT_EQ(TapeMoneyWords(0), "");
    EXPECT_EQ(TapeMoneyWords(1e17), "只能转换16位以下的数值。");
}

}  // namespace
}  // namespace vantrell
