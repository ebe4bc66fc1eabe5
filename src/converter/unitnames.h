// Finding a category or a unit by the name a script gives: a caption, an
// English category name, a whole unit label or a part of one in parentheses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrell::converter {

struct UnitRef {
    int category = -1;
    int row = -1;
};

// "长度" or "length" (any case) and so on; nothing for another name.
std::optional<int> FindCategory(std::string_view name);

// The unit a name stands for, within `category` when one is given, or the
// message refusing it (unknown, ambiguous, or in several categories).
std::variant<UnitRef, std::string> FindUnit(std::string_view name, std::optional<int> category);

}  // namespace vantrell::converter
