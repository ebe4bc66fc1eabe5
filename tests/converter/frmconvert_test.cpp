// The converter window: the order in which its events convert and present.
#include "converter/frmconvert.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "converter/figurebox.h"
#include "platform/twips.h"

using namespace vantrell;

namespace {

// Rows of the length category.
constexpr int kKm = 0;
// Row 1, labelled 米(m) as opensOnLengthWithEmptyRows checks; 1 km shows here as 1,000.00.
constexpr int kMetre = 1;
constexpr int kCm = 3;
constexpr int kMm = 4;
// Row 9 carries the largest figures in these tests: 1 km stores there as 1E+18.
constexpr int kFm = 9;

// Temperature rows.
constexpr int kCelsius = 0;
// Rows reached after clicking category 7, which shows only rows 0 to 2.
constexpr int kFahrenheit = 1;
constexpr int kKelvin = 2;

}  // namespace

// Each test slot gets a fresh frmConvert from init and drives it through its named child controls
// as a user would. It then checks both the shown text and the stored state (boxValue, curIndex,
// sciFormat).
class FrmConvertTest : public QObject {
    Q_OBJECT

    QPointer<frmConvert> form;

    template <typename T>
    T* find(const QString& name) {
        // qFatal ends the whole run when a control name is missing, rather than letting the test
        // dereference null.
        T* widget = form->findChild<T*>(name);
        if (widget == nullptr) qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // Controls are found by object name with the row or index as suffix, e.g. txtBox_9 for kFm.
    QLineEdit* box(int row) { return find<QLineEdit>(QStringLiteral("txtBox_%1").arg(row)); }
    QLabel* label(int row) { return find<QLabel>(QStringLiteral("Label1_%1").arg(row)); }
    QRadioButton* category(int index) { return find<QRadioButton>(QStringLiteral("Option1_%1").arg(index)); }
    QScrollBar* decimals() { return find<QScrollBar>(QStringLiteral("HScroll1")); }
    QLineEdit* hint() { return find<QLineEdit>(QStringLiteral("Text2")); }
    QCheckBox* unformatted() { return find<QCheckBox>(QStringLiteral("Check1")); }

    // Types into a row as the user does: each key pressed and released there.
    void type(int row, const QString& text) {
        // Focus and select-all come first, so the keys replace whatever the row held and reach the
        // form's key handling as real typing does.
        box(row)->setFocus();
        box(row)->selectAll();
        QTest::keyClicks(box(row), text);
    }
    // Moving onto a row's label makes the form put that row's stored value in the hint line Text2,
    // as hoverShowsTheStoredValue checks.
    void hover(int row) { QTest::mouseMove(label(row), QPoint(3, 3)); }
    // Follows the focus chain past widgets lacking Qt::TabFocus. Returns the widget itself when
    // the chain holds no other tab stop.
    static QWidget* nextTabStop(QWidget* widget) {
        QWidget* next = widget->nextInFocusChain();
        while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next;
    }
    // Texts of rows 0 to rows - 1, so a whole column can be compared at once.
    QStringList shown(int rows) {
        QStringList texts;
        for (int i = 0; i < rows; ++i) texts << box(i)->text();
        return texts;
    }

private Q_SLOTS:
    // QtTest calls init before and cleanup after each test slot, so no state crosses tests.
    // Waiting for exposure lets the geometry and rendering checks see a laid-out window.
    void init() {
        form = new frmConvert(NumberLocale{});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // form is a QPointer, so after the window has deleted itself (closingDeletesTheWindow) it
    // reads null and delete does nothing.
    void cleanup() { delete form; }

    // Starting state: category 0 with 24 visible empty rows, Option3 presentation, 2 decimals
    // mirrored in Text1, and the usual hint.
    void opensOnLengthWithEmptyRows() {
        QCOMPARE(form->windowTitle(), QStringLiteral("单位换算器"));
        QVERIFY(category(0)->isChecked());
        QCOMPARE(label(0)->text(), QStringLiteral("公里(km)"));
        QCOMPARE(label(23)->text(), QStringLiteral("(国际)链(chain)"));
        QCOMPARE(box(kMetre)->accessibleName(), QStringLiteral("米(m)"));
        for (int i = 0; i < 24; ++i) QVERIFY(box(i)->isVisible() && box(i)->text().isEmpty());
        QVERIFY(find<QRadioButton>(QStringLiteral("Option3"))->isChecked());
        QCOMPARE(decimals()->value(), 2);
        QCOMPARE(find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("2"));
        QVERIFY(hint()->text().startsWith(QStringLiteral("提示：")));
        // A few controls at their places, in twips / 15.
        QCOMPARE(find<QWidget>(QStringLiteral("client"))->size(), QSize(Px(8115), Px(5400)));
        QCOMPARE(box(12)->geometry(), TwipRect(5580, 210, 2250, 270));
        QCOMPARE(box(11)->geometry(), TwipRect(1440, 3435, 2250, 270));
        QCOMPARE(category(8)->geometry(), TwipRect(6360, 1140, 1245, 300));
        QCOMPARE(find<QPushButton>(QStringLiteral("Command1"))->geometry(), TwipRect(6795, 690, 1050, 300));
    }

    // The frame's own drawing (border and caption) leaves every control in it clear.
    void theFormatFrameDrawsNothingUnderItsControls() {
        // Renders only the frame into a transparent image, because empty RenderFlags leave out its
        // background and children. Any opaque pixel inside a direct child's rectangle means the
        // frame paints under that control.
        auto* frame = find<QGroupBox>(QStringLiteral("Frame2"));
        QImage drawn(frame->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        frame->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        int inked = 0;
        for (const QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Clipped to the image, since a child may reach past the frame's own area.
            const QRect place = control->geometry().intersected(drawn.rect());
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    if (qAlpha(drawn.pixel(x, y)) != 0) {
                        ++inked;
                        // Only the first inked pixel is logged, with its control's name and
                        // position.
                        if (inked == 1)
                            qWarning("drawn under %s at %d,%d", qPrintable(control->objectName()), x, y);
                    }
                }
            }
        }
        QCOMPARE(inked, 0);
        // The border is drawn at all: along the frame's left edge below the caption.
        QVERIFY(qAlpha(drawn.pixel(0, frame->height() / 2)) != 0);
    }

    // Clicking an already checked radio button must leave it checked. The category and
    // presentation groups are independent, so choosing category 3 leaves Option3 checked.
    void choosingAgainKeepsEachChoice() {
        type(kKm, QStringLiteral("1"));
        category(0)->click();
        QVERIFY(category(0)->isChecked());
        QVERIFY(find<QRadioButton>(QStringLiteral("Option3"))->isChecked());
        find<QRadioButton>(QStringLiteral("Option3"))->click();
        QVERIFY(find<QRadioButton>(QStringLiteral("Option3"))->isChecked());
        QVERIFY(category(0)->isChecked());
        category(3)->click();
        QVERIFY(!category(0)->isChecked());
        QVERIFY(find<QRadioButton>(QStringLiteral("Option3"))->isChecked());
    }

    // Tab goes down the rows as they are read: the left column, then the right.
    void tabOrderRunsDownEachColumn() {
        // Box 11 sits at 1440, 3435 twips and box 12 at 5580, 210. Rows 0 to 11 therefore form the
        // left column and rows 12 to 23 the right, and the step from 11 to 12 crosses between
        // columns.
        QCOMPARE(nextTabStop(box(0)), box(1));
        QCOMPARE(nextTabStop(box(10)), box(11));
        QCOMPARE(nextTabStop(box(11)), box(12));
        QCOMPARE(nextTabStop(box(12)), box(13));
        QCOMPARE(nextTabStop(box(22)), box(23));
    }

    void typingConverts_data() {
        QTest::addColumn<int>("categoryIndex");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("otherRow");
        QTest::addColumn<QString>("otherShown");
        // Length rows at the default 2 decimals with grouping. Negatives show in parentheses, and
        // grouped input such as 1,500 m reads as 1500, giving 1.50 km.
        QTest::newRow("km into m") << 0 << kKm << "1" << kMetre << "1,000.00";
        QTest::newRow("km into cm") << 0 << kKm << "1" << kCm << "100,000.00";
        QTest::newRow("negative in parentheses") << 0 << kKm << "-1" << kMetre << "(1,000.00)";
        QTest::newRow("grouped input") << 0 << kMetre << "1,500" << kKm << "1.50";
        // -40 ℃ equals -40 ℉, and 212 ℉ is 100 ℃.
        QTest::newRow("temperature with a sign") << 7 << kCelsius << "-40" << kFahrenheit << "-40.00";
        QTest::newRow("212 °F") << 7 << kFahrenheit << "212" << kCelsius << "100.00";
        // Category 3, rows 9 and 10: 2 斤 is 20 两.
        QTest::newRow("斤 into 两") << 3 << 9 << "2" << 10 << "20.00";
    }
    void typingConverts() {
        QFETCH(int, categoryIndex);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, otherRow);
        QFETCH(QString, otherShown);
        // The category is chosen first, since switching category clears every row.
        category(categoryIndex)->click();
        type(row, typed);
        QCOMPARE(box(otherRow)->text(), otherShown);
        // The typed row keeps what was typed.
        QCOMPARE(box(row)->text(), typed);
        // The typed row becomes current, and its stored value is the typed text itself rather than
        // a reformatted one.
        QCOMPARE(form->curIndex(), row);
        QCOMPARE(QString::fromStdString(form->boxValue(row)), typed);
    }

    // After text that does not read as a number no row shows a value for
    // something else. Each case first converts 1, then leaves the source box
    // holding `typed`, reached the way a user reaches it.
    void textThatIsNoNumberEmptiesTheOtherRows_data() {
        QTest::addColumn<int>("categoryIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::newRow("letters") << 0 << "abc"
                                 << "keys";
        // Typed key by key, the text passes through 1e4 and 1e40, which are numbers, before ending
        // out of range.
        QTest::newRow("1e400 key by key") << 0 << "1e400"
                                          << "keys";
        QTest::newRow("a lone sign") << 0 << "-"
                                     << "keys";
        // 5000 nines is about 1E+5000, beyond the double range.
        QTest::newRow("5,000 digits pasted") << 0 << QString(5000, QLatin1Char('9')) << "paste";
        QTest::newRow("pasted with the mouse's menu") << 0 << "abc"
                                                      << "paste without a key";
        QTest::newRow("the number deleted") << 0 << ""
                                            << "backspace";
        QTest::newRow("temperature: letters") << 7 << "abc"
                                              << "keys";
        QTest::newRow("temperature: 1e400") << 7 << "1e400"
                                            << "keys";
    }
    void textThatIsNoNumberEmptiesTheOtherRows() {
        QFETCH(int, categoryIndex);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        category(categoryIndex)->click();
        // Category 7 shows 3 rows and length shows 24; only the visible rows are checked.
        const int rows = categoryIndex == 7 ? 3 : 24;
        // Converting 1 first fills the other rows, so the test sees them emptied rather than never
        // filled.
        type(0, QStringLiteral("1"));
        QVERIFY(!box(1)->text().isEmpty());
        if (how == QLatin1String("keys")) {
            type(0, typed);
        } else if (how == QLatin1String("backspace")) {
            // Backspace at the end of "1" leaves the box empty.
            box(0)->setFocus();
            QTest::keyClick(box(0), Qt::Key_End);
            QTest::keyClick(box(0), Qt::Key_Backspace);
        } else {
            // Both paste paths replace the selected "1" from the clipboard. The second calls
            // QLineEdit::paste with no key event, so the rows must empty on the text change alone.
            QGuiApplication::clipboard()->setText(typed);
            box(0)->setFocus();
            box(0)->selectAll();
            if (how == QLatin1String("paste")) {
                QTest::keyClick(box(0), Qt::Key_V, Qt::ControlModifier);
            } else {
                box(0)->paste();  // what the context menu's 粘贴 does: no key at all
            }
        }
        QCOMPARE(box(0)->text(), typed);
        QCOMPARE(QString::fromStdString(form->boxValue(0)), typed);
        QCOMPARE(shown(rows).mid(1), QStringList(rows - 1, QString()));
        // The stored values are emptied as well as the shown text.
        for (int row = 1; row < rows; ++row) QCOMPARE(form->boxValue(row), std::string());
        // A re-render brings nothing back, and leaves the typed text as it is.
        decimals()->setValue(3);
        QCOMPARE(shown(rows).mid(1), QStringList(rows - 1, QString()));
        QCOMPARE(box(0)->text(), typed);
    }

    void aValueTooLargeForOneRowEmptiesThatRowOnly() {
        type(kKm, QStringLiteral("1"));
        QVERIFY(!box(kFm)->text().isEmpty());
        // 1e300 km is 1E+318 fm, past the largest double of about 1.8E+308, so only row kFm
        // empties while 米(m) stores 1E+303.
        type(kKm, QStringLiteral("1e300"));
        QCOMPARE(form->boxValue(kFm), std::string());
        QCOMPARE(box(kFm)->text(), QString());
        QCOMPARE(form->boxValue(kMetre), std::string("1E+303"));
    }

    // A figure the box cannot hold at the design face is drawn whole in a
    // smaller one, or elided where no readable face holds it, never cut.
    void longFiguresAreShrunkOrVisiblyElided_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<bool>("elided");
        // figure is the full text the row holds, and smaller and elided say how FigureBox must
        // draw it at that row's width. An empty figure skips the text check.
        QTest::newRow("1 km in m") << "1" << kMetre << "1,000.00" << false << false;
        QTest::newRow("1 km in fm") << "1" << kFm << "1,000,000,000,000,000,000.00" << true << false;
        QTest::newRow("1000 km in fm")
            << "1000" << kFm << "1,000,000,000,000,000,000,000.00" << true << false;
        // Too long for any readable face: drawn in scientific form, never cut.
        QTest::newRow("1e300 km in m") << "1e300" << kMetre << "" << false << false;
        QTest::newRow("1e23 km in m") << "1e23" << kMetre << "" << false << false;
    }
    void longFiguresAreShrunkOrVisiblyElided() {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, figure);
        QFETCH(bool, smaller);
        QFETCH(bool, elided);
        // Measured before any figure is shown, as the reference for the smaller column.
        const int designPixels = QFontInfo(box(kKm)->font()).pixelSize();
        type(kKm, typed);
        auto* figureBox = qobject_cast<FigureBox*>(box(row));
        QVERIFY(figureBox != nullptr);
        if (!figure.isEmpty()) QCOMPARE(figureBox->text(), figure);
        QVERIFY(!figureBox->hasFocus());
        const QString drawn = figureBox->shownText();
        // What is drawn fits the box at the face it is drawn in.
        QVERIFY2(QFontMetrics(figureBox->font()).horizontalAdvance(drawn) <= figureBox->textWidth(),
                 qPrintable(drawn));
        QCOMPARE(QFontInfo(figureBox->font()).pixelSize() < designPixels, smaller);
        QCOMPARE(figureBox->isElided(), elided);
        QVERIFY2(!drawn.contains(QChar(0x2026)), qPrintable(drawn));
        // In compact form the drawn text is scientific and the tooltip carries the full figure. A
        // figure drawn as it stands has no tooltip.
        if (figureBox->isCompact()) {
            QVERIFY2(drawn.contains(QStringLiteral("E+")), qPrintable(drawn));
            QCOMPARE(figureBox->toolTip(), figureBox->text());
        } else if (elided) {
            QVERIFY2(drawn.contains(QChar(0x2026)), qPrintable(drawn));
            QCOMPARE(figureBox->toolTip(), figureBox->text());
        } else {
            QCOMPARE(drawn, figureBox->text());
            QVERIFY(figureBox->toolTip().isEmpty());
        }
    }

    void decimalsReRenderEveryRowInParentheses() {
        category(7)->click();
        type(kCelsius, QStringLiteral("-40"));
        // -40 ℃ is -40 ℉ and 233.15 K.
        QCOMPARE(box(kFahrenheit)->text(), QStringLiteral("-40.00"));
        // A decimals change re-renders every row, the typed one included, so Celsius turns from
        // -40 into (40.000).
        decimals()->setValue(3);
        QCOMPARE(find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("3"));
        QCOMPARE(box(kCelsius)->text(), QStringLiteral("(40.000)"));
        QCOMPARE(box(kFahrenheit)->text(), QStringLiteral("(40.000)"));
        QCOMPARE(box(2)->text(), QStringLiteral("233.150"));
    }

    void thirtyTwoDecimalsAreZerosPastFifteenDigits() {
        // 100 mm stores 0.1 in the metre row and 0.0001 in the km row.
        type(kMm, QStringLiteral("100"));
        QCOMPARE(form->boxValue(kMetre), std::string("0.1"));
        // At 32 decimals, the places past the stored value's digits are filled with zeros, not
        // with further digits of the binary double nearest 0.1.
        decimals()->setValue(32);
        QCOMPARE(box(kMetre)->text(), QStringLiteral("0.10000000000000000000000000000000"));
        QCOMPARE(box(kKm)->text(), QStringLiteral("0.00010000000000000000000000000000"));
    }

    void scientificPresentation() {
        type(kKm, QStringLiteral("1"));
        // Option2 selects scientific form, and sciFormat follows the decimals: 0.00E+ at 2
        // decimals and 0.E+ at 0.
        find<QRadioButton>(QStringLiteral("Option2"))->click();
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1.00E+3"));
        QCOMPARE(box(kMm)->text(), QStringLiteral("1.00E+6"));
        QCOMPARE(box(kKm)->text(), QStringLiteral("1.00E+0"));
        QCOMPARE(form->sciFormat(), std::string("0.00E+"));
        decimals()->setValue(0);
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1.E+3"));
        QCOMPARE(form->sciFormat(), std::string("0.E+"));
        // Back to natural: only a conversion run, so the typed row keeps its scientific text.
        find<QRadioButton>(QStringLiteral("Option3"))->click();
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1,000"));
        QCOMPARE(box(kKm)->text(), QStringLiteral("1.E+0"));
    }

    void aRoundedDisplayIsNeverConvertedFrom() {
        // 1.5 km shows as 2.E+0 with no decimals; the stored 1.5 still counts.
        type(kKm, QStringLiteral("1.5"));
        // The km row shows 2.E+0 once both presentation settings apply, but 米(m) is rendered from
        // its stored 1500. Unformatted then shows that value as it is.
        decimals()->setValue(0);
        find<QRadioButton>(QStringLiteral("Option2"))->click();
        QCOMPARE(box(kKm)->text(), QStringLiteral("2.E+0"));
        QCOMPARE(box(kMetre)->text(), QStringLiteral("2.E+3"));
        QCOMPARE(form->boxValue(kMetre), std::string("1500"));
        unformatted()->click();
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1500"));
    }

    void tabIntoAFilledRowOnlyPicksIt() {
        type(kMetre, QStringLiteral("1"));
        // 1 m is 0.001 km, which rounds to 0.00 at 2 decimals while the stored value keeps 0.001.
        QCOMPARE(box(kKm)->text(), QStringLiteral("0.00"));
        // Shift+Tab is pressed in 米(m) and released in 公里(km), the row above, where focus went.
        box(kMetre)->setFocus();
        QTest::keyPress(box(kMetre), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->focusWidget(), box(kKm));
        QTest::keyRelease(box(kKm), Qt::Key_Backtab, Qt::ShiftModifier);
        // Entering a filled row only makes it current. No conversion runs, so 米(m) keeps its typed
        // 1 and 厘米 its 100.00.
        QCOMPARE(form->curIndex(), kKm);
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1"));
        QCOMPARE(box(kCm)->text(), QStringLiteral("100.00"));
        QCOMPARE(form->boxValue(kKm), std::string("0.001"));
        // A later re-run starts from the stored 0.001 km, not from "0.00".
        find<QRadioButton>(QStringLiteral("Option2"))->click();
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1.00E+0"));
        // Typing there is a new value again.
        type(kKm, QStringLiteral("2"));
        QCOMPARE(box(kMetre)->text(), QStringLiteral("2.00E+3"));
    }

    void unformattedShowsStoredValuesAndLocksThePanel() {
        type(kKm, QStringLiteral("1"));
        // Check1 shows each row's stored value as it is and disables the presentation controls
        // until it is unchecked.
        unformatted()->click();
        QCOMPARE(box(kMetre)->text(), QStringLiteral("1000"));
        // 1 km is 1E+18 fm, shown here in its stored form.
        QCOMPARE(box(kFm)->text(), QStringLiteral("1E+18"));
        QVERIFY(!find<QGroupBox>(QStringLiteral("Frame2"))->isEnabled());
        QVERIFY(!decimals()->isEnabled());
        QVERIFY(!find<QRadioButton>(QStringLiteral("Option2"))->isEnabled());
        unformatted()->click();
        QVERIFY(decimals()->isEnabled());
        // Unchecking restores grouped text at 2 decimals.
        QCOMPARE(box(kFm)->text(), QStringLiteral("1,000,000,000,000,000,000.00"));
    }

    void clearEmptiesEveryRowAndStoresZero() {
        type(kMetre, QStringLiteral("5"));
        // Command1 empties the shown rows but stores 0 in each, makes row 0 current and keeps
        // category 0; the hover and the re-render below show the zeros.
        find<QPushButton>(QStringLiteral("Command1"))->click();
        QCOMPARE(shown(24), QStringList(24, QString()));
        QCOMPARE(form->curIndex(), 0);
        QVERIFY(category(0)->isChecked());
        hover(5);
        QCOMPARE(hint()->text(), QStringLiteral("0"));
        // The presentation panel stays as it was, and re-renders the zeros.
        decimals()->setValue(1);
        QCOMPARE(box(7)->text(), QStringLiteral("0.0"));
    }

    void hoverShowsTheStoredValue() {
        // The hint shows the stored value -1000, not the rendered (1,000.00).
        type(kKm, QStringLiteral("-1"));
        hover(kMetre);
        QCOMPARE(hint()->text(), QStringLiteral("-1000"));
        hover(kKm);
        QCOMPARE(hint()->text(), QStringLiteral("-1"));
    }

    void switchingCategoryForgetsTheOldValues() {
        type(kKm, QStringLiteral("1"));
        // Category 1 has 18 rows, so boxes and labels from 18 on are hidden. The old values are
        // forgotten as empty, not zero: hovering shows nothing, and re-rendering in another
        // presentation brings no figure back.
        category(1)->click();
        QCOMPARE(label(0)->text(), QStringLiteral("平方公里"));
        QVERIFY(box(17)->isVisible());
        QVERIFY(!box(18)->isVisible() && !label(18)->isVisible());
        QCOMPARE(shown(24), QStringList(24, QString()));
        hover(kMetre);
        QCOMPARE(hint()->text(), QString());
        decimals()->setValue(4);
        find<QRadioButton>(QStringLiteral("Option2"))->click();
        QCOMPARE(shown(18), QStringList(18, QString()));
        category(7)->click();
        QCOMPARE(label(2)->text(), QStringLiteral("凯尔文温度"));
        QVERIFY(!box(3)->isVisible());
    }

    // A temperature below absolute zero has no value in another unit: the
    // other rows are emptied and the hint line says why, until a real
    // temperature is typed.
    void temperaturesBelowAbsoluteZeroAreRefused() {
        // 0 K is the floor. -5 K and -300 ℃ lie below it, while -273.15 ℃ lies exactly on it,
        // converts to 0.00 K and restores the usual hint.
        category(7)->click();
        type(kKelvin, QStringLiteral("-5"));
        QCOMPARE(box(kCelsius)->text() + box(kFahrenheit)->text(), QString());
        QCOMPARE(hint()->text(), QStringLiteral("温度不能低于绝对零度（0 K，即 -273.15 ℃、-459.67 ℉）。"));
        type(kCelsius, QStringLiteral("-300"));
        QCOMPARE(box(kKelvin)->text() + box(kFahrenheit)->text(), QString());
        QVERIFY(hint()->text().startsWith(QStringLiteral("温度不能低于绝对零度")));
        type(kCelsius, QStringLiteral("-273.15"));
        QCOMPARE(box(kKelvin)->text(), QStringLiteral("0.00"));
        QCOMPARE(hint()->text(), QStringLiteral("提示：将需要转换的数值输入到下面对应的文字框中即可。"));
    }

    // A stand-in main window at `mainFrame`; the converter opens beside it,
    // wholly on the screen and clear of it.
    void opensBesideTheMainWindow_data() {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QString>("where");
        // Every main frame is placed relative to the primary screen's available area, so the cases
        // hold on any screen size.
        const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
        // below means directly under the main window with left edges aligned, above means wholly
        // above it, right means to its right with tops aligned, and anywhere requires only being
        // on screen.
        QTest::newRow("room below") << QRect(s.left() + 20, s.top() + 20, 696, 200) << "below";
        QTest::newRow("near the bottom") << QRect(s.left() + 20, s.bottom() - 220, 696, 200) << "above";
        QTest::newRow("room only at the right")
            << QRect(s.left() + 20, s.center().y() - 100, 150, 200) << "right";
        QTest::newRow("main window partly off the screen")
            << QRect(s.right() - 100, s.bottom() - 100, 696, 200) << "anywhere";
    }
    void opensBesideTheMainWindow() {
        QFETCH(QRect, mainFrame);
        QFETCH(QString, where);
        QWidget main;
        main.setGeometry(mainFrame);
        // Taken from the test's main window itself, i.e. the screen that window lies on.
        const QRect screen = main.screen()->availableGeometry();
        form->PlaceBeside(main);
        const QRect placed = form->frameGeometry();
        // The whole frame, title bar included, must lie within the available area; the message
        // gives the placed rectangle.
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));
        if (where == QLatin1String("anywhere")) return;
        QVERIFY(!placed.intersects(mainFrame));
        if (where == QLatin1String("below"))
            QCOMPARE(placed.topLeft(), QPoint(mainFrame.left(), mainFrame.bottom() + 1));
        if (where == QLatin1String("above")) QVERIFY(placed.bottom() < mainFrame.top());
        if (where == QLatin1String("right"))
            QCOMPARE(placed.topLeft(), QPoint(mainFrame.right() + 1, mainFrame.top()));
    }

    void closingDeletesTheWindow() {
        // The exit action hides the window and posts its deletion. Sending the posted
        // DeferredDelete events carries it out at once, after which the QPointer reads null.
        find<QAction>(QStringLiteral("mnuExit"))->trigger();
        QVERIFY(!form->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isNull());
    }

    void activationKeepsItOnTop() {
        form->activateWindow();
        // Waits until the window is actually active, so the flag is read after activation has been
        // handled.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
};

// QTEST_MAIN supplies main with an application object and runs each private slot as a test. The
// moc include is needed because this Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(FrmConvertTest)
#include "frmconvert_test.moc"
