// The objects every main window is made with, put together in one place for
// main() and the window tests alike, so the two cannot wire them differently:
// the engine reading the locale's own grouped figures, the number format, the
// tape session, and the services the window takes around the seams given.
#pragma once

#include <functional>

#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "calculator/userchoices.h"
#include "engine/expressionparser.h"
#include "engine/numbertext.h"
#include "tape/tapesession.h"

namespace vantrell {

struct CalculatorCore {
    explicit CalculatorCore(const NumberLocale& numberLocale) : locale(numberLocale) {
        parser.setNumberLocale(locale);
    }
    CalculatorCore(const CalculatorCore&) = delete;
    CalculatorCore& operator=(const CalculatorCore&) = delete;

    CalculatorServices Services(platform::Dialogs& dialogs, platform::Clipboard& clipboard,
                                SpeechPeer& speech, ReportPeer& report, WindowRequests& windows,
                                TapeKeeping& keeping,
                                std::function<void(const UserChoices&)> keepChoices = {}) {
        return CalculatorServices{locale, format, session, dialogs, clipboard,
                                  speech, report, windows, keeping, std::move(keepChoices)};
    }

    const NumberLocale locale;
    clsExpressionParser parser;
    NumberFormat format;
    TapeSession session{parser, locale, format};
};

}  // namespace vantrell
