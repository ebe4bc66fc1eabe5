// Modal dialogs as the windows and the engine ask for them; a Qt implementation
// shows real boxes, a recording double answers from a script in tests.
#pragma once

#include <optional>
#include <string>

namespace vantrell::platform {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A part of the screen, in the desktop's logical pixels.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title means the application's own title.
    virtual MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                                  MessageButtons buttons) = 0;

    // As Message, with the box placed off `inSight` where the screen has room:
    // a question about a row of a list leaves that row readable.
    virtual MessageAnswer MessageBeside(const std::string& text, const std::string& title, MessageIcon icon,
                                        MessageButtons buttons, const ScreenArea& inSight) {
        static_cast<void>(inSight);
        return Message(text, title, icon, buttons);
    }

    // Returns nothing when the user cancels.
    virtual std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                             const std::string& initial) = 0;
};

// The title used where a caller gives none.
inline constexpr const char* kApplicationTitle = "Vantrell 多功能计算器";

}  // namespace vantrell::platform
