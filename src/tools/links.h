// The maker's addresses that the About face opens, and the seam that opens them.
#pragma once

#include <functional>
#include <string>

namespace vantrell {

// The program's only outside addresses besides the time server; change them here.
inline constexpr const char* kMakerWebPage = "https://www.vantrell.example/";
inline constexpr const char* kMakerMail = "mailto:support@vantrell.example";

// Opens an address in the desktop's browser or mail program; a test records it.
class Links {
public:
    virtual ~Links() = default;
    // `cannot` runs, perhaps later, when there turns out to be no program to open it with.
    virtual void Open(const std::string& address, std::function<void()> cannot) = 0;
};

}  // namespace vantrell
