// What the main window may ask of the other windows: open one by its id. The
// router in src/app answers, so no window includes another window's header.
#pragma once

namespace vantrell {

enum class WindowId {
    Report,          // the voice-check report window, under the main window
    ToolsFormula,    // the tools window on its formula page
    ToolsFinance,    // ... on its finance page
    ToolsEquations,  // ... on its equations page
    About,           // the tools window's About face
    Converter,
    Calendar,
    Clock,
    Help,
};

class WindowRequests {
public:
    virtual ~WindowRequests() = default;
    // Creates the window on first use, or only activates it when it is open.
    virtual void Open(WindowId id) = 0;
    // Whether the program has that window; the controls that open it are
    // enabled only then.
    virtual bool CanOpen(WindowId id) const = 0;
    // Closes every other window before the main window goes.
    virtual void CloseAll() = 0;
};

}  // namespace vantrell
