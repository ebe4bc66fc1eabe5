// The system clipboard, plain text only.
#pragma once

#include <string>
#include <vector>

namespace vantrell::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

// Test double: keeps what was put on it.
class RecordingClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

}  // namespace vantrell::platform
