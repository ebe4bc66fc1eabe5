// The faces the window design names, mapped to fonts a Debian desktop has,
// and the symbol-font captions drawn as the Unicode signs of the same meaning.
#pragma once

#include <QFont>
#include <QString>

namespace vantrell::platform {

// Registers the fonts built beside the program; without them the system's serve.
void LoadDesignFonts(const QString& programFolder);

// "Arial", "Arial Black", "Impact", "宋体" and the like, at a point size.
QFont DesignFont(const QString& designFamily, qreal points, bool bold = false);

enum class SymbolFont { Marlett, Wingdings, Webdings };

// What a caption character of a symbol font shows here; the caption itself
// stays the program's own text.
QString SymbolGlyph(SymbolFont font, const QString& caption);

// The font that draws the signs SymbolGlyph returns.
QFont SymbolDisplayFont(qreal points, bool bold = false);

}  // namespace vantrell::platform
