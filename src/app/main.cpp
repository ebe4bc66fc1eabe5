// Vantrell 多功能计算器: starts the calculator window; closing it ends the program.
#include <QApplication>
#include <QDir>

#include "app/processobjects.h"
#include "app/systemlocale.h"
#include "calculator/expressionform.h"
#include "platform/designfonts.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_dialogs.h"
#include "platform/lazy_sound.h"
#include "speech/report.h"
#include "speech/speech.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vantrell::platform::kApplicationTitle));
    // Menus, tool tips and message boxes speak Chinese in the same faces as the window.
    vantrell::platform::LoadDesignFonts(QCoreApplication::applicationDirPath());
    QApplication::setFont(vantrell::platform::DesignFont(QStringLiteral("Arial"), 9));

    vantrell::platform::QtDialogs dialogs;
    vantrell::ProcessObjects shared(dialogs, vantrell::SystemNumberLocale());
    vantrell::platform::LazySound sound(
        QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(vantrell::platform::kSoundModuleFile)));
    vantrell::Speech speech(shared, sound);
    vantrell::Report report(shared, speech);

    vantrell::platform::QtClipboard clipboard;
    vantrell::ExpressionForm form(shared, speech, report, clipboard);
    dialogs.setParent(&form);
    speech.CreateControls(form, report);
    report.Attach(form);
    form.show();
    return app.exec();
}
