// Types arbitrary bytes into a converter row of a category and locale the
// first bytes choose, shows every row both ways, and looks the bytes up as a
// unit and a category name as the command line does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "converter/conversion.h"
#include "converter/presentation.h"
#include "converter/unitcatalogue.h"
#include "converter/unitnames.h"
#include "fuzzcheck.h"

namespace {

using namespace vantrell::converter;
using vantrell::fuzz::Check;

constexpr const char* kUntouched = "untouched";

void CheckUnit(std::string_view name, std::optional<int> category) {
    const auto found = FindUnit(name, category);
    if (const auto* message = std::get_if<std::string>(&found)) {
        Check(!message->empty());
        return;
    }
    const UnitRef ref = std::get<UnitRef>(found);
    Check(ref.category >= 0 && ref.category < kCategoryCount);
    Check(!category || ref.category == *category);
    Check(ref.row >= 0 && ref.row < UnitCount(ref.category));
    const std::string_view label = Units(ref.category)[static_cast<std::size_t>(ref.row)].label;
    Check(label == name || label.find("(" + std::string(name) + ")") != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int category = data[0] % kCategoryCount;
    const int sourceRow = data[1] % UnitCount(category);
    const auto& locales = vantrell::fuzz::Locales();
    const vantrell::NumberLocale& locale = locales[data[2] % locales.size()];
    const int decimals = data[2] / static_cast<int>(locales.size()) % (kMaxDecimals + 1);
    const std::string_view typed(reinterpret_cast<const char*>(data + 3), size - 3);

    RowValues values;
    values.fill(kUntouched);
    ConvertInCategory(category, sourceRow, typed, values, locale);
    Check(values[static_cast<std::size_t>(sourceRow)] == typed);
    const bool number = vantrell::ReadLocaleNumber(typed, locale).has_value();
    for (int row = 0; row < UnitCount(category); ++row) {
        const std::string& stored = values[static_cast<std::size_t>(row)];
        if (row != sourceRow) {
            // Text that is no number empties every other row; a number gives each
            // row a number the window can read again, or empties a row it overflows.
            if (!number) Check(stored.empty());
            Check(stored != kUntouched);
            Check(stored.empty() || vantrell::ReadLocaleNumber(stored, locale).has_value());
        }
        const bool readable = vantrell::ReadLocaleNumber(stored, locale).has_value();
        Check(!SciText(stored, decimals, locale).empty() || stored.empty());
        Check(NaturalText(stored, decimals, Negatives::Parentheses, locale).has_value() == readable);
        Check(NaturalText(stored, decimals, Negatives::MinusSign, locale).has_value() == readable);
    }

    CheckUnit(typed, std::nullopt);
    CheckUnit(typed, category);
    if (const auto found = FindCategory(typed)) {
        Check(*found >= 0 && *found < kCategoryCount);
        Check(typed == CategoryCaption(*found) || typed.size() == CategoryName(*found).size());
    }
    return 0;
}
