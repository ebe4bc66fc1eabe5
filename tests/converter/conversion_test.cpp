// The unit catalogue and its conversions, checked against a file of cases.
#include "converter/conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "converter/unitcatalogue.h"

using namespace vantrell;
using namespace vantrell::converter;

namespace {

// What every row holds before a case runs, so that a row left alone shows.
constexpr const char* kUntouched = "<untouched>";
// Marks an empty expected text in the golden file's last field. SplitTabs drops a trailing empty
// field, so a line ending in a bare tab would yield only four fields and fail the size check.
constexpr const char* kEmpty = "<empty>";

// Compares the caption exactly against every index from 0 to kCategoryCount - 1 and returns -1
// when none matches; callers assert on -1 before using the index.
int CategoryByCaption(const std::string& caption) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (CategoryCaption(c) == caption) return c;
    }
    return -1;
}

// Returns the row of the first unit whose label matches, or -1. The Catalogue test checks that
// labels are unique within a category, so the first match is the only one.
int RowByLabel(int category, const std::string& label) {
    const auto units = Units(category);
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].label == label) return static_cast<int>(i);
    }
    return -1;
}

// Splits with std::getline on tabs. An empty field between two tabs is kept, but an empty line
// yields no fields and a trailing tab adds none: a, tab, tab, b yields three fields, while a, tab,
// b, tab yields two.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    return fields;
}

}  // namespace

// Each non-comment line of the file named by CONVERSIONS_GOLDEN holds five tab-separated fields:
// category caption, source unit label, typed text, target unit label, and the text the target row
// must hold. Every row starts at kUntouched, so a target row the conversion never wrote fails with
// that marker in the message.
TEST(ConversionGolden, EveryCaseStoresTheExpectedText) {
    std::ifstream file(CONVERSIONS_GOLDEN);
    // ASSERT stops the test at once when the file cannot be opened, and puts the path in the
    // failure message.
    ASSERT_TRUE(file) << CONVERSIONS_GOLDEN;
    std::string line;
    int lineNumber = 0;
    int cases = 0;
    while (std::getline(file, line)) {
        // Counted before the skip, so the number in each failure message is the file's own line,
        // with comments and blanks included.
        ++lineNumber;
        // Blank lines and lines starting with # are neither parsed nor counted as cases.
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
        values.fill(kUntouched);
        // Every golden text is read and compared under a default-constructed NumberLocale.
        ConvertInCategory(category, from, fields[2], values, NumberLocale{});
        // Only the target row is compared, and kEmpty in the file stands for an empty string.
        EXPECT_EQ(values[static_cast<size_t>(to)], fields[4] == kEmpty ? std::string() : fields[4])
            << "line " << lineNumber << ": " << fields[2] << " " << fields[1] << " in " << fields[3];
        ++cases;
    }
    // A floor on the case count, so a file that opens but holds few cases, or whose lines are all
    // skipped, still fails.
    EXPECT_GT(cases, 900);
}

TEST(Catalogue, CategoriesHaveTheirUnitsAndOneBaseUnit) {
    // Expected unit count for each category index. Index 7 has 3 units, matching the three
    // temperature rows the window test shows after clicking category 7.
    const int counts[kCategoryCount] = {24, 18, 9, 11, 16, 22, 15, 3, 11};
    // Label of the unit in each category whose factor must be exactly 1.0. The null at index 7
    // skips that check for that category.
    const char* bases[kCategoryCount] = {"米(m)",   "平方米", "立方米", "公斤", "克/升",
                                         "英里/秒", "升",     nullptr,  "公斤"};
    for (int c = 0; c < kCategoryCount; ++c) {
        // SCOPED_TRACE attaches the category's name to every failure raised in this iteration.
        SCOPED_TRACE(std::string(CategoryName(c)));
        EXPECT_EQ(UnitCount(c), counts[c]);
        std::set<std::string_view> labels;
        for (const Unit& unit : Units(c)) {
            // std::set::insert returns false in .second for a label already seen, so a duplicate
            // fails here. This keeps RowByLabel's first-match search unambiguous.
            EXPECT_TRUE(labels.insert(unit.label).second) << "label twice: " << unit.label;
            // Skipped where IsTemperature holds. There, 36,6 becomes 97,88 and 309,75 in the
            // locale test below, an offset that no single factor gives.
            if (!IsTemperature(c)) {
                EXPECT_GT(unit.factor, 0) << unit.label;
            }
        }
        if (bases[c] != nullptr) {
            EXPECT_EQ(Units(c)[static_cast<size_t>(RowByLabel(c, bases[c]))].factor, 1.0);
        }
    }
    // Indices outside 0 to kCategoryCount - 1 give an empty list, on both sides of the range.
    EXPECT_TRUE(Units(-1).empty());
    EXPECT_TRUE(Units(kCategoryCount).empty());
}

// LoadFactors writes only as many slots as the category has units, and leaves the slots beyond
// unchanged. Length has 24 units and volume 9, so slot 9 still holds length's value after volume
// loads.
TEST(UnitTables, SlotsPastTheCategoryKeepAnEarlierCategorysFactors) {
    UnitTables tables;
    tables.LoadFactors(static_cast<int>(Category::Length));
    tables.LoadFactors(static_cast<int>(Category::Volume));
    EXPECT_EQ(tables.UnitFactor[1], 1000);  // 立方分米
    EXPECT_EQ(tables.UnitFactor[9], 1e15);  // 飞米(fm), left by length
    tables.LoadFactors(static_cast<int>(Category::Temperature));
    EXPECT_EQ(tables.UnitFactor[1], 1000);  // temperature loads nothing
}

// The assertions fit each ratio being a slot's factor divided by the source slot's factor. With
// slot 1 at 1000 (see above), slot 2 goes from 1000000 relative to slot 0 to 1000 relative to slot
// 1.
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

// All categories share one RowValues array, and a conversion must touch only its own category's
// rows. Volume has 9 units, so rows 0 to 8 change and rows from 9 on keep "old".
TEST(Conversion, OnlyTheCategorysRowsAreWritten) {
    RowValues values;
    values.fill("old");
    ConvertInCategory(static_cast<int>(Category::Volume), 0, "2", values, NumberLocale{});
    // The source row stores the typed text exactly as typed.
    EXPECT_EQ(values[0], "2");
    EXPECT_EQ(values[8], "122047.488189465");
    EXPECT_EQ(values[9], "old");
    EXPECT_EQ(values[23], "old");
    // Text that is no number empties the category's other rows, and only those.
    ConvertInCategory(static_cast<int>(Category::Volume), 0, "2e400", values, NumberLocale{});
    // Text that does not read as a number is still stored in the source row; 2e400 lies beyond the
    // double range.
    EXPECT_EQ(values[0], "2e400");
    EXPECT_EQ(values[8], "");
    EXPECT_EQ(values[9], "old");
    // A number too small for a double converts as 0 at once (carried exactly,
    // its power of ten would hang the window), and so does a long one.
    ConvertInCategory(static_cast<int>(Category::Volume), 0, "24E-162880001506", values, NumberLocale{});
    EXPECT_EQ(values[8], "0");
    // The mantissa is 2 followed by 5000 zeros, and E-5000 scales it back to exactly 2. Row 8
    // therefore shows the same text as for "2" above.
    ConvertInCategory(static_cast<int>(Category::Volume), 0, "2" + std::string(5000, '0') + "E-5000", values,
                      NumberLocale{});
    EXPECT_EQ(values[8], "122047.488189465");
}

// With {",", "."} the comma reads as the decimal mark and the dot as grouping. So 1.000,5 is
// 1000.5 km, which row 1 stores as 1000500 with no grouping and row 16 writes with a decimal
// comma.
TEST(Conversion, ReadsAndWritesTheLocalesSeparators) {
    const NumberLocale german{",", "."};
    RowValues values;
    ConvertInCategory(static_cast<int>(Category::Length), 0, "1.000,5", values, german);
    EXPECT_EQ(values[0], "1.000,5");
    EXPECT_EQ(values[1], "1000500");
    EXPECT_EQ(values[16], "621,681877833453");  // 英里(mile)
    // 36.6 ℃ is 36.6 × 1.8 + 32 = 97.88 ℉ and 36.6 + 273.15 = 309.75 K, both written back with the
    // decimal comma.
    ConvertInCategory(static_cast<int>(Category::Temperature), 0, "36,6", values, german);
    EXPECT_EQ(values[1], "97,88");
    EXPECT_EQ(values[2], "309,75");
}

// Relations that hold by definition, read from the value a row stores. Every
// unit with a definition appears at least once.
struct Relation {
    // Category caption, matched exactly by CategoryByCaption.
    const char* category;
    // Label of the unit the text is typed into.
    const char* from;
    // Text typed under the default locale, picked so the expected amount is a defined figure, e.g.
    // 3 市尺 for exactly 1 m.
    const char* typed;
    // Label of the unit whose stored value is checked.
    const char* to;
    // Value the target row must hold, within a relative tolerance.
    double amount;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// failure output, e.g. 1 英里(mile) = 5280 英尺(ft) (长度).
void PrintTo(const Relation& r, std::ostream* out) {
    *out << r.typed << " " << r.from << " = " << r.amount << " " << r.to << " (" << r.category << ")";
}

// Parameterized fixture: each INSTANTIATE_TEST_SUITE_P below adds one case for each Relation it
// lists.
class ExactRelation : public testing::TestWithParam<Relation> {};

// Reads back the stored row value with ReadLocaleNumber, not a displayed text. The allowed error
// is 1e-12 times the expected amount, about 5.3e-9 for 5280 ft; a zero amount would need an exact
// match.
TEST_P(ExactRelation, HoldsToTwelveSignificantDigits) {
    const Relation& r = GetParam();
    const int category = CategoryByCaption(r.category);
    ASSERT_GE(category, 0) << r.category;
    const int from = RowByLabel(category, r.from);
    const int to = RowByLabel(category, r.to);
    ASSERT_GE(from, 0) << r.from;
    ASSERT_GE(to, 0) << r.to;
    RowValues values;
    ConvertInCategory(category, from, r.typed, values, NumberLocale{});
    const std::optional<double> stored = ReadLocaleNumber(values[static_cast<size_t>(to)], NumberLocale{});
    // Stops the case and prints the stored text when it does not read back as a number, such as a
    // row left empty.
    ASSERT_TRUE(stored) << values[static_cast<size_t>(to)];
    EXPECT_LE(std::fabs(*stored - r.amount), 1e-12 * std::fabs(r.amount))
        << "stored " << values[static_cast<size_t>(to)];
}

// Typed texts other than 1 keep both sides defined figures: 1E+15 飞米 against 1E+10 埃, and 100 丝
// against 1 mm.
INSTANTIATE_TEST_SUITE_P(Length, ExactRelation,
                         testing::Values(Relation{"长度", "英里(mile)", "1", "英尺(ft)", 5280},
                                         Relation{"长度", "英里(mile)", "1", "英码(yard)", 1760},
                                         Relation{"长度", "英里(mile)", "1", "公里(km)", 1.609344},
                                         Relation{"长度", "英码(yard)", "1", "米(m)", 0.9144},
                                         Relation{"长度", "英码(yard)", "1", "英尺(ft)", 3},
                                         Relation{"长度", "英尺(ft)", "1", "英寸(in.)", 12},
                                         Relation{"长度", "英寸(in.)", "1", "厘米(cm)", 2.54},
                                         Relation{"长度", "英寸(in.)", "1", "密尔(mil)", 1000},
                                         Relation{"长度", "英杆(rod)", "1", "英尺(ft)", 16.5},
                                         Relation{"长度", "(国际)链(chain)", "1", "英码(yard)", 22},
                                         Relation{"长度", "(国际)链(chain)", "1", "英杆(rod)", 4},
                                         Relation{"长度", "英寻(fm)", "1", "英尺(ft)", 6},
                                         Relation{"长度", "(国际)海里(nMile)", "1", "米(m)", 1852},
                                         Relation{"长度", "市尺", "3", "米(m)", 1},
                                         Relation{"长度", "丈", "1", "市尺", 10},
                                         Relation{"长度", "市尺", "1", "市寸", 10},
                                         Relation{"长度", "市寸", "1", "市分", 10},
                                         Relation{"长度", "丝", "100", "毫米(mm)", 1},
                                         Relation{"长度", "营造尺", "1", "厘米(cm)", 32},
                                         Relation{"长度", "飞米(fm)", "1E+15", "埃(A)", 1E+10},
                                         Relation{"长度", "纳米(nm)", "1", "微米(um)", 0.001}));

// (国际)平方链 and 平方英杆 are typed as 10 and 160 so that each comes to exactly one 英亩.
INSTANTIATE_TEST_SUITE_P(Area, ExactRelation,
                         testing::Values(Relation{"面积", "英亩", "1", "平方英尺", 43560},
                                         Relation{"面积", "英亩", "1", "平方米", 4046.8564224},
                                         Relation{"面积", "平方英里", "1", "英亩", 640},
                                         Relation{"面积", "(国际)平方链", "10", "英亩", 1},
                                         Relation{"面积", "平方英杆", "160", "英亩", 1},
                                         Relation{"面积", "平方英码", "1", "平方英尺", 9},
                                         Relation{"面积", "平方英尺", "1", "平方英寸", 144},
                                         Relation{"面积", "平方英寸", "1", "平方厘米", 6.4516},
                                         Relation{"面积", "(国际)平方海里", "1", "平方米", 3429904},
                                         Relation{"面积", "亩", "15", "公顷", 1},
                                         Relation{"面积", "平方丈", "1", "平方市尺", 100},
                                         Relation{"面积", "平方市尺", "1", "平方市寸", 100},
                                         Relation{"面积", "平方公里", "1", "公顷", 100}));

// 27 立方市尺 against 1 立方米 is the cube of the length relation 3 市尺 = 1 m.
INSTANTIATE_TEST_SUITE_P(Volume, ExactRelation,
                         testing::Values(Relation{"体积", "立方英尺", "1", "立方英寸", 1728},
                                         Relation{"体积", "立方英码", "1", "立方英尺", 27},
                                         Relation{"体积", "立方英寸", "1", "立方厘米", 16.387064},
                                         Relation{"体积", "立方市尺", "27", "立方米", 1},
                                         Relation{"体积", "立方市尺", "1", "立方市寸", 1000}));

// 英吨(长吨) is checked both in 磅 and in 公斤, and the two agree: 2240 × 0.45359237 = 1016.0469088.
INSTANTIATE_TEST_SUITE_P(Weight, ExactRelation,
                         testing::Values(Relation{"重量", "美吨", "1", "磅", 2000},
                                         Relation{"重量", "英吨(长吨)", "1", "磅", 2240},
                                         Relation{"重量", "英吨(长吨)", "1", "公斤", 1016.0469088},
                                         Relation{"重量", "磅", "1", "公斤", 0.45359237},
                                         Relation{"重量", "磅", "1", "盎司", 16},
                                         Relation{"重量", "[市]斤", "1", "公斤", 0.5},
                                         Relation{"重量", "[市]斤", "1", "[市]两", 10},
                                         Relation{"重量", "[市]担", "1", "[市]斤", 100}));

// The first amount is 453.59237 g divided by 16.387064 cm³, the pound and cubic inch used in the
// weight and volume cases. Typing 4.54609 磅/加仑(英) makes the result the pound in kilograms.
INSTANTIATE_TEST_SUITE_P(Density, ExactRelation,
                         testing::Values(Relation{"密度", "磅/英寸^3", "1", "克/厘米^3", 27.679904710203122},
                                         Relation{"密度", "磅/英寸^3", "1", "磅/英尺^3", 1728},
                                         Relation{"密度", "磅/英寸^3", "1", "磅/加仑(美)", 231},
                                         Relation{"密度", "磅/英寸^3", "1", "盎司/英寸^3", 16},
                                         Relation{"密度", "盎司/英寸^3", "1", "盎司/加仑(美)", 231},
                                         Relation{"密度", "磅/加仑(英)", "1", "盎司/加仑(英)", 16},
                                         Relation{"密度", "磅/加仑(英)", "1", "格令/加仑(英)", 7000},
                                         Relation{"密度", "磅/加仑(美)", "1", "格令/加仑(美)", 7000},
                                         Relation{"密度", "磅/加仑(英)", "4.54609", "公斤/升", 0.45359237},
                                         Relation{"密度", "克/厘米^3", "1", "克/升", 1000},
                                         Relation{"密度", "克/毫升", "1", "毫克/升", 1000000},
                                         Relation{"密度", "公斤/升", "1", "公斤/米^3", 1000},
                                         Relation{"密度", "毫克/毫升", "1", "克/升", 1}));

// 节 against 1852 米/小时 matches the 1852 m nautical mile in the length cases, and 英里/小时 to 公里/小时
// matches the length factor 1.609344.
INSTANTIATE_TEST_SUITE_P(
    Speed, ExactRelation,
    testing::Values(
        Relation{"速度", "公里/秒", "1", "公里/小时", 3600},
        Relation{"速度", "公里/分钟", "1", "公里/小时", 60},
        Relation{"速度", "米/小时", "1000", "公里/小时", 1}, Relation{"速度", "米/分钟", "60", "米/秒", 1},
        Relation{"速度", "米/秒", "1", "厘米/秒", 100}, Relation{"速度", "厘米/分钟", "60", "厘米/秒", 1},
        Relation{"速度", "英里/小时", "60", "英里/分钟", 1},
        Relation{"速度", "英里/小时", "1", "公里/小时", 1.609344},
        Relation{"速度", "英里/秒", "1", "英尺/秒", 5280},
        Relation{"速度", "英里/分钟", "1", "码/分钟", 1760}, Relation{"速度", "码/小时", "3600", "码/秒", 1},
        Relation{"速度", "码/秒", "1", "英尺/秒", 3}, Relation{"速度", "码/分钟", "1", "英尺/分钟", 3},
        Relation{"速度", "英尺/小时", "3600", "英尺/秒", 1},
        Relation{"速度", "英尺/分钟", "60", "英尺/秒", 1}, Relation{"速度", "英尺/秒", "1", "英寸/秒", 12},
        Relation{"速度", "英寸/分钟", "60", "英寸/秒", 1}, Relation{"速度", "节", "1", "米/小时", 1852},
        Relation{"速度", "光速", "1", "米/秒", 299792458}));

// Gallon, quart, pint and fluid ounce are checked separately for the US and British units. Each
// system is tied to litres through 3.785411784 or 4.54609.
INSTANTIATE_TEST_SUITE_P(
    Capacity, ExactRelation,
    testing::Values(
        Relation{"容积", "美加仑", "1", "美液盎司", 128}, Relation{"容积", "美加仑", "1", "美夸脱", 4},
        Relation{"容积", "美夸脱", "1", "美品脱", 2}, Relation{"容积", "美液盎司", "1", "美液打兰", 8},
        Relation{"容积", "美加仑", "1", "升", 3.785411784}, Relation{"容积", "美石油桶", "1", "美加仑", 42},
        Relation{"容积", "美蒲式耳", "1", "升", 35.23907016688},
        Relation{"容积", "英加仑", "1", "升", 4.54609}, Relation{"容积", "英蒲式耳", "1", "英加仑", 8},
        Relation{"容积", "英加仑", "1", "英夸脱", 4}, Relation{"容积", "英夸脱", "1", "英品脱", 2},
        Relation{"容积", "英加仑", "1", "英液盎司", 160}, Relation{"容积", "英液盎司", "1", "英液打兰", 8},
        Relation{"容积", "升", "1", "毫升", 1000}));

// (药)谷，哩 equal to (金)谷，哩 joins the two systems. 373.2417216 g is 1 (药)磅 = 12 × 8 × 60 = 5760
// grains × 64.79891 mg.
INSTANTIATE_TEST_SUITE_P(Troy, ExactRelation,
                         testing::Values(Relation{"药衡/金衡", "(金)磅", "1", "(金)谷，哩", 5760},
                                         Relation{"药衡/金衡", "(金)磅", "1", "(金)盎司", 12},
                                         Relation{"药衡/金衡", "(金)盎司", "1", "(金)谷，哩", 480},
                                         Relation{"药衡/金衡", "(金)盎司", "1", "(金)英钱", 20},
                                         Relation{"药衡/金衡", "(金)英钱", "1", "(金)谷，哩", 24},
                                         Relation{"药衡/金衡", "(金)谷，哩", "1", "毫克", 64.79891},
                                         Relation{"药衡/金衡", "(药)磅", "1", "(药)盎司", 12},
                                         Relation{"药衡/金衡", "(药)盎司", "1", "(药)英钱", 8},
                                         Relation{"药衡/金衡", "(药)英钱", "1", "(药)谷，哩", 60},
                                         Relation{"药衡/金衡", "(药)谷，哩", "1", "(金)谷，哩", 1},
                                         Relation{"药衡/金衡", "(药)磅", "1", "克", 373.2417216},
                                         Relation{"药衡/金衡", "克", "1", "毫克", 1000}));
