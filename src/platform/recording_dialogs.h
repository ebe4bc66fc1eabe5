// Test double for Dialogs: answers from a script and records every box asked for.
// With VANTRELL_MESSAGE_LOG naming a file, each box is also appended there, one
// per line, so that scripts/message_gallery.sh can draw every box the window
// tests reach.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vantrell::platform {

class RecordingDialogs : public Dialogs {
public:
    RecordingDialogs();

    struct Shown {
        std::string text;
        std::string title;
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
    };

    // Queues the answer for the next message box.
    void AnswerNext(MessageAnswer answer) { answers_.push_back(answer); }
    // Queues the text typed into the next input box; nothing means Cancel.
    void TypeNext(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

    MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                          MessageButtons buttons) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<std::string>& prompts() const { return prompts_; }
    void Clear() {
        shown_.clear();
        prompts_.clear();
    }

private:
    void Log(const char* kind, const std::string& title, int icon, int buttons,
             const std::string& text) const;

    std::string log_path_;  // empty: no log
    std::deque<MessageAnswer> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<Shown> shown_;
    std::vector<std::string> prompts_;
};

}  // namespace vantrell::platform
