// Dialogs shown as real Qt message and input boxes.
#pragma once

#include "platform/dialogs.h"

class QWidget;

namespace vantrell::platform {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                          MessageButtons buttons) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;

private:
    QWidget* parent_;
};

}  // namespace vantrell::platform
