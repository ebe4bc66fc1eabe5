// The tools window driven as a user would: typing, clicking, answering boxes.
// Boxes, links and wizards are recorded.
#include "tools/frmtools.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "engine/expressionparser.h"
#include "platform/recording_dialogs.h"
#include "tools/formulapage.h"
#include "tools/links.h"

using namespace vantrell;
using platform::MessageIcon;

namespace {

// Links double that records each address it is asked to open. When noProgram is set it also calls
// the cannot callback, so tests can see the window's fallback message.
struct RecordingLinks : Links {
    void Open(const std::string& address, std::function<void()> cannot) override {
        opened.push_back(address);
        // An empty cannot callback is skipped even when noProgram is set.
        if (noProgram && cannot) cannot();
    }
    // Addresses in the order Open received them; init empties this before each test.
    std::vector<std::string> opened;
    bool noProgram = false;  // no browser, no mail program
};

}  // namespace

// Qt Test fixture. init builds a fresh parser, constant list and window before each test function
// and each data row, and cleanup closes and deletes the window. Only state a test creates itself
// carries through it; a test that reopens the window keeps the same parser and constants.
class FrmToolsTest : public QObject {
    Q_OBJECT

    platform::RecordingDialogs dialogs;
    // Held by unique_ptr so init can replace them with fresh objects. The window gets them by
    // reference, so they must outlive it.
    std::unique_ptr<clsExpressionParser> parser;
    std::unique_ptr<ConstantList> constants;
    RecordingLinks links;
    // One entry per wizard request from the window, holding the index it passed, in order.
    std::vector<int> wizards;
    // QPointer turns null once the window is deleted, which is how tests prove that closing
    // destroyed it.
    QPointer<frmTools> window;

    // Dereferences parser and constants, so init must create them before this runs.
    void open() {
        window = new frmTools(
            *parser, dialogs, NumberLocale{}, *constants, [this](int index) { wizards.push_back(index); },
            &links);
        window->show();
        // The first appearance schedules the hint; tests that want it ask for it.
        child<QTimer>("hintTimer")->stop();
        // Drops any box shown while building or showing the window, so each test counts only the
        // boxes it causes.
        dialogs.Clear();
    }
    // The window deletes itself on close, but the deletion is only queued; flushing DeferredDelete
    // destroys it now. Calling this twice is harmless because close is skipped once the pointer is
    // null.
    void closeWindow() {
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T>
    T* child(const char* name) {
        // Searches all descendants by object name. A missing control aborts the whole run, so
        // later calls never see a null pointer.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    }
    QString text(const char* name) { return child<QLineEdit>(name)->text(); }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    void clickLabel(const char* name) { QTest::mouseClick(child<QLabel>(name), Qt::LeftButton); }
    // Clears the box and then types key by key, so the box gets key events as from a user rather
    // than a direct text assignment.
    void setText(const char* box, const QString& value) {
        QLineEdit* edit = child<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, value);
    }
    QStringList listed(const char* list) {
        QStringList rows;
        auto* widget = child<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i) rows << widget->item(i)->text();
        return rows;
    }
    // Text of the most recent box, or an empty string when none has been shown yet.
    std::string lastShown() { return dialogs.shown().empty() ? std::string() : dialogs.shown().back().text; }
    // Fills textInput_1 to textInput_4 from boxes[0..3] and presses add. boxes needs at least four
    // entries; an empty string leaves that box blank, as for z with two unknowns.
    void addEquation(const QStringList& boxes) {
        for (int k = 0; k < 4; ++k)
            setText(QStringLiteral("textInput_%1").arg(k + 1).toLatin1().constData(), boxes[k]);
        click("fmuBtnAdd");
    }

private Q_SLOTS:
    // Runs before every test function and data row, so the angle mode, constants, recorded links
    // and wizard requests always start fresh.
    void init() {
        parser = std::make_unique<clsExpressionParser>();
        constants = std::make_unique<ConstantList>();
        wizards.clear();
        links.opened.clear();
        links.noProgram = false;
        dialogs.Clear();
        open();
    }
    void cleanup() { closeWindow(); }

    void startsWithTheDesignedTexts() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrell计算器辅助工具"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        auto* tabs = child<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0) + tabs->tabText(1) + tabs->tabText(2),
                 QStringLiteral("公式计算财务计算方程式计算"));
        QCOMPARE(text("txtExpression"), QStringLiteral("8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A"));
        QCOMPARE(text("Text1"), QStringLiteral("0"));
        QCOMPARE(text("txtConstName"), QStringLiteral("A"));
        QCOMPARE(text("txtConstValue"), QStringLiteral("13.8"));
        QVERIFY(child<QRadioButton>("OpAngle")->isChecked());
        // The operator list has 11 rows; row 2 is checked by its full text.
        QCOMPARE(listed("lstTocan").size(), 11);
        QCOMPARE(listed("lstTocan")[2], QStringLiteral("Sqr(Sqr( ))---开四次方"));
        QCOMPARE(child<QComboBox>("Combo1")->currentIndex(), 0);
        QCOMPARE(child<QComboBox>("Combo1")->count(), 10);
        QVERIFY(label("lblAssets").startsWith(QStringLiteral("计算某项存款的未来价值")));
        QCOMPARE(child<QLabel>("lblLogo")->property("caption").toString(), QStringLiteral("A"));
        QCOMPARE(child<QLabel>("lblLogo")->toolTip(), QStringLiteral("点击此处做计算"));
        QCOMPARE(child<QGroupBox>("fmuFrame1")->title(), QStringLiteral("方程式 1"));
        QCOMPARE(label("fmuLabel5") + label("fmuLabel6") + label("fmuLabel7"),
                 QStringLiteral(" x = y = z ="));
        const QString help = child<QPlainTextEdit>("fmuText1")->toPlainText();
        QCOMPARE(help.split(QLatin1Char('\n')).size(), 8);
        QVERIFY(help.startsWith(QStringLiteral("公式填写添加方法：\n如方程组为： X + 2Y -3Z = 3 \n")));
        // The button without a purpose is not shown.
        QVERIFY(child<QPushButton>("cmdBase")->isHidden());
        // Every control can be found by a screen reader.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Every named widget must have an accessible name, except Qt's internal widgets, the
            // client area and the tab pages. The failure message names the widget.
            if (!control->objectName().isEmpty() && control->objectName() != QLatin1String("client") &&
                !control->objectName().startsWith(QLatin1String("qt_")) &&
                !control->objectName().startsWith(QLatin1String("SSTab1_page"))) {
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
    }

    void evaluatesTheExampleOnceAIsDefined() {
        // A is not yet defined, so parsing shows one critical box that names A and leaves the
        // result at 0.
        click("cmdParse");
        QCOMPARE(dialogs.shown().size(), 1u);
        QCOMPARE(dialogs.shown()[0].title, std::string("提示！"));
        QCOMPARE(dialogs.shown()[0].icon, MessageIcon::Critical);
        QVERIFY(QString::fromStdString(lastShown()).contains(QLatin1String("A")));
        QCOMPARE(text("Text1"), QStringLiteral("0"));

        // Adds a constant from the default boxes, A and 13.8, after which the same formula
        // evaluates in degrees.
        click("cmdAddConst");
        QCOMPARE(listed("lstConstants"), QStringList{QStringLiteral("A = 13.8")});
        click("cmdParse");
        QCOMPARE(text("Text1"), QStringLiteral("652.643655563929"));

        // Radians hold for the whole program, and only until the window closes.
        QTest::mouseClick(child<QRadioButton>("OpArc"), Qt::LeftButton);
        // The radio button sets the angle mode on the shared parser itself, which is why the mode
        // can outlive the window.
        QCOMPARE(parser->angleMode(), AngleUnit::Radians);
        click("cmdParse");
        QVERIFY(text("Text1") != QStringLiteral("652.643655563929"));
        // The expected radian result comes from the parser and GeneralText rather than a fixed
        // number, so it matches whatever formatting the window uses.
        QCOMPARE(text("Text1"), QString::fromStdString(GeneralText(std::get<double>(
                                    parser->Evaluate("8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A")))));
        QTest::mouseClick(child<QRadioButton>("OpAngle"), Qt::LeftButton);
        QCOMPARE(parser->angleMode(), AngleUnit::Degrees);
        QTest::mouseClick(child<QRadioButton>("OpArc"), Qt::LeftButton);
        // Radians stay selected while the window closes, yet afterwards the parser is back in
        // degrees.
        closeWindow();
        QVERIFY(window.isNull());
        QCOMPARE(parser->angleMode(), AngleUnit::Degrees);
    }

    void constantMessages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The icon is stored as an int and compared after a cast to int.
        QTest::addColumn<int>("icon");
        const QString nameHint =
            QStringLiteral("请填入常量名。有效常量名应以字母开头，以后才可跟上数字和其它符号。。例如: Axy_2");
        const int exclamation = static_cast<int>(MessageIcon::Exclamation);
        const int none = static_cast<int>(MessageIcon::None);
        QTest::newRow("empty name") << ""
                                    << "1" << nameHint << exclamation;
        QTest::newRow("spaces only") << "   "
                                     << "1" << nameHint << exclamation;
        QTest::newRow("value 12a") << "x"
                                   << "12a" << QStringLiteral("请填入有效数字!") << exclamation;
        QTest::newRow("digit first") << "1A"
                                     << "1" << QStringLiteral("常量名必须以字母打头。") << none;
        QTest::newRow("existing pi") << "pi"
                                     << "1" << QStringLiteral("常量已存在！") << none;
        QTest::newRow("reserved catalog") << "catalog"
                                          << "1" << QStringLiteral("该名称是保留字。") << none;
    }
    // Each rejected input gives exactly one untitled box with the row's text and icon, and nothing
    // is added to the constant list.
    void constantMessages() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, icon);
        setText("txtConstName", name);
        setText("txtConstValue", value);
        click("cmdAddConst");
        QCOMPARE(dialogs.shown().size(), 1u);
        QCOMPARE(QString::fromStdString(lastShown()), message);
        QCOMPARE(static_cast<int>(dialogs.shown()[0].icon), icon);
        QCOMPARE(dialogs.shown()[0].title, std::string());
        QVERIFY(listed("lstConstants").isEmpty());
    }

    // The list shows the name " b " with its spaces as typed, while the parser finds the constant
    // as B.
    void removesTheSelectedConstant() {
        setText("txtConstName", QStringLiteral(" b "));
        setText("txtConstValue", QStringLiteral("2"));
        click("cmdAddConst");
        setText("txtConstName", QStringLiteral("C"));
        // The second add reuses the value box, which still holds 2.
        click("cmdAddConst");
        QCOMPARE(listed("lstConstants"), (QStringList{QStringLiteral(" b  = 2"), QStringLiteral("C = 2")}));
        QVERIFY(parser->ConstantExists("B"));

        // With no row selected, removal is refused with an exclamation box.
        click("cmdRemoveConst");
        QCOMPARE(lastShown(), std::string("请指定要删除的常量!"));
        QCOMPARE(dialogs.shown().back().icon, MessageIcon::Exclamation);

        auto* list = child<QListWidget>("lstConstants");
        // Clicks the centre of row 0 to select it as a user would before removing it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        click("cmdRemoveConst");
        QCOMPARE(listed("lstConstants"), QStringList{QStringLiteral("C = 2")});
        QVERIFY(!parser->ConstantExists("B"));
        QVERIFY(parser->ConstantExists("C"));
    }

    // Constants live in the shared parser and constant list, so a reopened window lists them. The
    // formula text and angle choice go back to the window's defaults.
    void aNewWindowListsEarlierConstants() {
        setText("txtConstName", QStringLiteral("rate"));
        // A value with a thousands separator is accepted and listed exactly as typed.
        setText("txtConstValue", QStringLiteral("1,000.5"));
        click("cmdAddConst");
        setText("txtExpression", QStringLiteral("2*"));
        QTest::mouseClick(child<QRadioButton>("OpArc"), Qt::LeftButton);
        closeWindow();
        open();
        QCOMPARE(listed("lstConstants"), QStringList{QStringLiteral("rate = 1,000.5")});
        QCOMPARE(text("txtExpression"), QStringLiteral("8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A"));
        QVERIFY(child<QRadioButton>("OpAngle")->isChecked());
        // Listed, it can be removed and defined afresh.
        auto* list = child<QListWidget>("lstConstants");
        list->setCurrentRow(0);
        click("cmdRemoveConst");
        QVERIFY(!parser->ConstantExists("RATE"));
        // The reopened window's boxes hold the defaults again, so this adds A = 13.8 with no box,
        // and the list no longer holds rate.
        click("cmdAddConst");
        QCOMPARE(listed("lstConstants"), QStringList{QStringLiteral("A = 13.8")});
        QVERIFY(dialogs.shown().empty());
    }

    // Columns: starting formula, selection start and length (length 0 places only the caret), the
    // list row clicked, the expected text and caret. The caret lands right after the inserted
    // text: in "sqr in the middle" the caret is at 2, Sqr() is inserted, and the caret ends at 2 +
    // 5 = 7. A selection is replaced: sin(30) at 2..9 becomes Sqr(Sqr()), so the caret ends at 12.
    void operatorListInsertsAtTheCaret_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("pi at the end") << "2*" << 2 << 0 << 10 << "2*Pi" << 4;
        QTest::newRow("sqr in the middle") << "1+2" << 2 << 0 << 1 << "1+Sqr()2" << 7;
        QTest::newRow("replaces the selection") << "3*sin(30)" << 2 << 7 << 2 << "3*Sqr(Sqr())" << 12;
        QTest::newRow("mod at the start") << "7 3" << 0 << 0 << 9 << "Mod7 3" << 3;
    }
    void operatorListInsertsAtTheCaret() {
        QFETCH(QString, formula);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, row);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        QLineEdit* box = child<QLineEdit>("txtExpression");
        box->setText(formula);
        if (length > 0) {
            box->setSelection(start, length);
        } else {
            box->setCursorPosition(start);
        }
        // Clicking the list takes the focus from the formula first.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &focusOut);
        auto* list = child<QListWidget>("lstTocan");
        // Clicks the row's centre inside the viewport, where item clicks are received.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QCOMPARE(box->text(), expected);
        QCOMPARE(box->cursorPosition(), caret);
    }

    void hintFollowsAFinishedResizeOnTheFormulaPage() {
        QTimer* timer = child<QTimer>("hintTimer");
        // A resize starts hintTimer instead of showing the hint. The test then calls
        // ShowOperationHint directly rather than waiting for the timer.
        window->resize(window->width() + 20, window->height());
        // Never from inside the resize itself.
        QVERIFY(dialogs.shown().empty());
        QVERIFY(timer->isActive());
        window->ShowOperationHint();
        QCOMPARE(dialogs.shown().size(), 1u);
        QCOMPARE(dialogs.shown()[0].title, std::string("操作提示"));
        QCOMPARE(dialogs.shown()[0].icon, MessageIcon::None);
        QCOMPARE(
            lastShown(),
            std::string(
                "公式框里是一个例子。只差一个常量A值尚未建立。\n点击添加常量按钮后，即可进行公式计算。\n"
                "常量名和值是由用户自建的，常量名要以字母开头。\n点击常用操作符，即可自动添加到公式框中。"));

        // On every page but the formula page, neither a resize nor a direct request adds a box, so
        // the count stays at one.
        for (ToolsPage page : {ToolsPage::Finance, ToolsPage::Equations, ToolsPage::About}) {
            window->ShowPage(page);
            window->resize(window->width() + 20, window->height());
            window->ShowOperationHint();
        }
        QCOMPARE(dialogs.shown().size(), 1u);
    }

    void menusChooseTheFace() {
        auto* tabs = child<QTabWidget>("SSTab1");
        auto* about = child<QGroupBox>("FrameAbout");
        // The About page hides the tab widget. Each other page shows the tabs again and selects
        // its own tab: Formula 0, Finance 1, Equations 2.
        window->ShowPage(ToolsPage::About);
        QVERIFY(tabs->isHidden());
        QVERIFY(about->isVisible());
        window->ShowPage(ToolsPage::Formula);
        QVERIFY(tabs->isVisible());
        QVERIFY(about->isHidden());
        QCOMPARE(tabs->currentIndex(), 0);
        window->ShowPage(ToolsPage::Equations);
        QCOMPARE(tabs->currentIndex(), 2);
        window->ShowPage(ToolsPage::Finance);
        QCOMPARE(tabs->currentIndex(), 1);

        window->ShowPage(ToolsPage::About);
        clickLabel("lblURL");
        clickLabel("lblEmail");
        // When the double can open them, both labels open their address in click order and show no
        // box.
        QCOMPARE(links.opened, (std::vector<std::string>{kMakerWebPage, kMakerMail}));
        QVERIFY(QString::fromLatin1(kMakerMail).startsWith(QLatin1String("mailto:")));
        QVERIFY(dialogs.shown().empty());

        // With nothing to open them, the addresses are said in a box.
        links.noProgram = true;
        clickLabel("lblURL");
        QCOMPARE(lastShown(), std::string("无法打开浏览器。请访问：") + kMakerWebPage);
        clickLabel("lblEmail");
        QCOMPARE(lastShown(),
                 std::string("无法打开邮件程序。请写信到：") + std::string(kMakerMail).substr(7));

        // The exit menu item closes the window, and flushing deferred deletes proves it was
        // destroyed. cleanup then finds a null pointer and does nothing.
        window->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    void placesItselfUnderTheMainWindow() {
        // The main window spans y 20 to 20 + 100 = 120, so the tools window goes to (100, 120):
        // left edges aligned, top at the main window's bottom.
        window->PlaceUnder(QRect(100, 20, 696, 100));
        QCOMPARE(window->pos(), QPoint(100, 120));
        // Near the bottom of the screen it stands above the main window instead, wholly shown.
        const QRect screen = window->screen()->availableGeometry();
        // This rectangle runs from screen.bottom() - 99 for 100 pixels, so it ends on the screen's
        // last row and leaves no room below.
        const QRect low(100, screen.bottom() - 99, 696, 100);
        window->PlaceUnder(low);
        QCOMPARE(window->x(), 100);
        QVERIFY(window->y() >= screen.top());
        // Passes if the window ends above the main window or within the screen. The message gives
        // the window's top and height.
        QVERIFY2(
            window->y() + window->height() < low.top() || window->y() + window->height() <= screen.bottom(),
            qPrintable(QStringLiteral("%1+%2").arg(window->y()).arg(window->height())));
    }

    void pictogramRunsOnlyAnExactEntry() {
        auto* combo = child<QComboBox>("Combo1");
        // Choosing entry 6 from the list updates the description and the logo caption, and a click
        // on the logo requests wizard 6.
        combo->setCurrentIndex(6);
        QVERIFY(label("lblAssets").endsWith(QStringLiteral("\n养老金的现值 = 316,811.96")));
        QCOMPARE(child<QLabel>("lblLogo")->property("caption").toString(), QStringLiteral("G"));
        clickLabel("lblLogo");
        QCOMPARE(wizards, std::vector<int>{6});

        // Only an exact entry text picks a wizard. A trailing space, unknown text or an empty box
        // picks none, while 贷款利息 and 计算投资净现值 give indexes 1 and 9.
        const std::vector<std::pair<QString, int>> typed{{QStringLiteral("abc"), -1},
                                                         {QStringLiteral("贷款利息"), 1},
                                                         {QStringLiteral("贷款利息 "), -1},
                                                         {QStringLiteral("计算投资净现值"), 9},
                                                         {QString(), -1}};
        for (const auto& [entry, wizard] : typed) {
            wizards.clear();
            // Typed into the box (key clicks carry Latin-1 only).
            combo->lineEdit()->setText(entry);
            clickLabel("lblLogo");
            QCOMPARE(wizards, wizard < 0 ? std::vector<int>{} : std::vector<int>{wizard});
            // The labels still describe the entry last chosen from the list.
            QCOMPARE(child<QLabel>("lblLogo")->property("caption").toString(), QStringLiteral("G"));
        }
        // Typed entries never add items to the combo box.
        QCOMPARE(combo->count(), 10);
    }

    void solvesTheHelpTextExample() {
        // The help text's example. After each add, the frame title moves on to the next equation
        // and the boxes are cleared.
        addEquation({"1", "2", "-3", "3"});
        QCOMPARE(label("fmuLabel4"), QStringLiteral("x+2y-3z =3"));
        QCOMPARE(child<QGroupBox>("fmuFrame1")->title(), QStringLiteral("方程式2"));
        QCOMPARE(text("textInput_1") + text("textInput_4"), QString());
        click("fmuBtnEvalu");
        // Evaluating early names every missing equation.
        QCOMPARE(lastShown(), std::string("还缺方程式2、方程式3，请添加后再计算。"));
        addEquation({"3", "-2", "1", "0"});
        addEquation({"2", "1", "1", "8"});
        // The system is full: no further equation to name.
        QCOMPARE(child<QGroupBox>("fmuFrame1")->title(), QString());
        // A fourth equation for three unknowns is refused with an untitled box, and the listed
        // lines stay unchanged.
        addEquation({"1", "1", "1", "1"});
        QCOMPARE(lastShown(), std::string("天啊，还要添加什么呀！？"));
        QCOMPARE(dialogs.shown().back().title, std::string());
        QCOMPARE(dialogs.shown().back().icon, MessageIcon::None);
        QCOMPARE(label("fmuLabel4"), QStringLiteral("x+2y-3z =3\n3x-2y+z =0\n2x+y+z =8"));

        // The solution is 41/26, 83/26 and 43/26, shown to four decimals: 1.5769, 3.1923, 1.6538.
        click("fmuBtnEvalu");
        QCOMPARE(label("fmuLabel5"), QStringLiteral("X = 1.5769"));
        QCOMPARE(label("fmuLabel6"), QStringLiteral("Y = 3.1923"));
        QCOMPARE(label("fmuLabel7"), QStringLiteral("Z = 1.6538"));
        QCOMPARE(child<QGroupBox>("fmuFrame1")->title(), QString());

        // The next equation begins a new system.
        addEquation({"0", "4", "1", "-2"});
        QCOMPARE(label("fmuLabel4"), QStringLiteral("0x+4y+z =-2"));
        // Clear empties the equation lines and all three result labels, so evaluating again
        // reports all three equations missing.
        click("fmuBtnClear");
        QCOMPARE(label("fmuLabel4") + label("fmuLabel5") + label("fmuLabel6") + label("fmuLabel7"),
                 QString());
        click("fmuBtnEvalu");
        QCOMPARE(lastShown(), std::string("还缺方程式1、方程式2、方程式3，请添加后再计算。"));
    }

    // The instructions are read-only and Tab passes them by.
    void tabLeavesTheHelpText() {
        // The help text sits on the Equations page. The check is that Tab changes nothing in it,
        // since it is read-only.
        window->ShowPage(ToolsPage::Equations);
        auto* help = child<QPlainTextEdit>("fmuText1");
        const QString before = help->toPlainText();
        QVERIFY(help->isReadOnly());
        QVERIFY(!(help->focusPolicy() & Qt::TabFocus));
        help->setFocus();
        QTest::keyClick(help, Qt::Key_Tab);
        QCOMPARE(help->toPlainText(), before);
    }

    // A line or result too long for its label is drawn smaller, or is whole in the tool tip.
    void longEquationsAndResultsAreShownWhole() {
        // fmuOption2 selects two unknowns, so the empty z box is ignored.
        QTest::mouseClick(child<QRadioButton>("fmuOption2"), Qt::LeftButton);
        // 1e-5 is written out as 0.00001 and the 20-digit coefficient in full, with no z term.
        addEquation({"1e-5", "12345678901234567890", "", "-0.5"});
        const QString line = QStringLiteral("0.00001x+12345678901234567890y=-0.5");
        QCOMPARE(label("fmuLabel4"), line);
        auto* lines = child<QLabel>("fmuLabel4");
        const QFontMetrics metrics(lines->font());
        QVERIFY2(metrics.horizontalAdvance(line) <= lines->contentsRect().width() || lines->toolTip() == line,
                 qPrintable(lines->toolTip()));
        // 1e-300 x + 0 y = 1e-10 makes x = 1e-10 / 1e-300 = 1e290.
        addEquation({"1e-300", "0", "", "1e-10"});
        click("fmuBtnEvalu");
        // x = 1e290: far wider than its label, even in the smallest face.
        auto* x = child<QLabel>("fmuLabel5");
        QVERIFY(x->text().startsWith(QStringLiteral("X = 1") + QString(20, QLatin1Char('0'))));
        QCOMPARE(x->toolTip(), x->text());
        // A short result later fits again, in the design's face, with no tip left over.
        click("fmuBtnClear");
        addEquation({"2", "-1", "", "5"});
        addEquation({"1", "1", "", "4"});
        click("fmuBtnEvalu");
        QCOMPARE(label("fmuLabel5"), QStringLiteral("X = 3."));
        QCOMPARE(x->toolTip(), QString());
        // The result label gets its tool tip and font back; the unchanged Y label's font serves as
        // the design's face.
        QCOMPARE(x->font(), child<QLabel>("fmuLabel6")->font());
    }

    // With two unknowns, the z box and its symbol label are hidden and a third equation is
    // refused.
    void twoUnknownsHideZ() {
        QTest::mouseClick(child<QRadioButton>("fmuOption2"), Qt::LeftButton);
        QVERIFY(child<QLineEdit>("textInput_3")->isHidden());
        QVERIFY(child<QLabel>("lblSymbol_2")->isHidden());
        addEquation({"2", "-1", "", "5"});
        addEquation({"1", "1", "", "4"});
        addEquation({"1", "1", "", "4"});
        QCOMPARE(lastShown(), std::string("天啊，还要添加什么呀！？"));
        click("fmuBtnEvalu");
        // y with coefficient -1 is written as -y, the z terms are left out, and the z result label
        // ends empty.
        QCOMPARE(label("fmuLabel4"), QStringLiteral("2x-y=5\nx+y=4"));
        QCOMPARE(label("fmuLabel5") + label("fmuLabel6") + label("fmuLabel7"),
                 QStringLiteral("X = 3.Y = 1."));
        // Choosing three unknowns shows the z box and symbol again.
        QTest::mouseClick(child<QRadioButton>("fmuOption1"), Qt::LeftButton);
        QVERIFY(!child<QLineEdit>("textInput_3")->isHidden());
        QVERIFY(!child<QLabel>("lblSymbol_2")->isHidden());
    }

    // three false selects two unknowns. rows is flattened four boxes per equation, with "" for z.
    // "dependent" doubles the first row, 6 = 2 × 3; "contradictory" keeps the left side but has 7.
    // The letter and empty-box rows hold one equation, refused when it is added.
    void singularSystemsAndBadBoxes_data() {
        QTest::addColumn<bool>("three");
        QTest::addColumn<QStringList>("rows");  // four boxes per equation
        QTest::addColumn<QString>("message");
        QTest::newRow("dependent") << false << QStringList{"1", "2", "", "3", "2", "4", "", "6"}
                                   << QStringLiteral("方程无穷解。");
        QTest::newRow("contradictory")
            << false << QStringList{"1", "2", "", "3", "2", "4", "", "7"} << QStringLiteral("方程无解。");
        QTest::newRow("three contradictory")
            << true << QStringList{"1", "1", "1", "1", "1", "1", "1", "2", "0", "1", "0", "1"}
            << QStringLiteral("方程无解。");
        QTest::newRow("letters in a box")
            << true << QStringList{"1", "abc", "1", "1"} << QStringLiteral("请检查输入的数据！");
        QTest::newRow("empty box") << true << QStringList{"1", "1", "", "1"}
                                   << QStringLiteral("请检查输入的数据！");
    }
    void singularSystemsAndBadBoxes() {
        QFETCH(bool, three);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        if (!three) QTest::mouseClick(child<QRadioButton>("fmuOption2"), Qt::LeftButton);
        for (int i = 0; i < rows.size(); i += 4) addEquation(rows.mid(i, 4));
        // Bad boxes are reported when an equation is added, so evaluation runs only if no box has
        // appeared yet. Either way exactly one box is shown, and the x label keeps its blank " x
        // =".
        if (dialogs.shown().empty()) click("fmuBtnEvalu");
        QCOMPARE(dialogs.shown().size(), 1u);
        QCOMPARE(QString::fromStdString(lastShown()), message);
        QCOMPARE(label("fmuLabel5"), QStringLiteral(" x ="));
    }
};

QTEST_MAIN(FrmToolsTest)
#include "frmtools_test.moc"
