#include "platform/designfonts.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

namespace vantrell::platform {

namespace {

const char* const kCjkFamily = "Vantrell CJK";
const char* const kSansFamily = "Vantrell Sans";
const char* const kSymbolFamily = "Vantrell Symbols";
// FreeType keeps memory for every face it hints (about 0.24 MB over the faces the
// main window shows); unhinted they look the same at the sizes the windows use.
constexpr QFont::HintingPreference kHinting = QFont::PreferNoHinting;

// The cuts built beside the program (see scripts/subset_font.py).
const char* const kFontFiles[] = {
    "VantrellCJK.ttf",         "VantrellSans-Regular.ttf",    "VantrellSans-Bold.ttf",
    "VantrellNarrow-Bold.ttf", "VantrellSymbols-Regular.ttf", "VantrellSymbols-Bold.ttf",
};

struct Face {
    const char* family;  // our cut
    const char* system;  // the full face it was cut from, for characters outside the cut
    QFont::Weight weight;
    int stretch;
};

// Liberation Sans has Arial's metrics; DejaVu Sans Condensed Bold is the
// closest narrow heavy face to Impact. The Chinese texts are drawn from a cut
// of Droid Sans Fallback.
Face MapDesignFamily(const QString& designFamily) {
    const QString name = designFamily.toLower();
    if (name == QLatin1String("impact")) {
        return {"Vantrell Narrow", "DejaVu Sans", QFont::Bold, QFont::Condensed};
    }
    if (name == QLatin1String("arial black")) {
        return {kSansFamily, "Liberation Sans", QFont::Black, QFont::Unstretched};
    }
    if (name == QStringLiteral("宋体") || name == QLatin1String("simsun")) {
        return {kCjkFamily, "Droid Sans Fallback", QFont::Normal, QFont::Unstretched};
    }
    return {kSansFamily, "Liberation Sans", QFont::Normal, QFont::Unstretched};
}

// What the face cannot draw comes from our other cuts first (Chinese from the
// Chinese cut, ASCII from the Latin one, as the Chinese fonts have no Latin
// letters), and only then from the full faces: a glyph looked up in a full
// face costs that face's pages, whether it has the glyph or not.
void SetFallbacks(QFont& font, const char* family, const char* system) {
    QStringList families;
    for (const char* name : {family, kSansFamily, kCjkFamily, system, "Droid Sans Fallback"}) {
        const QString entry = QString::fromLatin1(name);
        if (!families.contains(entry)) families.append(entry);
    }
    font.setFamilies(families);
}

}  // namespace

OwnFontsFirst::OwnFontsFirst() {
    // An empty configuration: no folders, no rules. Qt adds our cuts to it.
    FcConfig* own = FcConfigCreate();
    if (own == nullptr || FcConfigSetCurrent(own) == FcFalse) {
        if (own != nullptr) FcConfigDestroy(own);
        added_ = true;  // fontconfig goes its usual way
        return;
    }
    FcConfigDestroy(own);  // the current configuration holds it now
}

OwnFontsFirst::~OwnFontsFirst() {
    if (reader_.joinable()) reader_.join();
    if (system_ != nullptr) FcConfigDestroy(system_);
}

void OwnFontsFirst::StartReading() {
    if (added_ || reading_) return;
    reading_ = true;
    // fontconfig alone: the thread touches nothing of Qt's.
    reader_ = std::thread([this] { system_ = FcInitLoadConfigAndFonts(); });
}

void OwnFontsFirst::AddSystemFonts(const QString& programFolder) {
    if (added_) return;
    StartReading();
    added_ = true;
    reader_.join();
    if (system_ == nullptr) return;  // the system's configuration is unreadable: ours must do
    const bool made = FcConfigSetCurrent(system_) == FcTrue;
    FcConfigDestroy(system_);
    system_ = nullptr;
    if (!made) return;
    // Qt reads the font list again at its next question, our cuts with it.
    QFontDatabase::removeAllApplicationFonts();
    LoadDesignFonts(programFolder);
    // The same faces, found again: the text looks as it did, and what our
    // cuts lack (a name typed in, a file's name) now has a face to fall back on.
    for (QWidget* window : QApplication::topLevelWidgets()) window->update();
}

bool LoadDesignFonts(const QString& programFolder) {
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("fonts")));
    bool all = true;
    for (const char* file : kFontFiles)
        all = QFontDatabase::addApplicationFont(folder.filePath(QString::fromLatin1(file))) >= 0 && all;
    return all;
}

QFont DesignFont(const QString& designFamily, qreal points, bool bold) {
    const Face face = MapDesignFamily(designFamily);
    QFont font(QString::fromLatin1(face.family));
    font.setPointSizeF(points);
    font.setWeight(bold && face.weight < QFont::Bold ? QFont::Bold : face.weight);
    if (face.stretch != QFont::Unstretched) font.setStretch(face.stretch);
    SetFallbacks(font, face.family, face.system);
    font.setHintingPreference(kHinting);
    return font;
}

QString SymbolGlyph(SymbolFont font, const QString& caption) {
    static const QHash<QString, QString> marlett{
        {QStringLiteral("u"), QStringLiteral("▾")},  // small down arrow
        {QStringLiteral("v"), QStringLiteral("▭")},  // restore: a small window
        {QStringLiteral("3"), QStringLiteral("◀")},  // left-pointing triangle
        {QStringLiteral("4"), QStringLiteral("▶")},  // right-pointing triangle
        {QStringLiteral("8"), QStringLiteral("▶")},  // right arrow
    };
    static const QHash<QString, QString> wingdings{
        {QStringLiteral("E"), QStringLiteral("✕")},   // exit
        {QStringLiteral("["), QStringLiteral("◐")},   // change the background
        {QStringLiteral("H"), QStringLiteral("▁")},   // minimise
        {QStringLiteral("y"), QStringLiteral("∑")},   // subtotal
        {QStringLiteral("\""), QStringLiteral("✂")},  // delete one
        {QStringLiteral("x"), QStringLiteral("⌧")},   // clear all
        {QStringLiteral("2"), QStringLiteral("☰")},   // list
    };
    static const QHash<QString, QString> webdings{
        {QStringLiteral("@"), QStringLiteral("⚙")},  // tools
        // The finance wizards' pictograms, one per wizard.
        {QStringLiteral("A"), QStringLiteral("¥")},  // savings
        {QStringLiteral("B"), QStringLiteral("%")},  // loan interest
        {QStringLiteral("C"), QStringLiteral("↗")},  // rate of return
        {QStringLiteral("D"), QStringLiteral("⇣")},  // repayment period
        {QStringLiteral("E"), QStringLiteral("↘")},  // depreciation
        {QStringLiteral("F"), QStringLiteral("↓")},  // straight-line depreciation
        {QStringLiteral("G"), QStringLiteral("☂")},  // pension
        {QStringLiteral("H"), QStringLiteral("▤")},  // repayment schedule
        {QStringLiteral("I"), QStringLiteral("⇄")},  // monthly payment
        {QStringLiteral("J"), QStringLiteral("∑")},  // net present value
    };
    const QHash<QString, QString>& table =
        font == SymbolFont::Marlett ? marlett : (font == SymbolFont::Wingdings ? wingdings : webdings);
    return table.value(caption, caption);
}

QFont SymbolDisplayFont(qreal points, bool bold) {
    QFont font(QString::fromLatin1(kSymbolFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    SetFallbacks(font, kSymbolFamily, "DejaVu Sans");
    font.setHintingPreference(kHinting);
    return font;
}

}  // namespace vantrell::platform
