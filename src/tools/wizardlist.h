// The finance page's list of the ten wizards, in the order of their index. Qt-free.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vantrell {

struct WizardEntry {
    const char* listText;
    const char* letter;  // drawn as a pictogram
    const char* description;
};

const std::vector<WizardEntry>& WizardEntries();

// The wizard whose list text is exactly `text`; anything else runs nothing.
std::optional<int> WizardIndexOf(std::string_view text);

}  // namespace vantrell
