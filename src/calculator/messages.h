// The main window's own questions and box titles, written once: the window
// shows them and the tests compare against them.
#pragma once

#include <cstddef>
#include <string>

namespace vantrell::messages {

inline constexpr const char* kEditQuestion = "总计数据将更新，确定吗？";
// The tape questions' title, and the engine's errors' title.
inline constexpr const char* kQuestionTitle = "提示";
inline constexpr const char* kErrorTitle = "提示！";

// The clear question says how many rows go, so a slip of the hand is seen for what it is.
inline std::string ClearQuestion(std::size_t rows) {
    if (rows == 0) return "清空纪录，全部数据将丢失，继续吗?";
    return "清空纪录（共 " + std::to_string(rows) + " 行），全部数据将丢失，继续吗?";
}

// The delete question names the row it asks about (1-based, as the user counts)
// and shows its texts; a subtotal row has no expression.
inline std::string DeleteQuestion(std::size_t row, const std::string& expression, const std::string& figure) {
    const std::string texts = expression.empty() ? figure : expression + " = " + figure;
    return "删除第 " + std::to_string(row) + " 行（" + texts + "），总计结果将更新，确定吗？";
}

// A line of a pasted column that does not evaluate, named by its place in the column.
inline std::string ColumnLineError(std::size_t line, const std::string& error) {
    return "第 " + std::to_string(line) + " 行：" + error;
}

}  // namespace vantrell::messages
