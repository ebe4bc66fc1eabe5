/*
 * Checks how a ConstantList keeps its listed constants in step with a clsExpressionParser's table,
 * and checks the operator entries offered for insertion. Add and Remove return a message only when
 * they refuse, giving its text and icon for the caller to show; an empty result means both the
 * list and the table changed. Each fixture test builds its own parser and list, so constants do
 * not carry between tests.
 */
#include "tools/formulapage.h"

#include <gtest/gtest.h>

#include "engine/expressionparser.h"
#include "platform/recording_dialogs.h"

namespace vantrell {
namespace {

using platform::MessageIcon;

// The dialogs double is never handed to the list; tests check that it stays empty.
class ConstantListTest : public testing::Test {
protected:
    std::vector<std::string> listed() const {
        std::vector<std::string> texts;
        for (const auto& entry : list.entries()) texts.push_back(entry.ListText());
        return texts;
    }

    platform::RecordingDialogs dialogs;
    clsExpressionParser parser;
    ConstantList list;
};

TEST_F(ConstantListTest, ListsTheNameAndValueAsTyped) {
    // The name is listed as typed, yet the expression reads it as B, and "1,000" is read as 1000,
    // so B*A = 2.5 × 1000 = 2500.
    EXPECT_FALSE(list.Add(parser, " b ", "2.50", {}));
    EXPECT_FALSE(list.Add(parser, "A", "1,000", {}));
    EXPECT_EQ(listed(), (std::vector<std::string>{" b  = 2.50", "A = 1,000"}));
    EXPECT_DOUBLE_EQ(std::get<double>(parser.Evaluate("B*A")), 2500);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ConstantListTest, RefusalsLeaveTheListAndTableAsTheyWere) {
    struct Case {
        std::string name, value, message;
    };
    const std::vector<Case> ours{
        {"", "1", "请填入常量名。有效常量名应以字母开头，以后才可跟上数字和其它符号。。例如: Axy_2"},
        {"   ", "1", "请填入常量名。有效常量名应以字母开头，以后才可跟上数字和其它符号。。例如: Axy_2"},
        {"x", "12a", "请填入有效数字!"},
        {"x", "", "请填入有效数字!"},
    };
    // The list itself refuses empty or blank names and unreadable values, with an exclamation
    // icon.
    for (const Case& c : ours) {
        const auto message = list.Add(parser, c.name, c.value, {});
        ASSERT_TRUE(message) << c.value;
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(message->icon, MessageIcon::Exclamation);
    }
    // The parser's refusals of a name come back to be shown under the program's title.
    const std::vector<std::pair<std::string, std::string>> refused{{"1A", "常量名必须以字母打头。"},
                                                                   {"A B", "无效常量名。"},
                                                                   {"pi", "常量已存在！"},
                                                                   {"catalog", "该名称是保留字。"}};
    // These names pass the list's own checks, and the parser refuses them without an icon.
    for (const auto& [name, refusal] : refused) {
        const auto message = list.Add(parser, name, "1", {});
        ASSERT_TRUE(message) << name;
        EXPECT_EQ(message->text, refusal);
        EXPECT_EQ(message->icon, MessageIcon::None);
    }
    // A LOG name with a base beyond 16 bits overflows: an error, shown as one.
    const auto overflow = list.Add(parser, "LOG99999", "1", {});
    ASSERT_TRUE(overflow);
    EXPECT_EQ(overflow->text, "出错: \n数值溢出。");
    EXPECT_EQ(overflow->icon, MessageIcon::Critical);
    // After every refusal, neither the list nor the table holds an entry.
    EXPECT_TRUE(list.entries().empty());
    EXPECT_FALSE(parser.ConstantExists("x"));
    EXPECT_FALSE(parser.ConstantExists("LOG99999"));
}

TEST_F(ConstantListTest, RemovesTheSelectedEntryAndItsConstant) {
    list.Add(parser, "A", "1", {});
    list.Add(parser, " b", "2", {});
    // With no selection, Remove returns a prompt; index 1 then drops " b" and the parser's B, and
    // no message comes back.
    const auto nothingSelected = list.Remove(parser, std::nullopt);
    ASSERT_TRUE(nothingSelected);
    EXPECT_EQ(nothingSelected->text, "请指定要删除的常量!");
    EXPECT_FALSE(list.Remove(parser, 1));
    EXPECT_FALSE(parser.ConstantExists("B"));
    EXPECT_EQ(listed(), std::vector<std::string>{"A = 1"});

    // A constant gone from the table behind the list's back: the error, and the list kept.
    parser.RemoveConstant("A");
    const auto gone = list.Remove(parser, 0);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->text, "Error:\n常量名 A 不存在。");
    EXPECT_EQ(gone->icon, MessageIcon::Critical);
    EXPECT_EQ(list.entries().size(), 1u);
    // Drops the entries whose constant the table no longer has, here the A removed above.
    list.KeepDefinedIn(parser);
    EXPECT_TRUE(list.entries().empty());
}

TEST(OperatorEntriesTest, InsertTheAdvertisedOperators) {
    const auto& entries = OperatorEntries();
    // A caption can differ from the text it inserts, as with the fourth root.
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_STREQ(entries[2].caption, "Sqr(Sqr( ))---开四次方");
    EXPECT_STREQ(entries[2].inserted, "Sqr(Sqr())");
    EXPECT_STREQ(entries[9].inserted, "Mod");
    EXPECT_STREQ(entries[10].inserted, "Pi");
    // What the list inserts is what the engine reads: Sqr(Sqr(x)) is the fourth root.
    clsExpressionParser parser;
    // Sqr(Sqr(81)) is Sqr(9), which is 3.
    EXPECT_DOUBLE_EQ(std::get<double>(parser.Evaluate("Sqr(Sqr(81))")), 3);
}

}  // namespace
}  // namespace vantrell
