// The faces the window design names, mapped to fonts a Debian desktop has,
// and the symbol-font captions drawn as the Unicode signs of the same meaning.
#pragma once

#include <QFont>
#include <QString>
#include <thread>

using FcConfig = struct _FcConfig;

namespace vantrell::platform {

// Start-up with the program's own cuts only. Reading the system's font
// configuration and matching each of the window's faces against its hundreds
// of fonts cost more than the rest of start-up together, and the main window
// draws nothing but our cuts; so the system's fonts are read once the window
// has painted, on a thread of their own, and put in a moment later. Made
// before the QApplication, so that Qt finds fontconfig already set up.
class OwnFontsFirst {
public:
    OwnFontsFirst();
    ~OwnFontsFirst();
    OwnFontsFirst(const OwnFontsFirst&) = delete;
    OwnFontsFirst& operator=(const OwnFontsFirst&) = delete;

    // Starts reading the system's configuration on a thread; later calls do nothing.
    void StartReading();

    // Makes the system's fonts (and its rules: aliases, the user's settings)
    // the ones Qt sees, our cuts registered again among them, and has every
    // window draw its text again. Waits for the reading, or reads now when it
    // was never started; later calls do nothing.
    void AddSystemFonts(const QString& programFolder);

    bool SystemFontsAdded() const { return added_; }

private:
    FcConfig* system_ = nullptr;  // written by reader_ until it is joined
    std::thread reader_;
    bool reading_ = false;
    bool added_ = false;
};

// Registers the fonts built beside the program; without them the system's
// serve. Says whether every one of them could be registered.
bool LoadDesignFonts(const QString& programFolder);

// "Arial", "Arial Black", "Impact", "宋体" and the like, at a point size.
QFont DesignFont(const QString& designFamily, qreal points, bool bold = false);

enum class SymbolFont { Marlett, Wingdings, Webdings };

// What a caption character of a symbol font shows here; the caption itself
// stays the program's own text.
QString SymbolGlyph(SymbolFont font, const QString& caption);

// The font that draws the signs SymbolGlyph returns.
QFont SymbolDisplayFont(qreal points, bool bold = false);

}  // namespace vantrell::platform
