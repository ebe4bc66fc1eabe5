// The unit catalogue and its conversions, checked against a file of cases.
#include "converter/conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "converter/unitcatalogue.h"

using namespace vantrell;
using namespace vantrell::converter;

namespace {

constexpr const char* kUnchanged = "<unchanged>";

int CategoryByCaption(const std::string& caption) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (CategoryCaption(c) == caption) return c;
    }
    return -1;
}

int RowByLabel(int category, const std::string& label) {
    const auto units = Units(category);
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].label == label) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    return fields;
}

}  // namespace

TEST(ConversionGolden, EveryCaseStoresTheExpectedText) {
    std::ifstream file(CONVERSIONS_GOLDEN);
    ASSERT_TRUE(file) << CONVERSIONS_GOLDEN;
    std::string line;
    int lineNumber = 0;
    int cases = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitTabs(line);
        ASSERT_EQ(fields.size(), 5u) << "line " << lineNumber;
        const int category = CategoryByCaption(fields[0]);
        ASSERT_GE(category, 0) << "line " << lineNumber << ": " << fields[0];
        const int from = RowByLabel(category, fields[1]);
        const int to = RowByLabel(category, fields[3]);
        ASSERT_GE(from, 0) << "line " << lineNumber << ": " << fields[1];
        ASSERT_GE(to, 0) << "line " << lineNumber << ": " << fields[3];
        RowValues values;
        values.fill(kUnchanged);
        ConvertInCategory(category, from, fields[2], values, NumberLocale{});
        EXPECT_EQ(values[static_cast<size_t>(to)], fields[4])
            << "line " << lineNumber << ": " << fields[2] << " " << fields[1] << " in " << fields[3];
        ++cases;
    }
    EXPECT_GT(cases, 900);
}

TEST(Catalogue, CategoriesHaveTheirUnitsAndOneBaseUnit) {
    const int counts[kCategoryCount] = {24, 18, 9, 11, 16, 22, 15, 3, 11};
    const char* bases[kCategoryCount] = {"米(m)",   "平方米", "立方米", "公斤", "克/升",
                                         "英里/秒", "升",     nullptr,  "公斤"};
    for (int c = 0; c < kCategoryCount; ++c) {
        SCOPED_TRACE(std::string(CategoryName(c)));
        EXPECT_EQ(UnitCount(c), counts[c]);
        std::set<std::string_view> labels;
        for (const Unit& unit : Units(c)) {
            EXPECT_TRUE(labels.insert(unit.label).second) << "label twice: " << unit.label;
            if (!IsTemperature(c)) {
                EXPECT_GT(unit.factor, 0) << unit.label;
            }
        }
        if (bases[c] != nullptr) {
            EXPECT_EQ(Units(c)[static_cast<size_t>(RowByLabel(c, bases[c]))].factor, 1.0);
        }
    }
    EXPECT_TRUE(Units(-1).empty());
    EXPECT_TRUE(Units(kCategoryCount).empty());
}

TEST(UnitTables, SlotsPastTheCategoryKeepAnEarlierCategorysFactors) {
    UnitTables tables;
    tables.LoadFactors(static_cast<int>(Category::Length));
    tables.LoadFactors(static_cast<int>(Category::Volume));
    EXPECT_EQ(tables.UnitFactor[1], 1000);  // 立方分米
    EXPECT_EQ(tables.UnitFactor[9], 1e15);  // 飞米(fm), left by length
    tables.LoadFactors(static_cast<int>(Category::Temperature));
    EXPECT_EQ(tables.UnitFactor[1], 1000);  // temperature loads nothing
}

TEST(UnitTables, AZeroSourceFactorLeavesTheRatiosAsTheyWere) {
    UnitTables tables;
    tables.LoadFactors(static_cast<int>(Category::Volume));
    tables.RelateTo(0);
    EXPECT_EQ(tables.UnitRatio[2], 1000000);
    // Slot 20 was never written: its factor is zero and no ratio can be formed from it.
    tables.RelateTo(20);
    EXPECT_EQ(tables.UnitRatio[2], 1000000);
    // A zero factor in another slot only gives a zero ratio there.
    tables.RelateTo(1);
    EXPECT_EQ(tables.UnitRatio[2], 1000);
    EXPECT_EQ(tables.UnitRatio[20], 0);
}

TEST(Conversion, OnlyTheCategorysRowsAreWritten) {
    RowValues values;
    values.fill("old");
    ConvertInCategory(static_cast<int>(Category::Volume), 0, "2", values, NumberLocale{});
    EXPECT_EQ(values[0], "2");
    EXPECT_EQ(values[8], "122046.755906");
    EXPECT_EQ(values[9], "old");
    EXPECT_EQ(values[23], "old");
}

TEST(Conversion, ReadsAndWritesTheLocalesSeparators) {
    const NumberLocale german{",", "."};
    RowValues values;
    ConvertInCategory(static_cast<int>(Category::Length), 0, "1.000,5", values, german);
    EXPECT_EQ(values[0], "1.000,5");
    EXPECT_EQ(values[1], "1000500");
    EXPECT_EQ(values[16], "621,680685");  // 英里(mile)
    ConvertInCategory(static_cast<int>(Category::Temperature), 0, "36,6", values, german);
    EXPECT_EQ(values[1], "97,88");
    EXPECT_EQ(values[2], "309,75");
}
