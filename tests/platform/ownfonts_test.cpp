// Start-up with the program's own font cuts, the system's fonts taken in once
// the window has painted: what the window draws must look the same before and
// after, and only after has a character outside the cuts a face to fall back on.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>
#include <iterator>
#include <vector>

#include "platform/designfonts.h"

namespace {

// What a label of the main window's sort draws, in pixels.
QImage Drawn(const QString& text, const QFont& font) {
    QLabel label(text);
    label.setFont(font);
    label.adjustSize();
    return label.grab().toImage();
}

// The families whose glyphs draw `text` in `font`, a glyph index 0 named as a missing glyph.
QStringList FacesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes())
            faces.append(glyph == 0 ? QStringLiteral("(missing)") : run.rawFont().familyName());
    }
    return faces;
}

}  // namespace

class OwnFontsTest : public QObject {
    Q_OBJECT

public:
    explicit OwnFontsTest(vantrell::platform::OwnFontsFirst& fonts) : fonts_(fonts) {}

private Q_SLOTS:
    void systemFontsJoinWithoutChangingWhatTheWindowDraws() {
        using vantrell::platform::DesignFont;
        const QString folder = QCoreApplication::applicationDirPath();
        vantrell::platform::LoadDesignFonts(folder);
        // Texts of the main window in each of its faces: Latin, Chinese, symbols, mixed.
        const struct {
            QString text;
            QFont font;
        } samples[] = {
            {QStringLiteral("12,345.60"), DesignFont(QStringLiteral("Arial"), 12, true)},
            {QStringLiteral("总计：壹拾贰元伍角零分"), DesignFont(QStringLiteral("宋体"), 9)},
            {QStringLiteral("Quorvel"), DesignFont(QStringLiteral("Arial Black"), 14.25)},
            {QStringLiteral("St2=300.00"), DesignFont(QStringLiteral("Impact"), 10)},
            {QStringLiteral("∑ ✂ ⌧ ◐"), vantrell::platform::SymbolDisplayFont(12)},
        };
        // Outside every cut: no source of ours writes it.
        const QString rare = QStringLiteral("龘");
        const QFont rareFont = DesignFont(QStringLiteral("宋体"), 12);

        QVERIFY(!fonts_.SystemFontsAdded());
        QStringList families = QFontDatabase::families();
        QVERIFY2(families.contains(QStringLiteral("Vantrell Sans")), qPrintable(families.join(',')));
        QVERIFY2(!families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(',')));
        QCOMPARE(FacesDrawing(rare, rareFont), QStringList{QStringLiteral("(missing)")});
        std::vector<QImage> before;
        for (const auto& sample : samples) before.push_back(Drawn(sample.text, sample.font));

        // Read on a thread, as after the window's first paint: Qt sees nothing of it yet.
        fonts_.StartReading();
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        QCOMPARE(FacesDrawing(rare, rareFont), QStringList{QStringLiteral("(missing)")});
        fonts_.AddSystemFonts(folder);

        QVERIFY(fonts_.SystemFontsAdded());
        families = QFontDatabase::families();
        QVERIFY(families.contains(QStringLiteral("Vantrell Sans")));
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        QVERIFY(families.contains(QStringLiteral("Droid Sans Fallback")));
        QCOMPARE(FacesDrawing(rare, rareFont), QStringList{QStringLiteral("Droid Sans Fallback")});
        for (std::size_t i = 0; i < std::size(samples); ++i) {
            QCOMPARE(QFontInfo(samples[i].font).family(), samples[i].font.family());
            QVERIFY2(Drawn(samples[i].text, samples[i].font) == before[i], qPrintable(samples[i].text));
        }
        // Once only: a second call neither waits nor registers anything again.
        fonts_.AddSystemFonts(folder);
        QCOMPARE(QFontDatabase::families(), families);
    }

private:
    vantrell::platform::OwnFontsFirst& fonts_;
};

int main(int argc, char** argv) {
    // As the program does: before the application, so Qt finds fontconfig set up.
    vantrell::platform::OwnFontsFirst fonts;
    QApplication app(argc, argv);
    OwnFontsTest test(fonts);
    return QTest::qExec(&test, argc, argv);
}

#include "ownfonts_test.moc"
