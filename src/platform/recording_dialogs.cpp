/*
 * Stands in for the message and input boxes in tests: each call is recorded in shown_ or prompts_,
 * optionally appended to a log file, and answered from the front of a queue the test filled
 * beforehand. When the queue is empty, Message falls back to a cautious default and Input to
 * Cancel. The log path is read from the environment once, at construction, and each line holds the
 * kind, icon and buttons as numbers, then the escaped title and text, separated by tabs.
 */
#include "platform/recording_dialogs.h"

#include <cstdlib>
#include <fstream>

namespace vantrell::platform {

namespace {

// Without a scripted answer the box is closed the cautious way.
MessageAnswer DefaultAnswer(MessageButtons buttons) {
    // Ok and any value outside the three listed both come out as Ok.
    switch (buttons) {
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

// One field on one line: tabs, line breaks and backslashes written as escapes.
std::string Escaped(const std::string& text) {
    std::string out;
    // Doubling the backslash keeps a real backslash followed by t apart from an escaped tab: a,
    // tab, b becomes the four characters a, backslash, t, b.
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

RecordingDialogs::RecordingDialogs() {
    // Read only here, so setting the variable after construction has no effect on this instance.
    if (const char* path = std::getenv("VANTRELL_MESSAGE_LOG")) log_path_ = path;
}

void RecordingDialogs::Log(const char* kind, const std::string& title, int icon, int buttons,
                           const std::string& text) const {
    if (log_path_.empty()) return;
    // The file is reopened in append mode for every line, so lines from several instances or runs
    // accumulate in one file.
    std::ofstream(log_path_, std::ios::app)
        << kind << '\t' << icon << '\t' << buttons << '\t' << Escaped(title) << '\t' << Escaped(text) << '\n';
}

MessageAnswer RecordingDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                        MessageButtons buttons) {
    // Recorded before the answer is chosen, so a box is listed even when no answer was queued for
    // it.
    shown_.push_back({text, title, icon, buttons});
    Log("message", title, static_cast<int>(icon), static_cast<int>(buttons), text);
    if (answers_.empty()) return DefaultAnswer(buttons);
    MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> RecordingDialogs::Input(const std::string& prompt, const std::string& title,
                                                   const std::string&) {
    prompts_.push_back(prompt);
    // An input box has no icon or buttons, so both fields are logged as 0; the initial text is
    // neither recorded nor logged.
    Log("input", title, 0, 0, prompt);
    // A queued empty optional and an empty queue both come out as Cancel.
    if (inputs_.empty()) return std::nullopt;
    auto text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

}  // namespace vantrell::platform
