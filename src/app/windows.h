// The router's entries for the tools, converter, calendar, clock and help
// windows, and the few objects they share for as long as the program runs.
#pragma once

#include <memory>

#include "app/windowrouter.h"
#include "engine/numbertext.h"

namespace vantrell {

class ExpressionForm;
class clsExpressionParser;
class clsAssets;
class ConstantList;

namespace platform {
class QtDialogs;
class SystemClock;
}  // namespace platform

class SecondaryWindows {
public:
    SecondaryWindows(clsExpressionParser& parser, const NumberLocale& locale, ExpressionForm& mainWindow);
    ~SecondaryWindows();

    void AddTo(WindowRouter& router);

private:
    QWidget* createTools();
    QWidget* createClock();
    void runWizard(int index);

    clsExpressionParser& parser_;
    const NumberLocale& locale_;
    ExpressionForm& main_;
    // Made on first use: the constants listed by every tools window, the
    // wizards (which keep their cash flows), and the system clock.
    std::unique_ptr<platform::QtDialogs> toolsDialogs_;
    std::unique_ptr<ConstantList> constants_;
    std::unique_ptr<clsAssets> assets_;
    std::unique_ptr<platform::SystemClock> systemClock_;
};

}  // namespace vantrell
