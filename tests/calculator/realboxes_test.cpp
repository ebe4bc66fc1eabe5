// The main window with the real message boxes, answered by key presses as a
// user answers them: an open in-place edit meeting a delete.
#include "realboxes.h"

#include "calculator/messages.h"

using namespace vantrell;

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
                 (QStringList{QString::fromUtf8(messages::kEditQuestion),
                              QString::fromStdString(messages::DeleteQuestion(2, "20", "20.00"))}));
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
        QTRY_COMPARE(yes.texts, QStringList{QString::fromUtf8(messages::kEditQuestion)});
        QTRY_COMPARE(window.form.GrandTotal, 24.0);
        QTRY_VERIFY(window.rebuilt());
        QCOMPARE(window.form.TapeExpressions(), (QStringList{"1", "20", "3"}));
        QCOMPARE(window.entry->text(), typed);
        QCOMPARE(yes.texts.size(), 1);
    }

    // Ctrl+S and Ctrl+P write the tape as the rebuild will leave it, whether
    // pressed during the rebuild or with an edit still open.
    void keepingAndPrintingTakeTheWholeTape_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("call");
        QTest::newRow("Ctrl+S") << static_cast<int>(Qt::Key_S) << QStringLiteral("export 25.00");
        QTest::newRow("Ctrl+P") << static_cast<int>(Qt::Key_P) << QStringLiteral("print 25.00");
    }
    void keepingAndPrintingTakeTheWholeTape() {
        QFETCH(int, key);
        QFETCH(QString, call);
        const std::vector<std::string> whole{"1|1.00", "2|2.00", "3|3.00", "|St1=6", "9|9.00", "10|10.00"};
        {
            RealBoxesWindow window;
            QTest::keyClick(window.entry, Qt::Key_F10);
            for (const char* figure : {"9", "10", "99"}) {
                QTest::keyClicks(window.entry, QString::fromLatin1(figure));
                QTest::keyClick(window.entry, Qt::Key_Return);
            }
            window.list->setCurrentItem(window.list->topLevelItem(6));
            BoxAnswerer yes(Qt::Key_Return);
            QTest::keyClick(window.entry, Qt::Key_F11);
            QTRY_COMPARE(yes.texts.size(), 1);
            QVERIFY(!window.rebuilt());
            // Shortcuts reach the active window only.
            window.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window.form));
            QTest::keyClick(window.entry, static_cast<Qt::Key>(key), Qt::ControlModifier);
            QCOMPARE(window.keeping.calls, std::vector<std::string>{call.toStdString()});
            QCOMPARE(window.keeping.rows, whole);
            QTRY_VERIFY(window.rebuilt());
            QCOMPARE(window.form.GrandTotal, 25.0);
        }
        {
            RealBoxesWindow window;
            QLineEdit* editor = window.editMiddleRow(QStringLiteral("20"));
            QVERIFY(editor != nullptr);
            window.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window.form));
            BoxAnswerer yes(Qt::Key_Return);
            QTest::keyClick(editor, static_cast<Qt::Key>(key), Qt::ControlModifier);
            QCOMPARE(yes.texts, QStringList{QString::fromUtf8(messages::kEditQuestion)});
            QCOMPARE(window.keeping.rows, (std::vector<std::string>{"1|1.00", "20|20.00", "3|3.00"}));
            QCOMPARE(window.keeping.calls.back().substr(window.keeping.calls.back().find(' ')),
                     std::string(" 24.00"));
        }
    }

    // A fast typist's next figure, typed while the error box is up, is kept and
    // lands in the entry in place of the failed text; nothing is glued onto it.
    // (Escape closes the box here: an Enter after the figure would calculate
    // it, and a Space would press the box's button; the typing-ahead tests
    // show both.)
    void figuresTypedWhileTheErrorBoxIsUpAreKept_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("typedAhead");
        QTest::addColumn<QString>("told");
        const QString syntax = QStringLiteral("提示！算式错误。");
        QTest::newRow("an unfinished sum, then a figure")
            << QStringLiteral("2+") << QStringLiteral("45.60") << syntax;
        // The engine reads groups of three only: a group of two is refused, with the reason.
        QTest::newRow("a badly grouped figure, then a figure")
            << QStringLiteral("1,28.00") << QStringLiteral("45.60")
            << QStringLiteral(
                   "提示！数字“1,28.00”的写法不明确，未计算：此处数字写作 1,234.56，“.”是小数点，“,”只用于"
                   "整数部分三位一组。");
        QTest::newRow("nothing typed ahead") << QStringLiteral("2+") << QString() << syntax;
    }
    void figuresTypedWhileTheErrorBoxIsUpAreKept() {
        QFETCH(QString, failing);
        QFETCH(QString, typedAhead);
        QFETCH(QString, told);
        RealBoxesWindow window;
        const QStringList before = window.form.TapeExpressions();
        QTest::keyClicks(window.entry, failing);
        {
            BoxTyper typist(typedAhead, Qt::Key_Escape);
            QTest::keyClick(window.entry, Qt::Key_Return);
            QTRY_COMPARE(typist.texts, QStringList{told});
        }
        QCOMPARE(window.form.TapeExpressions(), before);
        if (typedAhead.isEmpty()) {
            // The failed text is set aside in plain sight: selected, so the next key replaces it.
            QCOMPARE(window.entry->text(), failing);
            QCOMPARE(window.entry->selectedText(), failing);
            // Also once the window and the entry have the focus back.
            window.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window.form));
            window.entry->setFocus();
            QTRY_VERIFY(window.entry->hasFocus());
            QCoreApplication::processEvents();
            QCOMPARE(window.entry->selectedText(), failing);
            QTest::keyClicks(window.entry, QStringLiteral("9"));
            QCOMPARE(window.entry->text(), QStringLiteral("9"));
        } else {
            QCOMPARE(window.entry->text(), typedAhead);
        }
        // Ctrl+Z in the entry brings the failed text back.
        QTest::keyClick(window.entry, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.entry->text(), failing);
        if (typedAhead == QStringLiteral("45.60")) {
            QTest::keyClick(window.entry, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(window.entry->text(), typedAhead);
            QTest::keyClick(window.entry, Qt::Key_Return);
            QCOMPARE(window.form.TapeExpressions().last(), typedAhead);
        }
    }

    // Undo brings back a deleted row and a cleared tape, figures and total alike.
    void undoAfterADeleteAndAClear() {
        RealBoxesWindow window;
        QTest::keyClick(window.entry, Qt::Key_F10);
        const QStringList before = window.form.TapeResults();
        window.list->setCurrentItem(window.list->topLevelItem(0));
        {
            BoxAnswerer yes(Qt::Key_Return);
            QTest::keyClick(window.entry, Qt::Key_F11);
            QTRY_VERIFY(window.rebuilt());
        }
        QCOMPARE(window.form.TapeResults(), (QStringList{"2.00", "3.00", "St1=5"}));
        QTest::keyClick(window.entry, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.form.TapeResults(), before);
        QCOMPARE(window.form.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("6.00"));
        {
            BoxAnswerer ok(Qt::Key_Return);
            QTest::keyClick(window.entry, Qt::Key_F12);
            QTRY_COMPARE(ok.texts, QStringList{QString::fromStdString(messages::ClearQuestion(4))});
        }
        QVERIFY(window.form.TapeResults().isEmpty());
        QTest::keyClick(window.entry, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.form.TapeResults(), before);
        QCOMPARE(window.form.TapeExpressions(), (QStringList{"1", "2", "3", ""}));
        // Redo clears it again; typing in the box is the box's own to undo.
        QTest::keyClick(window.entry, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(window.form.TapeResults().isEmpty());
        QTest::keyClicks(window.entry, QStringLiteral("12"));
        QTest::keyClick(window.entry, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.entry->text().isEmpty());
        QVERIFY(window.form.TapeResults().isEmpty());
        QTest::keyClick(window.entry, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.form.TapeResults(), before);
    }
};

QTEST_MAIN(RealBoxesTest)
#include "realboxes_test.moc"
