// Vantrell 多功能计算器: starts the calculator window; closing it ends the program.
#include <QApplication>

#include "app/processobjects.h"
#include "app/quietpeers.h"
#include "app/systemlocale.h"
#include "calculator/expressionform.h"
#include "platform/designfonts.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_dialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vantrell::platform::kApplicationTitle));
    // Menus, tool tips and message boxes speak Chinese in the same faces as the window.
    QApplication::setFont(vantrell::platform::DesignFont(QStringLiteral("Arial"), 9));

    vantrell::platform::QtDialogs dialogs;
    vantrell::ProcessObjects shared(dialogs, vantrell::SystemNumberLocale());
    vantrell::QuietSpeech speech;
    vantrell::QuietReport report;

    vantrell::platform::QtClipboard clipboard;
    vantrell::ExpressionForm form(shared, speech, report, clipboard);
    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
