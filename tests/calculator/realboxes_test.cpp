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
#include "calculator/tape.h"
#include "engine/expressionparser.h"
#include "platform/clipboard.h"
#include "platform/qt_dialogs.h"
#include "recording_peers.h"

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

class RealBoxesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deleteDuringAnOpenEditAnsweredYesToBoth() {
        NumberLocale locale;
        clsExpressionParser parser;
        NumberFormat format;
        Tape tape;
        platform::QtDialogs dialogs;
        RecordingSpeech speech;
        RecordingReport report;
        WindowRouter router(report);
        platform::RecordingClipboard clipboard;
        RecordingKeeping keeping;
        ExpressionForm form(CalculatorServices{parser, locale, format, tape, dialogs, clipboard, speech,
                                               report, router, keeping});
        dialogs.setParent(&form);
        router.setMainWindow(&form);
        form.show();
        auto* entry = form.findChild<QLineEdit*>(QStringLiteral("ExprText"));
        auto* list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        for (const char* figure : {"1", "2", "3"}) {
            QTest::keyClicks(entry, QString::fromLatin1(figure));
            QTest::keyClick(entry, Qt::Key_Return);
        }
        list->setCurrentItem(list->topLevelItem(1));
        list->setFocus();
        list->editItem(list->topLevelItem(1), 0);
        auto* editor = list->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setText(QStringLiteral("20"));

        BoxAnswerer yes(Qt::Key_Return);  // Enter answers Yes in a Yes/No box
        QTest::keyClick(editor, Qt::Key_F11);
        QCOMPARE(yes.texts,
                 (QStringList{"总计数据将更新，确定吗？", "删除一条数据，总计结果将更新，确定吗？?"}));
        auto* rebuild = form.findChild<QTimer*>(QStringLiteral("Timer2"));
        QTRY_VERIFY(!rebuild->isActive());
        QCOMPARE(form.TapeExpressions(), (QStringList{"1", "3"}));
        QCOMPARE(form.GrandTotal, 4.0);
    }
};

QTEST_MAIN(RealBoxesTest)
#include "realboxes_test.moc"
