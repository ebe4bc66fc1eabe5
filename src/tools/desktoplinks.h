// Opens web and mail addresses through the desktop's own programs.
#pragma once

#include "tools/links.h"

namespace vantrell {

class DesktopLinks : public Links {
public:
    // Handed to the desktop as one address, never through a shell.
    void Open(const std::string& address) override;
};

}  // namespace vantrell
