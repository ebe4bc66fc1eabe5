#include "platform/recording_dialogs.h"

namespace vantrell::platform {

namespace {

// Without a scripted answer the box is closed the cautious way.
MessageAnswer DefaultAnswer(MessageButtons buttons) {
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

}  // namespace

MessageAnswer RecordingDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                        MessageButtons buttons) {
    shown_.push_back({text, title, icon, buttons});
    if (answers_.empty()) return DefaultAnswer(buttons);
    MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> RecordingDialogs::Input(const std::string& prompt, const std::string&,
                                                   const std::string&) {
    prompts_.push_back(prompt);
    if (inputs_.empty()) return std::nullopt;
    auto text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

}  // namespace vantrell::platform
