// A typist's hands at the real window and its real boxes: keys typed at 150 ms
// a key, never waiting for a box, act in the order they were typed. No box or
// rebuild that comes up between two keystrokes changes what the next keys mean.
#include <QClipboard>
#include <QGuiApplication>

#include "calculator/messages.h"
#include "realboxes.h"

using namespace vantrell;

namespace {

QStringList Figures(int from, int to) {
    QStringList figures;
    for (int i = from; i <= to; ++i) figures << QString::number(i);
    return figures;
}

QString Words(RealBoxesWindow& window) {
    return window.form.findChild<QLabel*>(QStringLiteral("Label2"))->text();
}

QString Result(RealBoxesWindow& window) {
    return window.form.findChild<QLabel*>(QStringLiteral("lblResult"))->text();
}

// Runs the script to its end and lets the window finish what it owes.
void Type(RealBoxesWindow& window, const QString& script, int pace = 150) {
    Typist typist(window.form, script, pace);
    QTRY_VERIFY_WITH_TIMEOUT(typist.done(), 20000);
    // The last keys handled, a box they opened answered, a rebuild they began ended.
    QTest::qWait(200);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(window.rebuilt(), 10000);
}

}  // namespace

class TypingAheadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Figures typed over an error box replace the failed text, and an Enter
    // typed after them closes the box and calculates them: one row each.
    void figuresTypedOverAnErrorBoxAreEachCalculated_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("after 8**") << QStringLiteral("8**\n100\n20\n3\n")
                                   << QStringList{"100|100.00", "20|20.00", "3|3.00"};
        QTest::newRow("after 12++") << QStringLiteral("12++\n45.60\n7\n")
                                    << QStringList{"45.60|45.60", "7|7.00"};
        // With nothing typed before it, Enter only closes the box; the failed
        // text stays selected for the next figure to replace.
        QTest::newRow("an Enter alone") << QStringLiteral("2+\n\n5\n") << QStringList{"5|5.00"};
        // Space presses the box's focused button, as in every box.
        QTest::newRow("a Space") << QStringLiteral("7*\n1 2\n") << QStringList{"12|12.00"};
        QTest::newRow("a Backspace") << QStringLiteral("7*\n19\b8\n") << QStringList{"18|18.00"};
    }
    void figuresTypedOverAnErrorBoxAreEachCalculated() {
        QFETCH(QString, script);
        QFETCH(QStringList, rows);
        RealBoxesWindow window(QStringList{});
        Type(window, script);
        QCOMPARE(window.rows(), rows);
        QCOMPARE(window.entry->text(), QString());
    }

    // A receipt or a subtotal given while a rebuild re-lists the tape goes at
    // its end, and no earlier subtotal changes.
    void aRowOrSubtotalGivenDuringARebuildGoesAtTheEnd_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("last");
        QTest::newRow("a receipt") << QStringLiteral("{F11}y77.7\n") << QStringList{"20|20.00", "77.7|77.70"};
        QTest::newRow("a subtotal") << QStringLiteral("{F11}y{F10}") << QStringList{"20|20.00", "|St2=155"};
    }
    void aRowOrSubtotalGivenDuringARebuildGoesAtTheEnd() {
        QFETCH(QString, script);
        QFETCH(QStringList, last);
        RealBoxesWindow window(Figures(1, 10) + QStringList{"F10"} + Figures(11, 20));
        window.list->setCurrentItem(window.list->topLevelItem(0));
        window.entry->setFocus();
        Typist typist(window.form, script);
        // The rebuild is still under way when the typist is done.
        QTRY_VERIFY_WITH_TIMEOUT(typist.done(), 5000);
        QTRY_VERIFY(window.rebuilt());
        const QStringList rows = window.rows();
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.mid(0, 10), (QStringList{"2|2.00", "3|3.00", "4|4.00", "5|5.00", "6|6.00", "7|7.00",
                                               "8|8.00", "9|9.00", "10|10.00", "|St1=54"}));
        QCOMPARE(rows.mid(19), last);
    }

    // Words under the total always name the figure on show, or are gone.
    void wordsNeverNameAnOldTotal_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("total");
        QTest::newRow("undo") << QStringLiteral("{^Z}") << QStringLiteral("100.00");
        QTest::newRow("delete") << QStringLiteral("{F11}y") << QStringLiteral("100.00");
        QTest::newRow("undo, then redo") << QStringLiteral("{^Z}{^Y}") << QStringLiteral("300.00");
    }
    void wordsNeverNameAnOldTotal() {
        QFETCH(QString, script);
        QFETCH(QString, total);
        RealBoxesWindow window({"100", "200"});
        window.form.mnuConvertC_Click();
        QVERIFY(Words(window).startsWith(QStringLiteral("总计：300.00")));
        Type(window, script);
        QCOMPARE(window.total(), total);
        const QString words = Words(window);
        QVERIFY2(words.isEmpty() || words.startsWith(QStringLiteral("总计：") + total), qPrintable(words));
    }

    // A double-click on a row's figure edits the row's expression, with its
    // question and its rebuild: never a figure typed over on screen only.
    void aDoubleClickOnAFigureEditsTheExpression() {
        RealBoxesWindow window({"100", "200"});
        const QRect figure = window.list->visualItemRect(window.list->topLevelItem(0));
        const int figureX = window.list->columnViewportPosition(1) + window.list->columnWidth(1) / 2;
        // Through the window system, as a real double-click comes.
        const QPoint at = window.list->viewport()->mapTo(&window.form, QPoint(figureX, figure.center().y()));
        QTest::mouseDClick(window.form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = window.list->findChild<QLineEdit*>()) != nullptr && editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("100"));
        editor->selectAll();
        Type(window, QStringLiteral("999\ny"));
        QCOMPARE(window.rows(), (QStringList{"999|999.00", "200|200.00"}));
        QCOMPARE(window.total(), QStringLiteral("1199.00"));
    }

    // The only row deleted and clearing refused: the empty tape shows no total and no result.
    void deletingTheOnlyRowLeavesNoTotalWhateverTheAnswer() {
        RealBoxesWindow window({"702.34"});
        QTRY_COMPARE(Result(window), QStringLiteral("702.34"));
        window.list->setCurrentItem(window.list->topLevelItem(0));
        Type(window, QStringLiteral("{F11}y\x1b"));
        QVERIFY(window.rows().isEmpty());
        QCOMPARE(window.total(), QString());
        QCOMPARE(Result(window), QString());
    }

    // F11 or F12 pressed by a slip while typing on: the figures typed meanwhile
    // go to the entry and their Enter answers the question cautiously. With
    // nothing typed between, Enter still deletes and clears. The questions
    // name the row, or the number of rows.
    void aSlipOnF11OrF12LosesNoFigure_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("question");
        const QString deleteThird = QString::fromStdString(messages::DeleteQuestion(3, "3", "3.00"));
        const QString clearThree = QString::fromStdString(messages::ClearQuestion(3));
        const QStringList kept{"1|1.00", "2|2.00", "3|3.00", "1245|1,245.00"};
        QTest::newRow("F11, figures, Enter") << QStringLiteral("12{F11}45\n") << kept << deleteThird;
        QTest::newRow("F12, figures, Enter") << QStringLiteral("12{F12}45\n") << kept << clearThree;
        QTest::newRow("F11, Enter") << QStringLiteral("{F11}\n") << QStringList{"1|1.00", "2|2.00"}
                                    << deleteThird;
        QTest::newRow("F12, Enter") << QStringLiteral("{F12}\n") << QStringList{} << clearThree;
        QTest::newRow("F11, N") << QStringLiteral("{F11}n") << QStringList{"1|1.00", "2|2.00", "3|3.00"}
                                << deleteThird;
        QTest::newRow("F11, Esc, figures")
            << QStringLiteral(
                   "{F11}\x1b"
                   "8\n")
            << QStringList{"1|1.00", "2|2.00", "3|3.00", "8|8.00"} << deleteThird;
    }
    void aSlipOnF11OrF12LosesNoFigure() {
        QFETCH(QString, script);
        QFETCH(QStringList, rows);
        QFETCH(QString, question);
        RealBoxesWindow window;
        BoxWatcher boxes;
        Type(window, script);
        QCOMPARE(window.rows(), rows);
        QCOMPARE(boxes.texts.value(0), question);
    }

    // A key typed hard on the Y or N that answers a question acts on the
    // window: the box goes at once, not a moment after its answer.
    void aKeyTypedRightAfterTheAnswerActs_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Y, F10") << QStringLiteral("{F11}y{F10}") << QStringList{"1|1.00", "2|2.00", "|St1=3"};
        QTest::newRow("N, F10") << QStringLiteral("{F11}n{F10}")
                                << QStringList{"1|1.00", "2|2.00", "3|3.00", "|St1=6"};
        QTest::newRow("Y, a figure") << QStringLiteral("{F11}y7\n")
                                     << QStringList{"1|1.00", "2|2.00", "7|7.00"};
        QTest::newRow("N, undo") << QStringLiteral("{F11}n{^Z}") << QStringList{"1|1.00", "2|2.00"};
    }
    void aKeyTypedRightAfterTheAnswerActs() {
        QFETCH(QString, script);
        QFETCH(QStringList, rows);
        RealBoxesWindow window;
        Type(window, script, 40);
        QCOMPARE(window.rows(), rows);
    }

    // The delete question stands beside the row it names, never over it.
    void theDeleteQuestionLeavesItsRowInSight() {
        RealBoxesWindow window;
        window.form.move(200, 200);
        QTreeWidgetItem* row = window.list->topLevelItem(1);
        window.list->setCurrentItem(row);
        const QRect shown = window.list->visualItemRect(row);
        const QRect rowOnScreen(window.list->viewport()->mapToGlobal(QPoint(0, shown.top())),
                                QSize(window.list->viewport()->width(), shown.height()));
        QRect boxOnScreen;
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, &look, [&boxOnScreen] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                if (box->isVisible() && boxOnScreen.isNull()) {
                    boxOnScreen = box->frameGeometry();
                    box->close();
                }
            }
        });
        look.start();
        QTest::keyClick(window.entry, Qt::Key_F11);
        QVERIFY(!boxOnScreen.isNull());
        QVERIFY2(!boxOnScreen.intersects(rowOnScreen),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 over the row at %5,%6")
                                .arg(boxOnScreen.x())
                                .arg(boxOnScreen.y())
                                .arg(boxOnScreen.width())
                                .arg(boxOnScreen.height())
                                .arg(rowOnScreen.x())
                                .arg(rowOnScreen.y())));
        QCOMPARE(window.rows().size(), 3);
    }

    // A pasted column that stops on a bad line names it, selects it in sight,
    // and keys typed over its box replace that line; the column is one undo step.
    void aPastedColumnStopsOnItsBadLineAndKeepsTheKeys_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("entry");
        QTest::newRow("nothing typed")
            << QStringLiteral("{^V}\n") << QStringList{"1|1.00"} << QStringLiteral("2+\n3");
        QTest::newRow("a correction typed")
            << QStringLiteral("{^V}20\n") << QStringList{"1|1.00", "20|20.00", "3|3.00"} << QString();
        QTest::newRow("undone in one step")
            << QStringLiteral("{^V}\n{^Z}") << QStringList{} << QStringLiteral("2+\n3");
    }
    void aPastedColumnStopsOnItsBadLineAndKeepsTheKeys() {
        QFETCH(QString, script);
        QFETCH(QStringList, rows);
        QFETCH(QString, entry);
        RealBoxesWindow window(QStringList{});
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2+\n3\n"));
        BoxWatcher boxes;
        Type(window, script);
        QCOMPARE(boxes.texts.value(0), QStringLiteral("第 2 行：算式错误。"));
        QCOMPARE(window.rows(), rows);
        QCOMPARE(window.entry->text(), entry);
        if (!entry.isEmpty()) {
            QCOMPARE(window.entry->selectedText(), QStringLiteral("2+"));
            QCOMPARE(window.entry->cursorPosition(), 0);
        }
    }

    // Ctrl+Z undoes the most recent thing done, typing or a tape command, and
    // Ctrl+Y redoes it; a whole pasted column comes and goes as one step.
    void undoHasOneTimeline() {
        RealBoxesWindow window;
        window.list->setCurrentItem(window.list->topLevelItem(1));
        window.entry->setFocus();
        Type(window, QStringLiteral("12{F11}y{^Z}"));
        QCOMPARE(window.rows(), (QStringList{"1|1.00", "2|2.00", "3|3.00"}));
        QCOMPARE(window.entry->text(), QStringLiteral("12"));
        Type(window, QStringLiteral("{^Y}"));
        QCOMPARE(window.rows(), (QStringList{"1|1.00", "3|3.00"}));
        // Typing after a tape command is undone first, then the command.
        Type(window, QStringLiteral("5{^Z}"));
        QCOMPARE(window.entry->text(), QStringLiteral("12"));
        Type(window, QStringLiteral("{^Z}"));
        QCOMPARE(window.rows(), (QStringList{"1|1.00", "2|2.00", "3|3.00"}));
        QGuiApplication::clipboard()->setText(QStringLiteral("4\n5\n6"));
        Type(window, QStringLiteral("\b\b{^V}"));
        QCOMPARE(window.rows().size(), 6);
        Type(window, QStringLiteral("{^Z}"));
        QCOMPARE(window.rows(), (QStringList{"1|1.00", "2|2.00", "3|3.00"}));
        Type(window, QStringLiteral("{^Y}"));
        QCOMPARE(window.rows().size(), 6);
    }

    // A row copied from the tape and pasted back reads as its figure, also
    // when pasted with the tape focused.
    void aCopiedRowPastesBackAsItsFigure() {
        RealBoxesWindow window(QStringList{});
        QGuiApplication::clipboard()->setText(QStringLiteral("30337.86=30,337.86"));
        Type(window, QStringLiteral("{^V}\n"));
        window.list->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("=St1=6"));
        Type(window, QStringLiteral("{^V}\n"));
        QCOMPARE(window.rows(), (QStringList{"30,337.86|30,337.86", "6|6.00"}));
        QCOMPARE(window.total(), QStringLiteral("30343.86"));
    }

    // Every figure the mini window shows is whole: revealed in its own face.
    void theMiniWindowShowsItsResultsWhole() {
        RealBoxesWindow window(QStringList{});
        auto* result = window.form.findChild<QLabel*>(QStringLiteral("lblResult"));
        window.form.lblGroup_Click(static_cast<int>(ControlButton::Mini));
        const QFont miniFace = result->font();
        Type(window, QStringLiteral("7.77\n"));
        QTRY_COMPARE(result->text(), QStringLiteral("7.77"));
        QCOMPARE(result->font().family(), miniFace.family());
        QVERIFY(QFontMetrics(result->font()).height() <= result->height());
    }
};

QTEST_MAIN(TypingAheadTest)
#include "typingahead_test.moc"
