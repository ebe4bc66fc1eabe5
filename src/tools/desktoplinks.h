// Opens web and mail addresses through the desktop's own programs.
#pragma once

#include "tools/links.h"

namespace vantrell {

class DesktopLinks : public Links {
public:
    // Handed to xdg-open as one argument, never through a shell; its exit
    // status tells whether a program took the address.
    void Open(const std::string& address, std::function<void()> cannot) override;
};

}  // namespace vantrell
