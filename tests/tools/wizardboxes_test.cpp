// The finance wizards run from the tools window with the real input and
// message boxes, answered by keys as a user answers them: Cancel (Escape) in
// a question ends the wizard there, with no further box.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "engine/expressionparser.h"
#include "platform/qt_dialogs.h"
#include "tools/financewizards.h"
#include "tools/formulapage.h"
#include "tools/frmtools.h"

using namespace vantrell;

namespace {

const QString kEscape = QStringLiteral("<Esc>");

// Answers each modal box as it shows with the next step of a script: keys
// typed and Enter, or Escape. Keeps what each box said. Boxes beyond the
// script are closed with Escape and kept too, so a wizard that asks on shows.
class BoxScript {
public:
    explicit BoxScript(QStringList steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { answer(); });
        timer_.start();
    }
    QStringList said;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == answered_) return;
        answered_ = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) said << box->text();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) said << input->labelText();
        const QString step = steps_.isEmpty() ? kEscape : steps_.takeFirst();
        if (step == kEscape) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        if (auto* input = qobject_cast<QInputDialog*>(modal)) input->setTextValue(step);
        QTest::keyClick(modal, Qt::Key_Return);
    }

    QStringList steps_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};

struct WizardWindow {
    clsExpressionParser parser;
    ConstantList constants;
    platform::QtDialogs dialogs;
    clsAssets assets{dialogs, NumberLocale{}};
    QPointer<frmTools> window;

    WizardWindow() {
        window = new frmTools(parser, dialogs, NumberLocale{}, constants,
                              [this](int index) { assets.RunWizard(index); });
        dialogs.setParent(window);
        window->ShowPage(ToolsPage::Finance);
        window->show();
        window->findChild<QTimer*>(QStringLiteral("hintTimer"))->stop();
    }
    ~WizardWindow() {
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Picks the wizard in the list and clicks the pictogram, as a user does.
    void run(int index) {
        window->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(index);
        QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("lblLogo")), Qt::LeftButton);
    }
};

}  // namespace

class WizardBoxesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cancelEndsAWizardAtOnce_data() {
        QTest::addColumn<int>("wizard");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("rate of return, first question")
            << 2 << QStringList{kEscape}
            << QStringList{QStringLiteral("要计算几年的回报率？(最低2年,最高20年。)")};
        QTest::newRow("saving, the rate") << 0 << QStringList{QStringLiteral("100"), kEscape}
                                          << QStringList{QStringLiteral("您计划每月存入多少元？"),
                                                         QStringLiteral("您的存款利息是多少？（年利率）")};
        QTest::newRow("loan payment, the loan")
            << 8 << QStringList{kEscape} << QStringList{QStringLiteral("贷款金额=?")};
        QTest::newRow("net present value, a year's income")
            << 9
            << QStringList{QStringLiteral("0.1"), QStringLiteral("0.0625"), QStringLiteral("-70000"),
                           QStringLiteral("22000"), kEscape}
            << QStringList{QStringLiteral("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)"),
                           QStringLiteral("设置固定实际回报率=?  (例：0.0625)"),
                           QStringLiteral("项目初始成本是多少？（此值为负值，如-70000）"),
                           QStringLiteral("第 1 年的实际收入是多少？"),
                           QStringLiteral("第 2 年的实际收入是多少？")};
    }
    void cancelEndsAWizardAtOnce() {
        QFETCH(int, wizard);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, said);
        WizardWindow tools;
        BoxScript script(steps);
        tools.run(wizard);
        QCOMPARE(script.said, said);
    }

    // A figure that cannot be used is named and asked again; the wizard then
    // goes on to its result.
    void anUnusableFigureIsNamedAndAskedAgain() {
        WizardWindow tools;
        BoxScript script({QStringLiteral("10000"), QStringLiteral("6"), QStringLiteral("abc"), QString(),
                          QStringLiteral("12"), QString(), QString()});
        tools.run(8);
        QCOMPARE(script.said, (QStringList{QStringLiteral("贷款金额=?"), QStringLiteral("贷款年利率=?"),
                                           QStringLiteral("分多少个月偿还=?"),
                                           QStringLiteral("填入的还款月数不是有效数字，请重新填入。"),
                                           QStringLiteral("分多少个月偿还=?"), QStringLiteral("月底付款吗?"),
                                           QStringLiteral("每月还贷的本金加利息总额： 860.66")}));
    }
};

QTEST_MAIN(WizardBoxesTest)
#include "wizardboxes_test.moc"
