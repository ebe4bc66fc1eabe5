/*
 * Supplies the formula page's hint text and operator list, and keeps ConstantList in step with the
 * parser's table of constants. Add and Remove go to the parser first and change entries_ only when
 * it reports no problem; otherwise they return the message to show. KeepDefinedIn later drops the
 * entries whose constants the parser no longer has.
 */
#include "tools/formulapage.h"

#include <algorithm>

#include "engine/expressionparser.h"

namespace vantrell {

namespace {

// Also true for an empty name, since all_of over nothing holds. Tabs count as text here.
bool OnlySpaces(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

std::string OperationHintText() {
    return "公式框里是一个例子。只差一个常量A值尚未建立。\n"
           "点击添加常量按钮后，即可进行公式计算。\n"
           "常量名和值是由用户自建的，常量名要以字母开头。\n"
           "点击常用操作符，即可自动添加到公式框中。";
}

// Built once, on the first call, and returned by reference, so the captions stay valid for the
// rest of the run.
const std::vector<OperatorEntry>& OperatorEntries() {
    static const std::vector<OperatorEntry> entries{
        {" ^   ---乘方", "^"},
        {"Sqr( )---开平方", "Sqr()"},
        // Two square roots make a fourth root.
        {"Sqr(Sqr( ))---开四次方", "Sqr(Sqr())"},
        {"Sin( )---正玄", "Sin()"},
        {"Cos( )---余玄", "Cos()"},
        {"Tan( )---正切", "Tan()"},
        {"Abs( )---绝对值 ", "Abs()"},
        {"Log( )---以e为底对数 ", "Log()"},
        {"Logn( )--以n为底对数", "Logn()"},
        {"xMODy   --取模", "Mod"},
        {"Pi    --圆周率", "Pi"},
    };
    return entries;
}

std::optional<ConstantMessage> ConstantList::Add(clsExpressionParser& parser, const std::string& name,
                                                 const std::string& valueText, const NumberLocale& locale) {
    if (OnlySpaces(name)) {
        return ConstantMessage{
            "请填入常量名。有效常量名应以字母开头，以后才可跟上数字和其它符号。。例如: Axy_2"};
    }
    const std::optional<double> value = ReadLocaleNumber(valueText, locale);
    if (!value) return ConstantMessage{"请填入有效数字!"};
    // A refusal equal to kOverflowMessage gets a prefix and the Critical icon. Any other refusal
    // is shown as it is, with no icon.
    if (auto refusal = parser.AddConstant(name, *value)) {
        // An overflow is an error raised on the way, not a refusal of the name.
        if (*refusal == kOverflowMessage)
            return ConstantMessage{"出错: \n" + *refusal, platform::MessageIcon::Critical};
        return ConstantMessage{std::move(*refusal), platform::MessageIcon::None};
    }
    entries_.push_back({name, valueText});
    return std::nullopt;
}

std::optional<ConstantMessage> ConstantList::Remove(clsExpressionParser& parser, std::optional<int> index) {
    // Nothing selected and an index out of range both get the same request to pick a constant.
    if (!index || *index < 0 || *index >= static_cast<int>(entries_.size())) {
        return ConstantMessage{"请指定要删除的常量!"};
    }
    if (const auto error = parser.RemoveConstant(entries_[*index].name)) {
        return ConstantMessage{"Error:\n" + error->message, platform::MessageIcon::Critical};
    }
    // Erased only after the parser has removed the constant, so the list never shows a name the
    // parser lacks.
    entries_.erase(entries_.begin() + *index);
    return std::nullopt;
}

void ConstantList::KeepDefinedIn(const clsExpressionParser& parser) {
    // Entries are checked by name, so duplicates of one name stay or go together.
    std::erase_if(entries_, [&](const Entry& entry) { return !parser.ConstantExists(entry.name); });
}

}  // namespace vantrell
