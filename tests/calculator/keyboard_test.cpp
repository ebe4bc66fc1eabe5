// The main window for people who use the keyboard or a screen reader: what
// the accessibility tree says about its controls and figures, the Tab order
// through every command, the visible focus and the command keys.
#include <QAccessible>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QtTest>

#include "formfixture.h"

using namespace vantrell;

namespace {

QString FigureOf(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (face == nullptr || face->textInterface() == nullptr) return QStringLiteral("<no text>");
    return face->textInterface()->text(0, face->textInterface()->characterCount());
}

}  // namespace

class KeyboardTest : public QObject, private FormFixture {
    Q_OBJECT

    void collectNames(QAccessibleInterface* face, QStringList& names, int depth = 0) {
        if (face == nullptr || depth > 8) return;
        names << face->text(QAccessible::Name);
        for (int i = 0; i < face->childCount(); ++i) collectNames(face->child(i), names, depth + 1);
    }

    QWidget* focused() { return QApplication::focusWidget(); }

    void activate() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        entry()->setFocus();
        QCOMPARE(focused(), static_cast<QWidget*>(entry()));
    }

private Q_SLOTS:
    void init() { open(); }
    void cleanup() { close(); }

    // The result and the total are read as figures, under names a person
    // understands, and the entry describes the latest ones. (That screen
    // readers are told of each change, the AT-SPI test hears on a real bus:
    // without one Qt passes no event on.)
    void theResultAndTotalAreReadAndTheirChangesTold() {
        calculate(QStringLiteral("3+4"));
        revealToEnd();
        calculate(QStringLiteral("10/4"));
        revealToEnd();
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(label("lblResult"));
        QAccessibleInterface* total = QAccessible::queryAccessibleInterface(label("Label5"));
        QVERIFY(result != nullptr && total != nullptr);
        QCOMPARE(result->text(QAccessible::Name), QStringLiteral("结果"));
        QCOMPARE(total->text(QAccessible::Name), QStringLiteral("总计"));
        QCOMPARE(FigureOf(label("lblResult")), label("lblResult")->text());
        QCOMPARE(FigureOf(label("Label5")), label("Label5")->text());
        QCOMPARE(result->text(QAccessible::Value), QStringLiteral("2.50"));
        QCOMPARE(total->text(QAccessible::Value), QStringLiteral("9.50"));

        QCOMPARE(entry()->accessibleDescription(), QStringLiteral("结果 2.50，总计 9.50"));
    }

    void theMoneyWordsAndDecimalsAreReadable() {
        calculate(QStringLiteral("12"));
        revealToEnd();
        form->mnuConvertC_Click();
        QVERIFY(FigureOf(label("Label2")).contains(QStringLiteral("壹拾贰元")));
        form->chooseDecimalPlaces(4);
        QAccessibleInterface* decimals = QAccessible::queryAccessibleInterface(label("Label3"));
        QCOMPARE(decimals->role(), QAccessible::Button);
        QCOMPARE(decimals->text(QAccessible::Name), QStringLiteral("小数位:4"));
    }

    // Names are what a person hears: no control of the window is named by
    // (or after) an internal control name.
    void noAccessibleNameBeginsWithAnInternalName() {
        QSet<QString> internal;
        for (QObject* child : form->findChildren<QObject*>()) {
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_"))
                internal << child->objectName();
        }
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(form.get()), names);
        QVERIFY(names.size() > 30);
        for (const QString& name : names) {
            for (const QString& given : internal) QVERIFY2(!name.startsWith(given), qPrintable(name));
        }
        QVERIFY(names.contains(QStringLiteral("退出")));
        QVERIFY(names.contains(QStringLiteral("算式")));
    }

    void theStripsAreButtonsThatPress() {
        const struct {
            const char* name;
            const char* says;
        } buttons[] = {
            {"lblGroup_6", "退出"},
            {"lblGroup_7", "帮助"},
            {"lblGroup_8", "改换小窗口"},
            {"lblGroup_9", "工具"},
            {"lblGroup_10", "改变背景"},
            {"lblGroup_11", "窗口最小化"},
            {"lblGroup_12", "打开/关闭纪录窗"},
            {"lblListGroup_0", "小计 (F10键等效)"},
            {"lblListGroup_4", "列表"},
            {"lblSpeak1", "过程发音"},
        };
        for (const auto& button : buttons) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label(button.name));
            QCOMPARE(face->role(), QAccessible::Button);
            QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(button.says));
            QVERIFY(
                face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
        // Pressed through the accessibility tree, the record window closes.
        const int wide = form->width();
        QAccessible::queryAccessibleInterface(label("lblGroup_12"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(form->width() < wide);
    }

    // Tab goes round every command of the face, in the face's order, and back to the entry.
    void tabReachesEveryCommand() {
        activate();
        QStringList visited;
        for (int i = 0; i < 40 && (visited.isEmpty() || focused() != entry()); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            visited << focused()->objectName();
        }
        QCOMPARE(visited, (QStringList{"lblSpeak1",      "lblSpeak2",      "lblResult",      "Label5",
                                       "Label3",         "lblGroup_6",     "lblGroup_7",     "lblGroup_8",
                                       "lblGroup_9",     "lblGroup_10",    "lblGroup_11",    "lblGroup_12",
                                       "ListView1",      "cmdPlay_0",      "cmdPlay_1",      "Option1",
                                       "lblListGroup_4", "lblListGroup_0", "lblListGroup_2", "lblListGroup_1",
                                       "ExprText"}));
        // The two reading options are one stop, changed with the arrows, as radio buttons are.
        // The window has no calendar or clock to open here: their disabled buttons are passed by.
        QVERIFY(!label("lblGroup_5")->isEnabled());
    }

    void theFocusIsDrawnAroundTheFocusedControl() {
        activate();
        auto* ring = form->findChild<QWidget*>(QStringLiteral("focusRing"));
        QVERIFY(ring != nullptr);
        for (const char* name : {"lblGroup_9", "lblListGroup_0"}) {
            label(name)->setFocus(Qt::TabFocusReason);
            QVERIFY(ring->isVisible());
            QVERIFY(ring->geometry().contains(label(name)->geometry()));
        }
        tape()->setFocus(Qt::TabFocusReason);
        QVERIFY(ring->geometry().contains(tape()->geometry()));
        // The selected row of the focused tape stands out from its unfocused look.
        const QColor focusedRow = tape()->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor restingRow = tape()->palette().color(QPalette::Inactive, QPalette::Highlight);
        QVERIFY(std::abs(focusedRow.lightness() - restingRow.lightness()) > 60);
    }

    // Space or Enter presses a focused button; typing on it goes on in the entry.
    void aFocusedButtonPressesAndTypingGoesToTheEntry() {
        activate();
        calculate(QStringLiteral("2*3"));
        revealToEnd();
        label("lblListGroup_0")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(label("lblListGroup_0"), Qt::Key_Space);
        QCOMPARE(rows().size(), 2);  // the subtotal row
        label("lblSpeak2")->setFocus(Qt::TabFocusReason);
        const bool resultSpeech = form->Choices().resultSpeech;
        QTest::keyClick(label("lblSpeak2"), Qt::Key_Return);
        QCOMPARE(form->Choices().resultSpeech, !resultSpeech);
        QTest::keyClicks(label("lblSpeak2"), QStringLiteral("5+1"));
        QCOMPARE(focused(), static_cast<QWidget*>(entry()));
        QCOMPARE(entry()->text(), QStringLiteral("5+1"));
        // Ctrl+C on the focused total copies it.
        label("Label5")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(label("Label5"), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!clipboard->texts.empty());
        QCOMPARE(QString::fromStdString(clipboard->texts.back()), label("Label5")->text());
    }

    // The command keys: each reaches what a strip button reaches.
    void theCommandKeysReachWhatTheStripsReach() {
        activate();
        form->ensureMenus();
        QTest::keyClick(entry(), Qt::Key_F9);
        auto* tools = form->findChild<QMenu*>(QStringLiteral("mnuTool"));
        QVERIFY(tools != nullptr && tools->isVisible());
        QVERIFY(tools->geometry().contains(
            label("lblGroup_9")->mapToGlobal(QPoint(0, label("lblGroup_9")->height() + 1))));
        tools->hide();
        QTest::keyClick(entry(), Qt::Key_Menu);
        QVERIFY(tools->isVisible());
        tools->hide();
        QTest::keyClick(entry(), Qt::Key_F1, Qt::ShiftModifier);
        auto* help = form->findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QVERIFY(help->isVisible());
        help->hide();

        QTest::keyClick(entry(), Qt::Key_F3);
        QCOMPARE(report->calls.size(), size_t{1});
        QVERIFY(report->calls[0].rfind("show ", 0) == 0);

        const int wide = form->width();
        QTest::keyClick(entry(), Qt::Key_F7);
        QVERIFY(form->width() < wide);
        QTest::keyClick(entry(), Qt::Key_F7);
        QCOMPARE(form->width(), wide);

        auto* background = form->findChild<QWidget*>(QStringLiteral("Shape1_0"));
        const bool shown = background->isVisible();
        QTest::keyClick(entry(), Qt::Key_F8);
        QCOMPARE(background->isVisible(), !shown);

        const int tall = form->height();
        QTest::keyClick(entry(), Qt::Key_F6);
        QVERIFY(form->height() < tall);
        QTest::keyClick(entry(), Qt::Key_F6);
        QCOMPARE(form->height(), tall);
        // F2 on the tape still edits its row.
        calculate(QStringLiteral("1+1"));
        tape()->setCurrentItem(tape()->topLevelItem(0));
        tape()->setFocus();
        QTest::keyClick(tape(), Qt::Key_F2);
        QVERIFY(tape()->findChild<QLineEdit*>() != nullptr);
        QCOMPARE(form->height(), tall);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
