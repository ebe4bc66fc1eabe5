// Vantrell 多功能计算器: starts the calculator window; closing it ends the program.
#include <QApplication>
#include <QLocale>

#include "app/lazywindows.h"
#include "app/systemlocale.h"
#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "calculator/tape.h"
#include "engine/expressionparser.h"
#include "platform/designfonts.h"
#include "platform/pulse_sound.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_dialogs.h"
#include "speech/report.h"
#include "speech/speech.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vantrell::platform::kApplicationTitle));
    // Dates and weekdays are written in Chinese where the system names no language.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Menus, tool tips and message boxes speak Chinese in the same faces as the window.
    vantrell::platform::LoadDesignFonts(QCoreApplication::applicationDirPath());
    QApplication::setFont(vantrell::platform::DesignFont(QStringLiteral("Arial"), 9));

    // The few objects the windows share; each window is handed only its pieces.
    const vantrell::NumberLocale locale = vantrell::SystemNumberLocale();
    vantrell::clsExpressionParser parser;
    vantrell::NumberFormat format;
    vantrell::Tape tape;

    vantrell::platform::QtDialogs dialogs;
    vantrell::platform::PulseSound sound;
    vantrell::Speech speech(dialogs, sound);
    vantrell::Report report(tape, format, locale, speech);
    vantrell::WindowRouter router(report);
    vantrell::platform::QtClipboard clipboard;

    // The other windows and the tape's printing come from a module loaded when
    // one is first wanted.
    vantrell::LazyWindows windows(parser, locale, dialogs);
    vantrell::ExpressionForm form(vantrell::CalculatorServices{parser, locale, format, tape, dialogs,
                                                               clipboard, speech, report, router, windows});
    dialogs.setParent(&form);
    router.setMainWindow(&form);
    windows.setMainWindow(
        &form, [&form] { form.Timer3_Timer(); }, [&form] { form.mnuHelpForm_Click(); });
    windows.AddTo(router);
    speech.Attach(report);
    report.Attach(form);
    form.show();
    // In the background, so the first key's echo does not wait for the sound server.
    sound.Prepare();
    return app.exec();
}
