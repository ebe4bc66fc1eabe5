// Vantrell 多功能计算器: starts the calculator window; closing it ends the program.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app/calculatorcore.h"
#include "app/keptstate.h"
#include "app/lazywindows.h"
#include "app/platformchoice.h"
#include "app/runninginstance.h"
#include "app/systemlocale.h"
#include "app/windowicon.h"
#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "platform/designfonts.h"
#include "platform/lazy_sound.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_dialogs.h"
#include "platform/qtlanguage.h"
#include "platform/widgets.h"
#include "speech/report.h"
#include "speech/speech.h"
#include "tape/tapesession.h"

namespace {

// Reading the system's font configuration takes a few milliseconds of a thread.
constexpr int kSystemFontsReadMs = 50;

constexpr const char* kHelp =
    "usage: vantrell [--no-keep] [--new-window] [true] [QT OPTIONS]\n"
    "The Vantrell calculator window: a calculation tape with subtotals, money words and Mandarin read-out.\n"
    "  --no-keep     read and write no kept tape or choices (a shared computer)\n"
    "  --new-window  open a window of its own, unkept, even when the calculator is running\n"
    "  true          as the last word: the clock window closes itself after each synchronisation\n"
    "  --help        print this help and end\n"
    "  --version     print the version and end\n"
    "Qt's own options are taken too, such as -platform NAME and -display DISPLAY.\n";

// "--help" and "--version" answer on standard output without opening a window.
std::optional<int> AnswerInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vantrell %s\n", VANTRELL_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

bool HasArgument(int argc, char** argv, const char* argument) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0) return true;
    }
    return false;
}

// "--no-keep": nothing is read from or written to the kept files (a shared computer).
bool KeepsFiles(int argc, char** argv) { return !HasArgument(argc, argv, "--no-keep"); }

// A start that opens a window of its own beside a running calculator:
// "--new-window", or "--no-keep" (an unkept window is never the one others come to).
bool OwnWindow(int argc, char** argv) {
    return HasArgument(argc, argv, "--new-window") || !KeepsFiles(argc, argv);
}

// Brought forward by a later start: shown as it was left, over other windows.
void ComeForward(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// The launcher's icon at 48 pixels, built into the program so that a build run
// from its folder shows it too. Title bars and task lists want it small; docks
// and switchers take the large sizes from the icon theme through the desktop
// file. Every size is sent to the X server at start (with 128 and 256 as well,
// 0.6 MB more peak memory), and decoding a PNG costs more than the pixels.
QIcon ApplicationIcon() {
    const QImage image(kWindowIcon, kWindowIconWidth, kWindowIconHeight, QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = AnswerInfoOption(argc, argv)) return *status;
    const bool keepFiles = KeepsFiles(argc, argv);
    // A second start from the launcher brings the running calculator forward
    // and ends, before it reaches the display.
    std::unique_ptr<vantrell::RunningInstance> running;
    if (const auto socket = vantrell::RunningInstanceSocketPath(); socket && !OwnWindow(argc, argv)) {
        auto claim = vantrell::RunningInstance::ClaimOrAsk(*socket);
        if (claim.answered) return EXIT_SUCCESS;
        running = std::move(claim.listener);
    }
    // Set only while Qt reads it, so that programs we start (a browser, a mail
    // program) still choose their own platform.
    const char* platform = vantrell::ChoosePlatform(
        {std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")});
    if (platform != nullptr) setenv("QT_QPA_PLATFORM", platform, 1);
    vantrell::platform::OwnFontsFirst fonts;
    QApplication app(argc, argv);
    if (platform != nullptr) unsetenv("QT_QPA_PLATFORM");
    // Plain ASCII: the X window class is made of it, and window managers,
    // docks and scripts match that byte for byte.
    QApplication::setApplicationName(QStringLiteral("Vantrell"));
    // Docks, task switchers and Wayland compositors match our windows to the
    // launcher by this name; every window takes the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvel.Vantrell"));
    QApplication::setWindowIcon(ApplicationIcon());
    vantrell::platform::LoadQtTranslations(app);
    // Dates and weekdays are written in Chinese where the system names no language.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Menus, tool tips and message boxes speak Chinese in the same faces as the window.
    // A cut missing beside the program (a broken install): the system's fonts
    // are wanted before the window shows, not after.
    if (!vantrell::platform::LoadDesignFonts(QCoreApplication::applicationDirPath()))
        fonts.AddSystemFonts(QCoreApplication::applicationDirPath());
    QApplication::setFont(vantrell::platform::DesignFont(QStringLiteral("Arial"), 9));

    // The few objects the windows share; each window is handed only its pieces.
    vantrell::CalculatorCore core(vantrell::SystemNumberLocale());
    const vantrell::NumberLocale& locale = core.locale;
    vantrell::clsExpressionParser& parser = core.parser;
    vantrell::NumberFormat& format = core.format;
    vantrell::TapeSession& session = core.session;
    vantrell::KeptState kept(keepFiles);

    vantrell::platform::QtDialogs dialogs;
    // The player comes from a module beside the program, loaded in the background.
    vantrell::platform::LazySound sound(vantrell::platform::SoundModuleBesideProgram());
    vantrell::Speech speech(dialogs, sound, session.tape(), format, locale);
    // The report window itself is made on first use and then reads the tape.
    vantrell::Report report(session, speech);
    vantrell::WindowRouter router(report);
    vantrell::platform::QtClipboard clipboard;

    // The other windows and the tape's printing come from a module loaded when
    // one is first wanted.
    vantrell::LazyWindows windows(parser, locale, dialogs);
    // The kept rows are shown at the kept decimals.
    format.DecimalPlaces = static_cast<std::int16_t>(kept.choices().decimals);
    session.Restore(kept.tape());
    kept.Follow(session);
    vantrell::ExpressionForm form(
        core.Services(dialogs, clipboard, speech, report, router, windows,
                      [&kept](const vantrell::UserChoices& choices) { kept.KeepChoices(choices); }));
    form.ApplyChoices(kept.choices());
    // The name task lists show for the borderless window.
    form.setWindowTitle(QString::fromUtf8(vantrell::platform::kApplicationTitle));
    dialogs.setParent(&form);
    router.setMainWindow(&form);
    windows.setMainWindow(
        &form, [&form] { form.Timer3_Timer(); }, [&form] { form.mnuHelpForm_Click(); });
    windows.AddTo(router);
    speech.Attach(form);
    report.Attach(form);
    form.show();
    if (running) running->Serve([&form] { ComeForward(form); });
    // The system's fonts join ours once the window is on the screen: read on
    // a thread from its first paint, put in a moment later (or after a second,
    // when it never paints: started minimised). Read from the start, they held
    // the window back on a machine of two cores.
    const auto addSystemFonts = [&fonts] { fonts.AddSystemFonts(QCoreApplication::applicationDirPath()); };
    vantrell::platform::CallAtFirstPaint(&form, [&form, &fonts, addSystemFonts] {
        fonts.StartReading();
        QTimer::singleShot(kSystemFontsReadMs, &form, addSystemFonts);
    });
    QTimer::singleShot(1000, &form, addSystemFonts);
    // Said once the window is up, each in a box of its own.
    QTimer::singleShot(0, &form, [&kept, &dialogs, &form] {
        kept.SetTeller([&dialogs, &form](const std::string& text) {
            QTimer::singleShot(0, &form, [&dialogs, text] {
                dialogs.Message(text, "", vantrell::platform::MessageIcon::Exclamation,
                                vantrell::platform::MessageButtons::Ok);
            });
        });
    });
    // In the background, so the first key's echo waits neither for the player's
    // module nor for the sound server.
    sound.Prepare();
    const int code = app.exec();
    // Its notifier goes while the event loop's owner is still there.
    running.reset();
    return code;
}
