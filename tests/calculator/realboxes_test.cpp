// The main window with the real message boxes, answered by key presses as a
// user answers them: an open in-place edit meeting a delete.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "platform/clipboard.h"
#include "platform/qt_dialogs.h"
#include "recording_peers.h"
#include "tape/tape.h"
#include "tape/tapesession.h"

using namespace vantrell;

namespace {

// Presses `key` in each modal box as it shows, and counts the boxes.
class BoxAnswerer {
public:
    explicit BoxAnswerer(Qt::Key key) : key_(key) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == answered_) return;
            answered_ = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
            QTest::keyClick(modal, key_);
        });
        timer_.start();
    }
    QStringList texts;

private:
    Qt::Key key_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};

}  // namespace

// The main window with the real dialogs and recording peers, three figures on its tape.
struct RealBoxesWindow {
    NumberLocale locale;
    clsExpressionParser parser;
    NumberFormat format;
    TapeSession tape{parser, locale, format};
    platform::QtDialogs dialogs;
    RecordingSpeech speech;
    RecordingReport report;
    WindowRouter router{report};
    platform::RecordingClipboard clipboard;
    RecordingKeeping keeping;
    ExpressionForm form{CalculatorServices{parser, locale, format, tape, dialogs, clipboard, speech, report,
                                           router, keeping}};
    QLineEdit* entry = nullptr;
    QTreeWidget* list = nullptr;

    RealBoxesWindow() {
        dialogs.setParent(&form);
        router.setMainWindow(&form);
        form.show();
        entry = form.findChild<QLineEdit*>(QStringLiteral("ExprText"));
        list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        for (const char* figure : {"1", "2", "3"}) {
            QTest::keyClicks(entry, QString::fromLatin1(figure));
            QTest::keyClick(entry, Qt::Key_Return);
        }
    }

    // Opens the in-place editor on the middle row with `text` in it.
    QLineEdit* editMiddleRow(const QString& text) {
        list->setCurrentItem(list->topLevelItem(1));
        list->setFocus();
        list->editItem(list->topLevelItem(1), 0);
        auto* editor = list->findChild<QLineEdit*>();
        if (editor != nullptr) editor->setText(text);
        return editor;
    }

    bool rebuilt() { return !form.findChild<QTimer*>(QStringLiteral("Timer2"))->isActive(); }
};

class RealBoxesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deleteDuringAnOpenEditAnsweredYesToBoth() {
        RealBoxesWindow window;
        QLineEdit* editor = window.editMiddleRow(QStringLiteral("20"));
        QVERIFY(editor != nullptr);

        BoxAnswerer yes(Qt::Key_Return);  // Enter answers Yes in a Yes/No box
        QTest::keyClick(editor, Qt::Key_F11);
        QCOMPARE(yes.texts,
                 (QStringList{"总计数据将更新，确定吗？", "删除一条数据，总计结果将更新，确定吗？?"}));
        QTRY_VERIFY(window.rebuilt());
        QCOMPARE(window.form.TapeExpressions(), (QStringList{"1", "3"}));
        QCOMPARE(window.form.GrandTotal, 4.0);
    }

    // Enter that ends an in-place edit belongs to the edit: a half-typed entry
    // is neither calculated nor recorded, and stays for the user to finish.
    void enterThatEndsAnEditCalculatesNothingElse_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a whole expression") << QStringLiteral("8*8");
        QTest::newRow("a half-typed one") << QStringLiteral("(2+");
    }
    void enterThatEndsAnEditCalculatesNothingElse() {
        QFETCH(QString, typed);
        RealBoxesWindow window;
        QTest::keyClicks(window.entry, typed);
        QLineEdit* editor = window.editMiddleRow(QStringLiteral("20"));
        QVERIFY(editor != nullptr);

        BoxAnswerer yes(Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(yes.texts, QStringList{"总计数据将更新，确定吗？"});
        QTRY_COMPARE(window.form.GrandTotal, 24.0);
        QTRY_VERIFY(window.rebuilt());
        QCOMPARE(window.form.TapeExpressions(), (QStringList{"1", "20", "3"}));
        QCOMPARE(window.entry->text(), typed);
        QCOMPARE(yes.texts.size(), 1);
    }
};

QTEST_MAIN(RealBoxesTest)
#include "realboxes_test.moc"
