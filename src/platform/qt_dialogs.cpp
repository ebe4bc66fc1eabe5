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

// Line breaks of any convention; a text with tabs is a table, shown as one so
// its columns line up whatever the font.
void SetMessageText(QMessageBox& box, const std::string& text) {
    QString plain = QString::fromStdString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!plain.contains(QLatin1Char('\t'))) {
        box.setTextFormat(Qt::PlainText);
        box.setText(plain);
        return;
    }
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (const QString& line : plain.split(QLatin1Char('\n'))) {
        html += QStringLiteral("<tr>");
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (const QString& cell : cells) {
            const bool number =
                cells.size() > 1 && !cell.isEmpty() && (cell.front().isDigit() || cell.front() == u'-');
            html += number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            html += cell.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    box.setTextFormat(Qt::RichText);
    box.setText(html + QStringLiteral("</table>"));
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, const std::string& title,
                                            MessageIcon icon, MessageButtons buttons, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), TitleOrDefault(title), QString(),
                                             QMessageBox::NoButton, parent);
    SetMessageText(*box, text);
    switch (buttons) {
        case MessageButtons::Ok:
            box->setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box->setDefaultButton(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(QMessageBox::Yes);
            break;
    }
    return box;
}

MessageAnswer QtDialogs::Message(const std::string& text, const std::string& title, MessageIcon icon,
                                 MessageButtons buttons) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(text, title, icon, buttons, parent_);
    switch (box->exec()) {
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
