/*
 * Resolves user-typed category and unit names against the catalogue. FindCategory accepts a
 * category's caption exactly, or its script name in any case. FindUnit scans every category, or
 * only the one given, and collects whole-label matches separately from parenthesized-part matches,
 * preferring the whole labels. It returns the one match it finds, or an error text that names the
 * candidates.
 */
#include "converter/unitnames.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "converter/unitcatalogue.h"

namespace vantrell::converter {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Each byte goes through unsigned char, so UTF-8 bytes above 127 never reach std::tolower as
    // negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The parts of a label in parentheses: "(国际)海里(nMile)" has 国际 and nMile.
std::vector<std::string_view> ParenthesizedParts(std::string_view label) {
    std::vector<std::string_view> parts;
    size_t open = label.find('(');
    while (open != std::string_view::npos) {
        const size_t close = label.find(')', open);
        // An unclosed '(' ends the scan, but the parts found before it are kept.
        if (close == std::string_view::npos) break;
        parts.push_back(label.substr(open + 1, close - open - 1));
        open = label.find('(', close);
    }
    return parts;
}

std::string JoinCaptions(const std::vector<UnitRef>& refs) {
    std::string text;
    int last = -1;
    for (const UnitRef& ref : refs) {
        // The units come in category order, so a repeated category is the one before.
        if (ref.category == last) continue;
        // Each caption is added only when the category changes, so "公斤", which is in both weight
        // and troy, lists 重量, 药衡/金衡.
        if (!text.empty()) text += ", ";
        text += CategoryCaption(ref.category);
        last = ref.category;
    }
    return text;
}

std::string JoinLabels(const std::vector<UnitRef>& refs) {
    std::string text;
    for (const UnitRef& ref : refs) {
        if (!text.empty()) text += ", ";
        text += Units(ref.category)[static_cast<size_t>(ref.row)].label;
    }
    return text;
}

}  // namespace

std::optional<int> FindCategory(std::string_view name) {
    for (int c = 0; c < kCategoryCount; ++c) {
        // Only the script name is lowered, so "Length" and "LENGTH" both find category 0, while a
        // caption must match byte for byte.
        if (name == CategoryCaption(c) || Lower(name) == CategoryName(c)) return c;
    }
    return std::nullopt;
}

std::variant<UnitRef, std::string> FindUnit(std::string_view name, std::optional<int> category) {
    std::vector<UnitRef> labels;
    std::vector<UnitRef> parts;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (category && c != *category) continue;
        const auto units = Units(c);
        for (int row = 0; row < static_cast<int>(units.size()); ++row) {
            const std::string_view label = units[static_cast<size_t>(row)].label;
            if (label == name) labels.push_back({c, row});
            const auto inside = ParenthesizedParts(label);
            // A part matches only when it is whole, so "m" finds 米(m) but not 公里(km).
            if (std::find(inside.begin(), inside.end(), name) != inside.end()) parts.push_back({c, row});
        }
    }
    // A whole label wins over a part of one: "公斤" is a label, never a part.
    const std::vector<UnitRef>& found = labels.empty() ? parts : labels;
    if (found.empty()) {
        std::string message = "unknown unit: " + std::string(name);
        if (category) message += " (not in " + std::string(CategoryCaption(*category)) + ")";
        return message;
    }
    // Several matches inside one category make the name ambiguous. For example, "fm" finds 飞米(fm)
    // and 英寻(fm) and reports both labels.
    if (found.size() == 1) return found.front();
    const bool oneCategory = std::all_of(found.begin(), found.end(), [&](const UnitRef& ref) {
        return ref.category == found.front().category;
    });
    if (oneCategory) return "ambiguous unit " + std::string(name) + ": " + JoinLabels(found);
    // Matches that span categories list only their captions, with a hint to narrow the search.
    return "unit " + std::string(name) + " is in several categories: " + JoinCaptions(found) +
           "; choose one with --category";
}

}  // namespace vantrell::converter
