// The formula page's texts and its list of user constants. Qt-free.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/numbertext.h"
#include "platform/dialogs.h"

namespace vantrell {

class clsExpressionParser;

inline constexpr const char* kExampleFormula = "8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A";
inline constexpr const char* kExampleConstantName = "A";
inline constexpr const char* kExampleConstantValue = "13.8";

// The hint shown after the window is resized while the formula page is up.
inline constexpr const char* kOperationHintTitle = "操作提示";
std::string OperationHintText();

// The operator list: what each entry reads and what a click on it inserts.
struct OperatorEntry {
    const char* caption;
    const char* inserted;
};
const std::vector<OperatorEntry>& OperatorEntries();

// A refusal or error for the user: OK button, the application's title.
struct ConstantMessage {
    std::string text;
    platform::MessageIcon icon = platform::MessageIcon::Exclamation;
};

// The constants added on the formula page: the name and the value exactly as
// typed, in the order added. It outlives each tools window (the opener keeps
// it), so a window created again lists the constants an earlier one added.
class ConstantList {
public:
    struct Entry {
        std::string name;
        std::string value;
        // "name = value", as typed.
        std::string ListText() const { return name + " = " + value; }
    };

    // Reads the value the locale's way and hands name and value to the parser.
    // Returns the message to show for an empty name, a value that is no number,
    // or the parser's refusal of the name; nothing is listed then.
    std::optional<ConstantMessage> Add(clsExpressionParser& parser, const std::string& name,
                                       const std::string& valueText, const NumberLocale& locale);
    // Removes entry `index` (none selected: nullopt) and its constant. The
    // list changes only when the parser's table does.
    std::optional<ConstantMessage> Remove(clsExpressionParser& parser, std::optional<int> index);
    // Drops entries whose constant the parser no longer knows.
    void KeepDefinedIn(const clsExpressionParser& parser);

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace vantrell
