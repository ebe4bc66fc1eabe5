// The speech queue: a text read one character per tick of its timer. The
// timer itself is Speech's; this is what each tick does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrell {

class SpeechQueue {
public:
    struct Step {
        enum class Kind { Play, Silent, Finished };
        Kind kind = Kind::Finished;
        std::string name;          // the sample to play
        bool synchronous = false;  // "equal" is played to its end before the queue goes on
    };

    // A new text, read from its first character.
    void SetText(std::string_view text);

    // One tick: the next character's sample, a silent tick for a character
    // without one, or Finished once the text is through (the queue is then idle).
    Step Tick();

    // The text being read, one character per element.
    std::vector<std::string> SpeechText;
    // The position of the character last played, 1-based; 0 when idle.
    int SpeechPos = 0;
    // A single result is being read: when it ends, no further check row follows.
    bool SingleReadOut = false;
};

}  // namespace vantrell
