// The calculator window in each locale its users run it in: a figure typed or
// pasted as the window writes it records that number, and a figure that could
// be meant two ways is refused in the error box with the reason.
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <cmath>

#include "app/systemlocale.h"
#include "engine/numbertext.h"
#include "formfixture.h"

using namespace vantrell;

class LocaleFiguresTest : public QObject, private FormFixture {
    Q_OBJECT

    void openIn(const QString& name) {
        locale = NumberLocaleOf(QLocale(name));
        open();
    }
    QString written(double value, int decimals = 2) {
        return QString::fromStdString(TapeText(value, decimals, locale));
    }

private Q_SLOTS:
    void cleanup() { close(); }

    void theLocalesWriteAsTheirUsersDo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("thousands");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("1,234.50");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN") << QStringLiteral("1,234.50");
        QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << QStringLiteral("1,234.50");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("1,234.50");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("1.234,50");
        QTest::newRow("fr_FR") << QStringLiteral("fr_FR") << QStringLiteral("1\u202f234,50");
    }
    // What the tape writes, typed back and pasted back, records the same number.
    void theLocalesWriteAsTheirUsersDo() {
        QFETCH(QString, name);
        QFETCH(QString, thousands);
        openIn(name);
        QCOMPARE(written(1234.5), thousands);
        calculate(QStringLiteral("1234*3"));
        calculate(QStringLiteral("1280"));
        const QStringList shown = form->TapeResults();
        QCOMPARE(shown, (QStringList{written(3702), written(1280)}));
        // As typed (the narrow no-break space has no key of its own), and pasted.
        entry()->setText(shown[0]);
        press(Qt::Key_Return);
        QGuiApplication::clipboard()->setText(shown[1]);
        entry()->paste();
        QTRY_COMPARE(entry()->text(), shown[1]);
        press(Qt::Key_Return);
        QCOMPARE(dialogs->shown().size(), size_t{0});
        QCOMPARE(form->TapeResults(), (QStringList{shown[0], shown[1], shown[0], shown[1]}));
        QCOMPARE(label("Label5")->text(), QString::fromStdString(FixedText(2 * (3702 + 1280), 2, locale)));
    }

    void typedFigures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("recorded");  // NaN: refused
        const double refused = std::nan("");
        for (const char* name : {"C", "zh_CN", "zh_TW", "en_US"}) {
            const QString locale = QString::fromLatin1(name);
            QTest::addRow("%s 1,280.00", name) << locale << QStringLiteral("1,280.00") << 1280.0;
            QTest::addRow("%s 1.280", name) << locale << QStringLiteral("1.280") << 1.28;
            QTest::addRow("%s 1,5", name) << locale << QStringLiteral("1,5") << refused;
            QTest::addRow("%s 1.234,56", name) << locale << QStringLiteral("1.234,56") << refused;
        }
        const QString de = QStringLiteral("de_DE");
        QTest::newRow("de_DE 1.280") << de << QStringLiteral("1.280") << 1280.0;
        QTest::newRow("de_DE 1234,5") << de << QStringLiteral("1234,5") << 1234.5;
        QTest::newRow("de_DE 1.234,56") << de << QStringLiteral("1.234,56") << 1234.56;
        QTest::newRow("de_DE 1,28") << de << QStringLiteral("1,28") << 1.28;
        QTest::newRow("de_DE 1.28") << de << QStringLiteral("1.28") << refused;
        QTest::newRow("de_DE 1,280.00") << de << QStringLiteral("1,280.00") << refused;
        const QString fr = QStringLiteral("fr_FR");
        QTest::newRow("fr_FR 1 280,5") << fr << QStringLiteral("1 280,5") << 1280.5;
        QTest::newRow("fr_FR 1234,5") << fr << QStringLiteral("1234,5") << 1234.5;
        QTest::newRow("fr_FR 1.5") << fr << QStringLiteral("1.5") << refused;
    }
    // Typed as the locale writes figures: recorded as that number, or refused
    // with the reason and the locale's own way, the text kept for correction.
    void typedFigures() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(double, recorded);
        openIn(name);
        calculate(typed);
        if (!std::isnan(recorded)) {
            QCOMPARE(dialogs->shown().size(), size_t{0});
            QCOMPARE(form->LastResult, recorded);
            QCOMPARE(form->TapeResults(), QStringList{written(recorded)});
            return;
        }
        QCOMPARE(dialogs->shown().size(), size_t{1});
        const QString told = QString::fromStdString(dialogs->shown()[0].text);
        QVERIFY2(told.contains(QStringLiteral("写法不明确")), qPrintable(told));
        QVERIFY2(told.contains(written(1234.56)), qPrintable(told));
        QCOMPARE(tape()->topLevelItemCount(), 0);
        QCOMPARE(entry()->text(), typed);
    }

    // A column pasted from a German sheet becomes a row a figure.
    void aPastedGermanColumnBecomesRows() {
        openIn(QStringLiteral("de_DE"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1.280\n1,5\n2.000,25\n"));
        entry()->paste();
        QTRY_COMPARE(form->TapeExpressions().size(), 3);
        QCOMPARE(form->TapeResults(), (QStringList{"1.280,00", "1,50", "2.000,25"}));
        QCOMPARE(label("Label5")->text(), QStringLiteral("3281,75"));
    }
};

QTEST_MAIN(LocaleFiguresTest)
#include "localefigures_test.moc"
