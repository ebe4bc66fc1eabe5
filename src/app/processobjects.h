// The objects the whole program shares between its windows. Created once in
// main() and handed to each window; nothing else is process-wide.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/expressionparser.h"
#include "engine/numbertext.h"
#include "platform/dialogs.h"

namespace vantrell {

class ProcessObjects {
public:
    ProcessObjects(platform::Dialogs& dialogs, NumberLocale locale)
        : dialogs_(dialogs), locale_(std::move(locale)) {}

    // The one expression engine, created by whichever window evaluates first.
    clsExpressionParser& SharedParser() {
        if (!parser_) parser_ = std::make_unique<clsExpressionParser>(&dialogs_);
        return *parser_;
    }

    platform::Dialogs& dialogs() { return dialogs_; }
    const NumberLocale& locale() const { return locale_; }

    std::int16_t DecimalPlaces = 2;
    double GrandTotal = 0;

private:
    platform::Dialogs& dialogs_;
    NumberLocale locale_;
    std::unique_ptr<clsExpressionParser> parser_;
};

}  // namespace vantrell
