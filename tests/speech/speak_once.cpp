// Runs the calculator window with the real sound output and the voice library
// beside this program, has it speak, and quits once the sound has ended.
//
//   speak_once result VALUE [--digits] [--decimals N]
//       reads VALUE aloud as the result of a calculation
//   speak_once keys TEXT [--gap-ms MS]
//       types TEXT into the entry box, one key every MS ms (default 400), and
//       prints the wall-clock time of each key press (ns since the epoch)
//
// Exits 0 when done, 1 when the program showed a message (no library, no sound
// device), 2 on bad arguments, 3 when it did not finish in time.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../calculator/recording_peers.h"
#include "app/calculatorcore.h"
#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "platform/clipboard.h"
#include "platform/lazy_sound.h"
#include "platform/recording_dialogs.h"
#include "speech/form2.h"
#include "speech/report.h"
#include "speech/speech.h"
#include "tape/tape.h"
#include "tape/tapesession.h"

namespace {

using namespace vantrell;

// Long enough for the sound server to have played out what it was given.
constexpr int kDrainMs = 400;
constexpr int kGiveUpMs = 20000;

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Options {
    std::string mode;
    std::string argument;
    bool digits = false;
    int decimals = 2;
    int gapMs = 400;
};

bool Parse(int argc, char** argv, Options& options) {
    if (argc < 3) return false;
    options.mode = argv[1];
    options.argument = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--digits") {
            options.digits = true;
        } else if (option == "--decimals" && i + 1 < argc) {
            options.decimals = std::atoi(argv[++i]);
        } else if (option == "--gap-ms" && i + 1 < argc) {
            options.gapMs = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return (options.mode == "result" || options.mode == "keys") && options.gapMs > 0 && options.decimals >= 0;
}

void PressKey(QWidget* box, QChar character) {
    const int key = character.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    std::printf("%lld\n", NowNs());
    std::fflush(stdout);
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: speak_once result VALUE [--digits] [--decimals N] | keys TEXT [--gap-ms MS]\n");
        return 2;
    }

    platform::RecordingDialogs dialogs;
    CalculatorCore core{NumberLocale{}};
    // The program's own sound output, from the module beside this program,
    // prepared as the program prepares it.
    platform::LazySound sound(platform::SoundModuleBesideProgram());
    Speech speech(dialogs, sound, core.session.tape(), core.format, core.locale);
    Report report(core.session, speech);
    WindowRouter router(report);
    platform::RecordingClipboard clipboard;
    RecordingKeeping keeping;
    ExpressionForm form(core.Services(dialogs, clipboard, speech, report, router, keeping));
    router.setMainWindow(&form);
    speech.Attach(form);
    report.Attach(form);

    const auto finish = [&] {
        // Quit once the last sample has ended and the server has had time to play it.
        const auto drain = [] { QTimer::singleShot(kDrainMs, qApp, [] { QCoreApplication::exit(0); }); };
        if (!sound.IsPlaying()) {
            drain();
            return;
        }
        QObject::connect(&sound, &platform::LazySound::finished, qApp, drain, Qt::SingleShotConnection);
    };

    QObject::connect(&speech, &Speech::voiceLibraryChecked, &form, [&] {
        for (const auto& shown : dialogs.shown())
            std::fprintf(stderr, "speak_once: message: %s\n", shown.text.c_str());
        if (!dialogs.shown().empty()) {
            QCoreApplication::exit(1);
            return;
        }
        if (options.mode == "result") {
            form.LastResult = std::strtod(options.argument.c_str(), nullptr);
            core.format.DecimalPlaces = static_cast<std::int16_t>(options.decimals);
            if (options.digits) form.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
            // Either reading says when it has read its text to the end.
            QObject::connect(&speech, &Speech::textFinished, qApp, finish);
            speech.ReadResult(form.LastResult, core.format.DecimalPlaces);
            return;
        }
        // Each key is timed from the one before, so a late one never crowds the next.
        auto* box = form.findChild<QLineEdit*>(QStringLiteral("ExprText"));
        auto pressNext = std::make_shared<std::function<void(int)>>();
        *pressNext = [&, box, pressNext, keys = QString::fromStdString(options.argument)](int i) {
            if (i == keys.size()) {
                finish();
                return;
            }
            PressKey(box, keys.at(i));
            QTimer::singleShot(options.gapMs, Qt::PreciseTimer, box, [pressNext, i] { (*pressNext)(i + 1); });
        };
        QTimer::singleShot(options.gapMs, Qt::PreciseTimer, box, [pressNext] { (*pressNext)(0); });
    });
    QTimer::singleShot(kGiveUpMs, qApp, [] {
        std::fprintf(stderr, "speak_once: gave up after %d ms\n", kGiveUpMs);
        QCoreApplication::exit(3);
    });

    form.show();
    sound.Prepare();
    return app.exec();
}
