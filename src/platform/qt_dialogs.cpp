#include "platform/qt_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace vantrell::platform {

namespace {

QString TitleOrDefault(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(kApplicationTitle) : title);
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer QtDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                 MessageButtons buttons) {
    QMessageBox box(ToQtIcon(icon), TitleOrDefault(title), QString::fromStdString(text), QMessageBox::NoButton,
                    parent_);
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            break;
    }
    // A box closed by its frame or by Escape takes the cautious answer.
    if (buttons == MessageButtons::OkCancel) return MessageAnswer::Cancel;
    if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
    return MessageAnswer::Ok;
}

std::optional<std::string> QtDialogs::Input(const std::string& prompt, const std::string& title,
                                            const std::string& initial) {
    bool accepted = false;
    QString text = QInputDialog::getText(parent_, TitleOrDefault(title), QString::fromStdString(prompt),
                                         QLineEdit::Normal, QString::fromStdString(initial), &accepted);
    if (!accepted) return std::nullopt;
    return text.toStdString();
}

}  // namespace vantrell::platform
