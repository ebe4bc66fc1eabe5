// Dialogs shown as real Qt message and input boxes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/dialogs.h"

class QInputDialog;
class QMessageBox;

namespace vantrell::platform {

// Where a box of `size` stands beside `inSight` on `screen`: to its left, its
// right, above or below it, the first that fits; nothing when none does.
std::optional<QPoint> PlaceBeside(const QSize& size, const QRect& inSight, const QRect& screen);

// The boxes Message and Input show, made but not shown: for the message gallery.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, const std::string& title,
                                            MessageIcon icon, MessageButtons buttons, QWidget* parent);
std::unique_ptr<QInputDialog> MakeInputDialog(const std::string& prompt, const std::string& title,
                                              const std::string& initial, QWidget* parent);

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer Message(const std::string& text, const std::string& title, MessageIcon icon,
                          MessageButtons buttons) override;
    MessageAnswer MessageBeside(const std::string& text, const std::string& title, MessageIcon icon,
                                MessageButtons buttons, const ScreenArea& inSight) override;
    std::optional<std::string> Input(const std::string& prompt, const std::string& title,
                                     const std::string& initial) override;

private:
    // The window the boxes centre on; it may close before this object goes.
    QPointer<QWidget> parent_;
};

}  // namespace vantrell::platform
