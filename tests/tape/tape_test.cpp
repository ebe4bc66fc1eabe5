#include "tape/tape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrell {
namespace {

TEST(Tape, SubtotalRowsAreKnownByTheirMark) {
    EXPECT_TRUE(IsSubtotalText("St1=3000"));
    EXPECT_TRUE(IsSubtotalText("St12=-0.25"));
    EXPECT_FALSE(IsSubtotalText("3,000.00"));
    EXPECT_FALSE(IsSubtotalText("st1=3"));  // the mark is case-sensitive
}

// A row copied from the tape ("expression=figure") reads back as its figure;
// anything else is not a copied row and is left to the engine.
TEST(Tape, ACopiedRowReadsBackAsItsFigure) {
    const NumberLocale comma;
    const struct {
        const char* text;
        std::optional<std::string> figure;
    } cases[] = {
        {"30337.86=30,337.86", "30,337.86"},
        {"1/3=0.33", "0.33"},
        {"=St1=6", "6"},
        {"2*3 = -1,234.50 ", "-1,234.50"},
        {"12+5", std::nullopt},
        {"12+5=", std::nullopt},
        {"1=abc", std::nullopt},
        {"=数值溢出。", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CopiedRowFigure(c.text, comma), c.figure);
    }
}

TEST(Tape, SubtotalRangeStartsAtTheNewestEarlierSubtotal) {
    EXPECT_EQ(SubtotalRangeStart({}), 0u);
    EXPECT_EQ(SubtotalRangeStart({"1.00", "2.00"}), 0u);
    EXPECT_EQ(SubtotalRangeStart({"1.00", "St1=1", "2.00", "St2=2", "3.00"}), 3u);
    EXPECT_EQ(SubtotalRangeStart({"1.00", "St1=1"}), 1u);
}

TEST(Tape, SumsAddTheShownFiguresAndSkipSubtotals) {
    const NumberLocale comma;
    EXPECT_DOUBLE_EQ(SumShownFigures({"1,000.00", "2,000.00", "St1=3000", "5.00"}, 0, comma), 3005.0);
    EXPECT_DOUBLE_EQ(SumShownFigures({"1,000.00", "St1=1000", "-0.25"}, 1, comma), -0.25);
    // Three rows of 1/3 shown with two decimals add up to what the tape shows.
    EXPECT_EQ(FixedText(SumShownFigures({"0.33", "0.33", "0.33"}, 0, comma), 2), "0.99");

    const NumberLocale german{",", "."};
    EXPECT_DOUBLE_EQ(SumShownFigures({"1.234,50", "St1=1234,5", "-4,50"}, 0, german), 1230.0);
}

TEST(Tape, SubtotalTextUsesTheGeneralText) {
    EXPECT_EQ(SubtotalText(1, 3579, NumberLocale{}), "St1=3579");
    EXPECT_EQ(SubtotalText(2, -0.25, NumberLocale{}), "St2=-0.25");
    EXPECT_EQ(SubtotalText(3, 0, NumberLocale{}), "St3=0");
}

// Every step a rebuild hands out, until it ends.
std::vector<ReplayStep> DrainReplay(Tape& tape) {
    std::vector<ReplayStep> steps;
    while (const std::optional<ReplayStep> step = tape.NextReplayStep()) steps.push_back(*step);
    return steps;
}

TEST(Tape, ARebuildHandsOutEachRowWithTheFigureItHad) {
    const NumberLocale locale;
    Tape tape;
    tape.AppendCalculation("A*2", 27.6, 2, locale);
    tape.AppendCalculation("5", 5, 2, locale);
    tape.AppendSubtotal(locale);
    tape.AppendCalculation("1/3", 1.0 / 3, 2, locale);
    // An edited row is owed with its new value, so it too has a figure to fall back on.
    tape.Replace(1, "6", 6, 2, locale);

    tape.BeginReplay();
    EXPECT_TRUE(tape.empty());
    EXPECT_EQ(tape.subtotalCount(), 0);
    EXPECT_EQ(tape.pendingReplaySteps(), 4u);
    const std::vector<ReplayStep> steps = DrainReplay(tape);
    ASSERT_EQ(steps.size(), 4u);
    const char* expressions[] = {"A*2", "6", "", "1/3"};
    const double values[] = {27.6, 6, 32.6, 1.0 / 3};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].expression, expressions[i]);
        EXPECT_DOUBLE_EQ(steps[i].value, values[i]);
    }
    EXPECT_FALSE(tape.replaying());
}

TEST(Tape, ARebuildBegunDuringAnotherKeepsWhatThatOneOwes) {
    const NumberLocale locale;
    Tape tape;
    for (const char* figure : {"1", "2", "3"}) tape.AppendCalculation(figure, std::stod(figure), 2, locale);
    tape.BeginReplay();
    const std::optional<ReplayStep> first = tape.NextReplayStep();
    ASSERT_TRUE(first);
    tape.AppendCalculation(first->expression, first->value, 2, locale);

    tape.BeginReplay();
    std::vector<std::string> owed;
    for (const ReplayStep& step : DrainReplay(tape)) owed.push_back(step.expression);
    EXPECT_EQ(owed, (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace vantrell
