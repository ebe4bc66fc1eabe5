// The main window's own questions and box titles, written once: the window
// shows them and the tests compare against them.
#pragma once

namespace vantrell::messages {

inline constexpr const char* kClearQuestion = "清空纪录，全部数据将丢失，继续吗?";
inline constexpr const char* kDeleteQuestion = "删除一条数据，总计结果将更新，确定吗？?";
inline constexpr const char* kEditQuestion = "总计数据将更新，确定吗？";
// The tape questions' title, and the engine's errors' title.
inline constexpr const char* kQuestionTitle = "提示";
inline constexpr const char* kErrorTitle = "提示！";

}  // namespace vantrell::messages
