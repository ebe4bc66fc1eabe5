/*
 * The Clipboard that writes text through the Qt application's clipboard.
 */
#pragma once

#include "platform/clipboard.h"

namespace vantrell::platform {

class QtClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
};

}  // namespace vantrell::platform
