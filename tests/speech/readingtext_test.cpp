// The texts the voice reads and the syllables the queue makes of them.
#include "speech/readingtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "speech/speechqueue.h"
#include "speech/syllables.h"
#include "tape/tape.h"

namespace vantrell {
namespace {

// Runs the queue over a text to its end: the samples it plays, "equal" marked
// with a trailing "!" because it is played to its end, and the ticks it took.
struct Reading {
    // Each played sample's name, with "!" appended when the step is synchronous, so the expected
    // lists can tell the "equal" that plays to its end from the rest.
    std::vector<std::string> syllables;
    // Counts every call to Tick, including the last one that reports Finished, so a text of n
    // characters gives n + 1.
    int ticks = 0;
};
Reading ReadThroughQueue(const std::string& text) {
    SpeechQueue queue;
    queue.SetText(text);
    Reading reading;
    for (;;) {
        ++reading.ticks;
        const SpeechQueue::Step step = queue.Tick();
        if (step.kind == SpeechQueue::Step::Kind::Finished) break;
        if (step.kind == SpeechQueue::Step::Kind::Play) {
            reading.syllables.push_back(step.name + (step.synchronous ? "!" : ""));
        }
        // A cap that ends the loop if the queue never reports Finished, so the test fails on the
        // tick count instead of hanging.
        if (reading.ticks > 1000) break;
    }
    return reading;
}

// Splits on spaces and drops empty runs, so "a  b" gives {"a", "b"} and "" gives {}. The space
// appended to the input flushes the last word.
std::vector<std::string> Words(const std::string& spaced) {
    std::vector<std::string> words;
    std::string word;
    for (char c : spaced + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Each Arabic digit and its capital numeral give the same name. Every other input gives an empty
// name: currency and exponent letters, the everyday 十 and 一, whole strings such as "12" or
// "equal", an empty string and a stray byte fragment.
TEST(GetSyllable, NamesEachSpokenCharacterAndNothingElse) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"0", "ling2"},  {"零", "ling2"}, {"1", "yi1"},   {"壹", "yi1"},  {"2", "er4"},   {"贰", "er4"},
        {"3", "san1"},   {"叁", "san1"},  {"4", "si4"},   {"肆", "si4"},  {"5", "wu3"},   {"伍", "wu3"},
        {"6", "liu4"},   {"陆", "liu4"},  {"7", "qi1"},   {"柒", "qi1"},  {"8", "ba1"},   {"捌", "ba1"},
        {"9", "jiu3"},   {"玖", "jiu3"},  {"拾", "shi2"}, {".", "dian3"}, {"+", "jia1"},  {"-", "jian3"},
        {"*", "cheng2"}, {"/", "chu2"},   {"=", "equal"}, {"亿", "yi4"},  {"万", "wan4"}, {"仟", "qian1"},
        {"佰", "bai3"},  {"负", "fu4"},   {"元", ""},     {"角", ""},     {"分", ""},     {"E", ""},
        {"a", ""},       {" ", ""},       {"(", ""},      {"^", ""},      {",", ""},      {"\b", ""},
        {"十", ""},      {"一", ""},      {"", ""},       {"12", ""},     {"equal", ""},  {"\xE9\x9B", ""}};
    // Streaming the input names the failing row in the test output.
    for (const auto& [character, name] : rows) EXPECT_EQ(GetSyllable(character), name) << character;
}

// Checks both directions. Every voice sample except "start" and "error" must be produced by one of
// these characters, and those two must never be produced. A new sample with no character, or a
// character mapped to either sound, fails here.
TEST(GetSyllable, CoversEveryVoiceSampleButTheTwoSounds) {
    const std::string spoken = "0123456789拾.+-*/=亿万仟佰负";
    std::vector<std::string> names;
    for (const std::string& c : Utf8Characters(spoken)) names.emplace_back(GetSyllable(c));
    for (std::string_view sample : kVoiceSampleNames) {
        const bool named = std::find(names.begin(), names.end(), sample) != names.end();
        EXPECT_EQ(named, sample != "start" && sample != "error") << sample;
    }
}

TEST(Utf8Characters, SplitsWholeCharactersAndKeepsStrayBytes) {
    EXPECT_EQ(Utf8Characters("-壹拾.5"), (std::vector<std::string>{"-", "壹", "拾", ".", "5"}));
    EXPECT_EQ(Utf8Characters(""), std::vector<std::string>{});
    // A cut-off character and a lone continuation byte stay as single bytes.
    EXPECT_EQ(Utf8Characters("1\xE5\xA3"), (std::vector<std::string>{"1", "\xE5", "\xA3"}));
    // A continuation byte that has no lead byte before it is kept as its own one-byte entry, and
    // the next character still splits normally.
    EXPECT_EQ(Utf8Characters("\x80x"), (std::vector<std::string>{"\x80", "x"}));
}

struct ValueRow {
    std::string text;
    std::string spoken;
};

// Gives gtest a readable name for the parameter in failure messages.
void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.text; }

class ValueReadingTextTest : public testing::TestWithParam<ValueRow> {};

TEST_P(ValueReadingTextTest, ReadsRunsAsNumbersAndDecimalsAsDigits) {
    EXPECT_EQ(ValueReadingText(GetParam().text), GetParam().spoken);
}

// Only the integer run before the first "." gets units; the digits after it stay as digits, so
// "1.2.3" becomes "壹.2.3". For 100001234 the 亿 group is 1, the 万 group is 0000 and is skipped with
// no 零, and the last group is 1234. In 101.05 the zero tens digit becomes 零. A zero integer part
// vanishes, so "0" gives "" and "0.5" gives ".5". Leading zeros are dropped, and a bare trailing
// "." gains a "0".
INSTANTIATE_TEST_SUITE_P(Examples, ValueReadingTextTest,
                         testing::Values(ValueRow{"12.5+3=15.5", "壹拾贰.5+叁=壹拾伍.5"},
                                         ValueRow{"-12.50", "-壹拾贰.50"}, ValueRow{"0.5", ".5"},
                                         ValueRow{"3*(2+1)", "叁*(贰+壹)"}, ValueRow{"36.00", "叁拾陆.00"},
                                         ValueRow{"100001234", "壹亿壹仟贰佰叁拾肆"},
                                         ValueRow{"101.05", "壹佰零壹.05"}, ValueRow{"0", ""},
                                         ValueRow{"", ""}, ValueRow{"12.", "壹拾贰.0"},
                                         ValueRow{"1E+15", "壹E+壹拾伍"},
                                         ValueRow{"5-8=负3.00", "伍-捌=负叁.00"}, ValueRow{"1.2.3", "壹.2.3"},
                                         ValueRow{"=3000.00", "=叁仟.00"}, ValueRow{"00012", "壹拾贰"}));

// The value is written with exactly the given number of decimals and no thousands separators,
// padding with zeros where needed.
TEST(SpokenResultText, HasTheDecimalsAndNoGrouping) {
    EXPECT_EQ(SpokenResultText(36, 2), "36.00");
    EXPECT_EQ(SpokenResultText(-12.5, 2), "-12.50");
    EXPECT_EQ(SpokenResultText(1234.5, 2), "1234.50");
    EXPECT_EQ(SpokenResultText(100001234, 0), "100001234");
    EXPECT_EQ(SpokenResultText(0.5, 4), "0.5000");
}

// Only positive values above 1e15 count as too large. Negative values of any size, down to -1e300,
// are accepted.
TEST(IsTooLargeToRead, StopsAboveTenToTheFifteenthOnly) {
    EXPECT_FALSE(IsTooLargeToRead(1e15));
    EXPECT_TRUE(IsTooLargeToRead(1e15 + 1));
    EXPECT_TRUE(IsTooLargeToRead(1e300));
    EXPECT_FALSE(IsTooLargeToRead(-1e15));
    EXPECT_FALSE(IsTooLargeToRead(-1e300));
}

struct CheckRow {
    TapeRow row;
    CheckMode mode;
    int decimals;
    std::string text;
};

void PrintTo(const CheckRow& check, std::ostream* out) {
    *out << check.row.expression << " | " << check.row.shown << " mode " << static_cast<int>(check.mode);
}

// Builds an ordinary row, with the last flag false, holding the typed expression, its value and
// the text the tape shows.
TapeRow Calculation(std::string expression, double value, std::string shown) {
    return TapeRow{std::move(expression), value, std::move(shown), false};
}

// A subtotal row has no expression and its flag set; the shown text is kept only for the cases
// that fall back to it.
TapeRow SubtotalRow(double sum, std::string shown) { return TapeRow{"", sum, std::move(shown), true}; }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

class CheckRowTextTest : public testing::TestWithParam<CheckRow> {};

// Uses the default NumberLocale, so these rows read "." as the decimal point.
TEST_P(CheckRowTextTest, BuildsTheTextOfTheMode) {
    const CheckRow& check = GetParam();
    EXPECT_EQ(CheckRowText(check.row, check.mode, check.decimals, NumberLocale{}), check.text);
}

// WholeRows joins the trimmed expression and the result with "=" and writes a negative result with
// 负 instead of "-". Expressions gives only the trimmed expression, which is empty for a subtotal.
// Results rewrites the row's value with the current decimals. 1e15 comes out as all its digits
// rather than "1E+15", because it is not above the read limit.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckRowTextTest,
    testing::Values(CheckRow{Calculation("12*3", 36, "36.00"), CheckMode::WholeRows, 2, "12*3=36.00"},
                    CheckRow{Calculation("12-20", -8, "-8.00"), CheckMode::WholeRows, 2, "12-20=负8.00"},
                    CheckRow{Calculation("5-8", -3, "-3.00"), CheckMode::Expressions, 2, "5-8"},
                    CheckRow{Calculation("5-8", -3, "-3.00"), CheckMode::Results, 2, "-3.00"},
                    CheckRow{Calculation("1000+234.5", 1234.5, "1,234.50"), CheckMode::WholeRows, 2,
                             "1000+234.5=1234.50"},
                    // The figure the tape shows is written again with the decimals in force now.
                    CheckRow{Calculation("1/3", 1.0 / 3, "0.33"), CheckMode::Results, 4, "0.3300"},
                    CheckRow{Calculation("  7 ", 7, "7.00"), CheckMode::Expressions, 2, "7"},
                    CheckRow{Calculation(" 7", 7, "7.00"), CheckMode::WholeRows, 2, "7=7.00"},
                    // A subtotal row is read as its sum, from the row, whatever its text says.
                    CheckRow{SubtotalRow(3000, "St1=3000"), CheckMode::WholeRows, 2, "=3000.00"},
                    CheckRow{SubtotalRow(-0.25, "St2=-0.25"), CheckMode::Results, 2, "-0.25"},
                    CheckRow{SubtotalRow(-0.25, "St2=-0.25"), CheckMode::WholeRows, 2, "=负0.25"},
                    CheckRow{SubtotalRow(3000, "St1=3000"), CheckMode::Expressions, 2, ""},
                    CheckRow{SubtotalRow(1e15, "St3=1E+15"), CheckMode::Results, 0, "1000000000000000"},
                    CheckRow{SubtotalRow(12, "St1=x"), CheckMode::Results, 2, "12.00"},
                    // A shown text that is no figure is read as the row's figure.
                    CheckRow{Calculation("2", 2, "abc"), CheckMode::Results, 2, "2.00"},
                    // A row with no finite figure is read as it stands.
                    CheckRow{Calculation("2*x", kInfinity, "abc"), CheckMode::WholeRows, 2, "2*x=abc"},
                    CheckRow{SubtotalRow(kInfinity, "St"), CheckMode::Results, 2, "St"}));

TEST(CheckRowText, ReadsTheTapeInTheUsersLocale) {
    // The expression stays as typed, decimal comma included. The result is rebuilt from the row's
    // value with "." and no grouping, so the shown "1.234,50" is not parsed.
    const NumberLocale german{",", "."};
    EXPECT_EQ(CheckRowText(Calculation("1234,5", 1234.5, "1.234,50"), CheckMode::WholeRows, 2, german),
              "1234,5=1234.50");
    EXPECT_EQ(CheckRowText(SubtotalRow(0.5, "St1=0,5"), CheckMode::Results, 2, german), "0.50");
}

struct QueueRow {
    std::string text;
    std::string syllables;
};

void PrintTo(const QueueRow& row, std::ostream* out) { *out << row.text; }

class QueueReadingTest : public testing::TestWithParam<QueueRow> {};

// One character per tick, one more tick to find the end.
TEST_P(QueueReadingTest, PlaysOneSampleForEachSpokenCharacter) {
    // Characters with no syllable still take a tick. For example, "3*(2+1)" has 7 characters and
    // so takes 8 ticks but plays only 5 samples, since the brackets are silent. Raw digits are
    // read one by one, so ValueReadingText is what adds the shi2, bai3 and other unit syllables. A
    // leading "-" or a 负 both play fu4.
    const Reading reading = ReadThroughQueue(GetParam().text);
    EXPECT_EQ(reading.syllables, Words(GetParam().syllables));
    EXPECT_EQ(reading.ticks, static_cast<int>(Utf8Characters(GetParam().text).size()) + 1);
}

// The last row checks that an empty text plays nothing and finishes on the first tick.
INSTANTIATE_TEST_SUITE_P(
    Examples, QueueReadingTest,
    testing::Values(
        QueueRow{ValueReadingText(SpokenResultText(36, 2)), "san1 shi2 liu4 dian3 ling2 ling2"},
        QueueRow{SpokenResultText(36, 2), "san1 liu4 dian3 ling2 ling2"},
        QueueRow{ValueReadingText(SpokenResultText(-12.5, 2)), "fu4 yi1 shi2 er4 dian3 wu3 ling2"},
        QueueRow{ValueReadingText(SpokenResultText(100001234, 0)),
                 "yi1 yi4 yi1 qian1 er4 bai3 san1 shi2 si4"},
        QueueRow{ValueReadingText(SpokenResultText(1e15, 0)), "yi1 qian1 wan4 yi4"},
        QueueRow{ValueReadingText("12.5+3=15.5"),
                 "yi1 shi2 er4 dian3 wu3 jia1 san1 equal! yi1 shi2 wu3 dian3 wu3"},
        QueueRow{ValueReadingText("0.5"), "dian3 wu3"},
        QueueRow{ValueReadingText("3*(2+1)"), "san1 cheng2 er4 jia1 yi1"},
        QueueRow{
            ValueReadingText(CheckRowText(Calculation("12*3", 36, "36.00"), CheckMode::WholeRows, 2, {})),
            "yi1 shi2 er4 cheng2 san1 equal! san1 shi2 liu4 dian3 ling2 ling2"},
        QueueRow{ValueReadingText(CheckRowText(Calculation("5-8", -3, "-3.00"), CheckMode::WholeRows, 2, {})),
                 "wu3 jian3 ba1 equal! fu4 san1 dian3 ling2 ling2"},
        QueueRow{CheckRowText(Calculation("12*3", 36, "36.00"), CheckMode::WholeRows, 2, {}),
                 "yi1 er4 cheng2 san1 equal! san1 liu4 dian3 ling2 ling2"},
        QueueRow{ValueReadingText(CheckRowText(Calculation("5-8", -3, "-3.00"), CheckMode::Results, 2, {})),
                 "fu4 san1 dian3 ling2 ling2"},
        QueueRow{
            ValueReadingText(CheckRowText(Calculation("5-8", -3, "-3.00"), CheckMode::Expressions, 2, {})),
            "wu3 jian3 ba1"},
        QueueRow{"", ""}));

TEST(SpeechQueue, AnOnlyMinusIsSpokenAsNegativeAndTheQueueIdlesAfter) {
    SpeechQueue queue;
    // Only the first minus of the text becomes fu4; a later one is read as the jian3 of
    // subtraction.
    queue.SetText("--1");
    EXPECT_EQ(queue.Tick().name, "fu4");
    EXPECT_EQ(queue.Tick().name, "jian3");
    EXPECT_EQ(queue.Tick().name, "yi1");
    // SpeechPos counts the characters already read, and the tick that finds the end sets it back
    // to 0.
    EXPECT_EQ(queue.SpeechPos, 3);
    EXPECT_EQ(queue.Tick().kind, SpeechQueue::Step::Kind::Finished);
    EXPECT_EQ(queue.SpeechPos, 0);
}

TEST(SpeechQueue, ANewTextIsReadFromItsFirstCharacter) {
    SpeechQueue queue;
    queue.SetText("123");
    queue.Tick();
    queue.Tick();
    // Replacing the text partway through drops the unread "3" and restarts at the new text's first
    // character.
    queue.SetText("45");
    EXPECT_EQ(queue.Tick().name, "si4");
}

}  // namespace
}  // namespace vantrell
