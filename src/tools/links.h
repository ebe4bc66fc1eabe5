// The maker's addresses that the About face opens, and the seam that opens them.
#pragma once

#include <string>

namespace vantrell {

// The program's only outside addresses besides the time server; change them here.
inline constexpr const char* kMakerWebPage = "https://www.vantrell.example/";
inline constexpr const char* kMakerMail = "mailto:support@vantrell.example";

// Opens an address in the desktop's browser or mail program; a test records it.
class Links {
public:
    virtual ~Links() = default;
    virtual void Open(const std::string& address) = 0;
};

}  // namespace vantrell
