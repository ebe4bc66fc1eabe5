// Keeping the tape as a file and printing it, asked of whoever can: the
// program loads that code with the first use, as printing links a great deal.
#pragma once

#include <string>

class QString;
class QWidget;

namespace vantrell {

namespace platform {
class Dialogs;
}

class Tape;

class TapeKeeping {
public:
    virtual ~TapeKeeping() = default;
    virtual void Export(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                        QWidget* parent, platform::Dialogs& dialogs) = 0;
    virtual void Print(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                       QWidget* parent) = 0;
};

}  // namespace vantrell
