#include "platform/designfonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>

namespace vantrell::platform {

namespace {

const char* const kCjkFamily = "Vantrell CJK";

struct Face {
    const char* family;
    QFont::Weight weight;
    int stretch;
};

// Liberation Sans has Arial's metrics; DejaVu Sans Condensed Bold is the
// closest narrow heavy face to Impact. The Chinese texts are drawn from a cut
// of Droid Sans Fallback holding just the characters the program writes (built
// beside the program); anything else falls back to the full font.
Face MapDesignFamily(const QString& designFamily) {
    const QString name = designFamily.toLower();
    if (name == QLatin1String("impact")) return {"DejaVu Sans", QFont::Bold, QFont::Condensed};
    if (name == QLatin1String("arial black")) return {"Liberation Sans", QFont::Black, QFont::Unstretched};
    if (name == QStringLiteral("宋体") || name == QLatin1String("simsun")) {
        return {kCjkFamily, QFont::Normal, QFont::Unstretched};
    }
    return {"Liberation Sans", QFont::Normal, QFont::Unstretched};
}

}  // namespace

void LoadDesignFonts(const QString& programFolder) {
    QFontDatabase::addApplicationFont(QDir(programFolder).filePath(QStringLiteral("fonts/VantrellCJK.ttf")));
}

QFont DesignFont(const QString& designFamily, qreal points, bool bold) {
    const Face face = MapDesignFamily(designFamily);
    QFont font(QString::fromLatin1(face.family));
    font.setPointSizeF(points);
    font.setWeight(bold && face.weight < QFont::Bold ? QFont::Bold : face.weight);
    if (face.stretch != QFont::Unstretched) font.setStretch(face.stretch);
    // Chinese text in a Latin face falls back to the CJK sans, not a random one.
    font.setFamilies({QString::fromLatin1(face.family), QString::fromLatin1(kCjkFamily),
                     QStringLiteral("Droid Sans Fallback")});
    return font;
}

QString SymbolGlyph(SymbolFont font, const QString& caption) {
    static const QHash<QString, QString> marlett{
        {QStringLiteral("u"), QStringLiteral("▾")},  // small down arrow
        {QStringLiteral("v"), QStringLiteral("▭")},  // restore: a small window
        {QStringLiteral("3"), QStringLiteral("◀")},  // left-pointing triangle
        {QStringLiteral("4"), QStringLiteral("▶")},  // right-pointing triangle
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
    };
    const QHash<QString, QString>& table =
        font == SymbolFont::Marlett ? marlett : (font == SymbolFont::Wingdings ? wingdings : webdings);
    return table.value(caption, caption);
}

QFont SymbolDisplayFont(qreal points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace vantrell::platform
