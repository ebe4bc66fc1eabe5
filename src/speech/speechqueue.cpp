/*
 * Walks the split text one character per call. Each tick moves the 1-based position forward, looks
 * up that character's sample, and reports play, silence, or the end.
 */
#include "speech/speechqueue.h"

#include "speech/syllables.h"

namespace vantrell {

void SpeechQueue::SetText(std::string_view text) {
    SpeechText = Utf8Characters(text);
    SpeechPos = 0;
}

SpeechQueue::Step SpeechQueue::Tick() {
    // A leading minus is spoken as the negative sign rather than as subtraction.
    if (!SpeechText.empty() && SpeechText.front() == "-") SpeechText.front() = "负";
    ++SpeechPos;
    // For "12", the ticks give "1", then "2", then Finished with the position back at 0.
    if (SpeechPos > static_cast<int>(SpeechText.size())) {
        SpeechPos = 0;
        return {};
    }
    const std::string_view name = GetSyllable(SpeechText[static_cast<std::size_t>(SpeechPos - 1)]);
    if (name.empty()) return {Step::Kind::Silent, {}, false};
    return {Step::Kind::Play, std::string(name), name == "equal"};
}

}  // namespace vantrell
