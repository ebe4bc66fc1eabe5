// The real message and input boxes, answered the way a user answers them: a
// click on a button, Enter, or Escape.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt_dialogs.h"
#include "whenmodalshows.h"

using vantrell::platform::MessageAnswer;
using vantrell::platform::MessageButtons;
using vantrell::platform::MessageIcon;
using vantrell::platform::QtDialogs;

// Registering both enums as metatypes lets the data functions use them as typed columns that
// QFETCH reads back.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

// Looks up the box's QDialogButtonBox and the button with the given standard role in it. It gives
// null when the box has no button box or that box lacks the role, and each caller's QVERIFY turns
// the null into a failed row.
QAbstractButton* StandardButton(QWidget* box, QDialogButtonBox::StandardButton which) {
    auto* buttons = box->findChild<QDialogButtonBox*>();
    return buttons != nullptr ? buttons->button(which) : nullptr;
}

}  // namespace

// Each slot ending in _data fills a table of rows, and QtTest runs the test of the same name once
// per row. The slots are defined below, out of declaration order.
class QtDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersEveryButtonByClick_data();
    void answersEveryButtonByClick();
    void answersEnterAndEscape_data();
    void answersEnterAndEscape();
    void inputReturnsTheTypedTextOrNothing();
    void textsShowAsWrittenAndTabbedTextsAsTables();
    void buttonsSpeakChinese();
    void boxesStayAboveTheMainWindow();
    void aReportTallerThanTheScreenScrolls();
    void boxesShowTheirTitleWholeWithoutMinimiseOrMaximise_data();
    void boxesShowTheirTitleWholeWithoutMinimiseOrMaximise();
    void theTitleBarsCloseButtonGivesTheCautiousAnswer_data();
    void theTitleBarsCloseButtonGivesTheCautiousAnswer();
};

// A window manager cuts a title that does not fit beside its frame's icon and
// close button ("提…", "Van…算器"), and openbox gives every dialog minimise and
// maximise buttons whatever it asks for. A box draws its own title bar: the
// title whole, a close button that gives the cautious answer, and a drag on
// it moves the box; the window manager draws no frame and no buttons at all.
void QtDialogsTest::boxesShowTheirTitleWholeWithoutMinimiseOrMaximise_data() {
    // The columns are whether the row builds an input box or a message box, the title passed to
    // the factory, and the title the box must show.
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the error box") << false << QStringLiteral("提示！") << QStringLiteral("提示！");
    // An empty title is passed here, yet the box must show the program's name instead.
    QTest::newRow("a box with the program's title")
        << false << QString() << QStringLiteral("Vantrell 多功能计算器");
    QTest::newRow("an input box") << true << QStringLiteral("存款本息") << QStringLiteral("存款本息");
}

void QtDialogsTest::boxesShowTheirTitleWholeWithoutMinimiseOrMaximise() {
    QFETCH(bool, input);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    // The box is made with no parent, so it is a top-level window of its own, and the unique_ptr
    // deletes it when the row ends.
    std::unique_ptr<QDialog> box;
    if (input) {
        box = vantrell::platform::MakeInputDialog("x", title.toStdString(), "", nullptr);
    } else {
        box = vantrell::platform::MakeMessageBox("算式错误。", title.toStdString(), MessageIcon::Critical,
                                                 MessageButtons::Ok, nullptr);
    }
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->windowTitle(), shown);
    // The box is frameless, so the window manager draws no bar, and it carries no minimise or
    // maximise hints; it must also stay on top.
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));

    // The bar, its title label and its close button are found by object name. Renaming any of them
    // in the dialog code fails this row.
    auto* bar = box->findChild<QWidget*>(QStringLiteral("boxTitleBar"));
    auto* titleText = box->findChild<QLabel*>(QStringLiteral("boxTitle"));
    auto* close = box->findChild<QAbstractButton*>(QStringLiteral("boxClose"));
    QVERIFY(bar != nullptr && titleText != nullptr && close != nullptr);
    QCOMPARE(titleText->text(), shown);
    // Whole: the label has at least the room its text asks for, and the bar lies over no control.
    QVERIFY2(
        titleText->width() >= titleText->sizeHint().width(),
        qPrintable(QStringLiteral("%1 < %2").arg(titleText->width()).arg(titleText->sizeHint().width())));
    QVERIFY(bar->isVisible() && close->isVisible());
    // The drawn bar begins one pixel below the box's top edge.
    QCOMPARE(bar->geometry().top(), 1);
    // findChildren also returns the close button, which sits inside the bar, so it is skipped.
    // Every other visible button must begin at or below the bar's bottom edge.
    for (QWidget* control : box->findChildren<QAbstractButton*>()) {
        if (control != close && control->isVisible())
            QVERIFY2(control->mapTo(box.get(), QPoint(0, 0)).y() >= bar->geometry().bottom(),
                     qPrintable(control->objectName()));
    }

    // A drag on the title bar moves the box by as much.
    const QPoint before = box->pos();
    // The press at (20,5) and the move to (60,35) give a drag of (40,30). The move is sent as a
    // hand-built event with the left button in its buttons state, so the bar sees the button held
    // down during the move.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 5));
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 35), bar->mapToGlobal(QPointF(60, 35)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(60, 35));
    QCOMPARE(box->pos(), before + QPoint(40, 30));

    // Its close button closes it.
    close->click();
    // QTRY_VERIFY polls until the box is hidden, in case the close completes only once events run.
    QTRY_VERIFY(!box->isVisible());
}

// The title bar's close button answers as the frame's did: the cautious answer.
void QtDialogsTest::theTitleBarsCloseButtonGivesTheCautiousAnswer_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("OK") << MessageButtons::Ok << MessageAnswer::Ok;
    QTest::newRow("OK and Cancel") << MessageButtons::OkCancel << MessageAnswer::Cancel;
    QTest::newRow("Yes and No") << MessageButtons::YesNo << MessageAnswer::No;
}

void QtDialogsTest::theTitleBarsCloseButtonGivesTheCautiousAnswer() {
    // For each button set, the close button must give the cautious answer: Ok when Ok is the only
    // choice, Cancel with OK and Cancel, and No with Yes and No.
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageAnswer, answer);
    QtDialogs dialogs;
    // The callback runs once the modal box shows, while Message is still blocked waiting for an
    // answer.
    WhenModalShows([](QWidget* box) {
        if (auto* close = box->findChild<QAbstractButton*>(QStringLiteral("boxClose"))) {
            close->click();
        } else {
            box->close();  // ends the row; the comparison below fails it
            QFAIL("the box has no close button of its own");
        }
    });
    QCOMPARE(dialogs.Message("确定吗？", "", MessageIcon::Question, buttons), answer);
    // An input box closed by its title bar must give no text at all, not the prefilled "0".
    WhenModalShows([](QWidget* box) {
        if (auto* close = box->findChild<QAbstractButton*>(QStringLiteral("boxClose")))
            close->click();
        else
            box->close();
    });
    QCOMPARE(dialogs.Input("每期利率", "存款本息", "0.5"), std::nullopt);
}

// What each box's buttons say, in the order the box lays them out.
void QtDialogsTest::buttonsSpeakChinese() {
    QtDialogs dialogs;
    QStringList said;
    // The lambda collects the button texts and sorts them, so each expected list below is in
    // sorted order rather than layout order. Escape then closes the box, so the blocking call can
    // return.
    const auto read = [&](QWidget* modal) {
        said.clear();
        for (QAbstractButton* button : modal->findChild<QDialogButtonBox*>()->buttons())
            said << button->text();
        said.sort();
        QTest::keyClick(modal, Qt::Key_Escape);
    };
    WhenModalShows(read);
    dialogs.Message("算式错误。", "提示！", MessageIcon::Critical, MessageButtons::Ok);
    QCOMPARE(said, QStringList{QStringLiteral("确定")});
    WhenModalShows(read);
    dialogs.Message("清空纪录", "提示", MessageIcon::None, MessageButtons::OkCancel);
    QCOMPARE(said, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    WhenModalShows(read);
    dialogs.Message("删除一条数据", "提示", MessageIcon::None, MessageButtons::YesNo);
    // The & before N and Y marks the letter Qt uses as the button's keyboard mnemonic.
    QCOMPARE(said, (QStringList{QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
    WhenModalShows(read);
    dialogs.Input("每期利率", "存款本息", "0");
    QCOMPARE(said, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
}

// The main window lives in the topmost band; the other windows' boxes join it.
void QtDialogsTest::boxesStayAboveTheMainWindow() {
    // Neither box is shown here; the test only reads the flags the factories set.
    const auto box =
        vantrell::platform::MakeMessageBox("x", "", MessageIcon::None, MessageButtons::Ok, nullptr);
    QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto input = vantrell::platform::MakeInputDialog("x", "", "", nullptr);
    QVERIFY(input->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void QtDialogsTest::aReportTallerThanTheScreenScrolls() {
    // The report has a heading of space-separated words, then 120 tab-separated rows, with each
    // "\r\r" pair ending a line. That gives 121 table rows in all, too many to fit on the screen.
    std::string report = "月份  偿还金额   本金   利息\r\r";
    for (int k = 1; k <= 120; ++k) report += std::to_string(k) + "\t860.66\t810.66\t50.00\r\r";
    const auto box =
        vantrell::platform::MakeMessageBox(report, "", MessageIcon::None, MessageButtons::Ok, nullptr);
    box->show();
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(box->height() <= screen.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(box->height()).arg(screen.height())));
    auto* area = box->findChild<QScrollArea*>(QStringLiteral("messageScroll"));
    QVERIFY(area != nullptr);
    // A maximum above zero means the scroll area really has content to scroll, rather than merely
    // being present.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    // Every line is in it, none empty.
    QCOMPARE(box->text().count(QStringLiteral("<tr>")), 121);
    // Each "\r\r" pair is one line break, so no empty row may appear between the rows.
    QVERIFY(!box->text().contains(QStringLiteral("<tr></tr>")));
    box->hide();

    // A figure of hundreds of digits may break after its group separators, and is shown whole.
    std::string figure = "1";
    // This builds "1" followed by 100 groups of ",000", a figure 301 digits long.
    for (int group = 0; group < 100; ++group) figure += ",000";
    const auto wide = vantrell::platform::MakeMessageBox("利息总额： " + figure + ".00", "",
                                                         MessageIcon::None, MessageButtons::Ok, nullptr);
    wide->show();
    QString shown = wide->text();
    // Zero-width spaces (U+200B) give the label places where it may break the line. Once they are
    // removed, the text must equal the input exactly, so nothing else was altered.
    QVERIFY(shown.contains(QChar(0x200b)));
    shown.remove(QChar(0x200b));
    QCOMPARE(shown, QString::fromStdString("利息总额： " + figure + ".00"));
    QVERIFY(wide->width() <= wide->screen()->availableGeometry().width());
    auto* label = wide->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    // The label is at least as tall as its wrapped text needs at its width, so no wrapped line is
    // clipped.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    wide->hide();

    // A short one stays as it was.
    const auto small = vantrell::platform::MakeMessageBox("1\t2\r\r3\t4", "", MessageIcon::None,
                                                          MessageButtons::Ok, nullptr);
    // Two short tabbed lines still become a two-row table, but with no scroll area around it.
    QCOMPARE(small->findChild<QScrollArea*>(QStringLiteral("messageScroll")), nullptr);
    QCOMPARE(small->text().count(QStringLiteral("<tr>")), 2);
}

void QtDialogsTest::textsShowAsWrittenAndTabbedTextsAsTables() {
    QtDialogs dialogs;
    QString format;
    QString shown;
    const auto read = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        // The lambda records whether the box uses rich text and what text it holds, then accepts
        // the box with Return.
        format = box->textFormat() == Qt::RichText ? QStringLiteral("rich") : QStringLiteral("plain");
        shown = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    };
    WhenModalShows(read);
    dialogs.Message("Last Error - <b>refused</b>\r\rnext line", "", MessageIcon::None, MessageButtons::Ok);
    QCOMPARE(format, QStringLiteral("plain"));
    // Text without tabs stays plain: the tags show literally and each "\r\r" becomes "\n".
    QCOMPARE(shown, QStringLiteral("Last Error - <b>refused</b>\n\nnext line"));

    WhenModalShows(read);
    // Tabs make the text a table. Figures are right-aligned, and "<9>" is escaped, so it is shown
    // rather than parsed as a tag.
    dialogs.Message("月份\t偿还金额\r\r1\t860.66\r\r2\t<9>", "", MessageIcon::None, MessageButtons::Ok);
    QCOMPARE(format, QStringLiteral("rich"));
    QVERIFY2(shown.contains(QStringLiteral("<td>月份</td><td>偿还金额</td>")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("<td align=\"right\">860.66</td>")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("&lt;9&gt;")), qPrintable(shown));

    // A heading written with spaces over tabbed figures stands in their columns.
    WhenModalShows(read);
    // The space-separated heading splits into four right-aligned cells, one above each tabbed
    // column of figures.
    dialogs.Message("月份  偿还金额   本金   利息\r\r1\t10,050.00\t10,000.00\t50.00", "", MessageIcon::None,
                    MessageButtons::Ok);
    QVERIFY2(
        shown.contains(QStringLiteral("<tr><td align=\"right\">月份</td><td align=\"right\">偿还金额</td>"
                                      "<td align=\"right\">本金</td><td align=\"right\">利息</td></tr>")),
        qPrintable(shown));
}

void QtDialogsTest::answersEveryButtonByClick_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<int>("button");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("Ok: OK") << MessageButtons::Ok << int(QDialogButtonBox::Ok) << MessageAnswer::Ok;
    QTest::newRow("OkCancel: OK") << MessageButtons::OkCancel << int(QDialogButtonBox::Ok)
                                  << MessageAnswer::Ok;
    QTest::newRow("OkCancel: Cancel")
        << MessageButtons::OkCancel << int(QDialogButtonBox::Cancel) << MessageAnswer::Cancel;
    QTest::newRow("YesNo: Yes") << MessageButtons::YesNo << int(QDialogButtonBox::Yes) << MessageAnswer::Yes;
    QTest::newRow("YesNo: No") << MessageButtons::YesNo << int(QDialogButtonBox::No) << MessageAnswer::No;
}

void QtDialogsTest::answersEveryButtonByClick() {
    QFETCH(MessageButtons, buttons);
    QFETCH(int, button);
    QFETCH(MessageAnswer, answer);
    QtDialogs dialogs;
    bool clicked = false;
    WhenModalShows([&](QWidget* box) {
        // The button column holds an int, which is cast back to a StandardButton to find the
        // target.
        QAbstractButton* target = StandardButton(box, QDialogButtonBox::StandardButton(button));
        QVERIFY(target != nullptr);
        // A real mouse click goes to the button. The clicked flag proves the callback ran before
        // Message returned.
        QTest::mouseClick(target, Qt::LeftButton);
        clicked = true;
    });
    const MessageAnswer got =
        dialogs.Message("总计数据将被清除，确定吗？", "", MessageIcon::Question, buttons);
    QVERIFY(clicked);
    QCOMPARE(got, answer);
}

void QtDialogsTest::answersEnterAndEscape_data() {
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<MessageAnswer>("answer");
    // Enter gives the affirmative answer and Escape the cautious one. With a lone OK button,
    // Escape also answers Ok.
    QTest::newRow("Ok: Enter") << MessageButtons::Ok << int(Qt::Key_Return) << MessageAnswer::Ok;
    QTest::newRow("Ok: Escape") << MessageButtons::Ok << int(Qt::Key_Escape) << MessageAnswer::Ok;
    QTest::newRow("OkCancel: Enter") << MessageButtons::OkCancel << int(Qt::Key_Return) << MessageAnswer::Ok;
    QTest::newRow("OkCancel: Escape")
        << MessageButtons::OkCancel << int(Qt::Key_Escape) << MessageAnswer::Cancel;
    QTest::newRow("YesNo: Enter") << MessageButtons::YesNo << int(Qt::Key_Return) << MessageAnswer::Yes;
    QTest::newRow("YesNo: Escape") << MessageButtons::YesNo << int(Qt::Key_Escape) << MessageAnswer::No;
}

void QtDialogsTest::answersEnterAndEscape() {
    QFETCH(MessageButtons, buttons);
    QFETCH(int, key);
    QFETCH(MessageAnswer, answer);
    QtDialogs dialogs;
    bool pressed = false;
    WhenModalShows([&](QWidget* box) {
        QTest::keyClick(box, Qt::Key(key));
        pressed = true;
    });
    const MessageAnswer got = dialogs.Message("删除一条数据", "提示", MessageIcon::Exclamation, buttons);
    QVERIFY(pressed);
    QCOMPARE(got, answer);
}

void QtDialogsTest::inputReturnsTheTypedTextOrNothing() {
    QtDialogs dialogs;
    WhenModalShows([](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->text(), QStringLiteral("0"));
        // Selecting all first lets the typed text replace the prefilled "0" rather than add to it.
        // Return then accepts the box.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12.5"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(dialogs.Input("每期利率", "存款本息", "0"), std::optional<std::string>("12.5"));

    WhenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // Escape cancels the input box, so Input returns no value at all.
    QCOMPARE(dialogs.Input("每期利率", "存款本息", "0"), std::nullopt);
}

// QTEST_MAIN supplies main, creating the application and running every private slot, each
// data-driven one once per row.
QTEST_MAIN(QtDialogsTest)
#include "qtdialogs_test.moc"
