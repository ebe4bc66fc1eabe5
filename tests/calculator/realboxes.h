// The main window with the real message boxes, and the hands that answer them:
// a key pressed in each box as it shows, keys typed into it, and a typist who
// types a script at a typist's pace without waiting for any box.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/calculatorcore.h"
#include "app/windowrouter.h"
#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "engine/expressionparser.h"
#include "platform/clipboard.h"
#include "platform/qt_dialogs.h"
#include "recording_peers.h"
#include "tape/tape.h"
#include "tape/tapesession.h"

namespace vantrell {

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

// Types `keys` into each modal box as it shows, then presses `closing` in it.
class BoxTyper {
public:
    explicit BoxTyper(QString keys, Qt::Key closing = Qt::Key_Return)
        : keys_(std::move(keys)), closing_(closing) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == answered_) return;
            answered_ = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->windowTitle() + box->text();
            QTest::keyClicks(modal, keys_);
            QTest::keyClick(modal, closing_);
        });
        timer_.start();
    }
    QStringList texts;

private:
    QString keys_;
    Qt::Key closing_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};

// Records the text of each box as it shows, answering none.
class BoxWatcher {
public:
    BoxWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == seen_) return;
            seen_ = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
    QPointer<QWidget> seen_;
};

// Types a script into whatever has the keyboard at each keystroke (the box
// that is up, or the window's focused control), one key every `pace` ms, and
// never waits for a box. In the script "\n" is Enter, "\x1b" Escape, "\b"
// Backspace, and {F10} {F11} {F12} {^Z} {^Y} {^V} name keys.
class Typist {
public:
    Typist(QWidget& window, const QString& script, int pace = 150)
        : Typist(window, script, [pace] { return pace; }) {}
    // A pace of its own before each key, in ms, as a person's hands vary.
    Typist(QWidget& window, const QString& script, std::function<int()> pace)
        : window_(window), pace_(std::move(pace)) {
        for (qsizetype i = 0; i < script.size(); ++i) {
            const QChar c = script.at(i);
            if (c == u'{') {
                const qsizetype close = script.indexOf(u'}', i);
                strokes_.push_back(Named(script.mid(i + 1, close - i - 1)));
                i = close;
            } else if (c == u'\n') {
                strokes_.push_back({Qt::Key_Return, Qt::NoModifier, QString()});
            } else if (c == u'\x1b') {
                strokes_.push_back({Qt::Key_Escape, Qt::NoModifier, QString()});
            } else if (c == u'\b') {
                strokes_.push_back({Qt::Key_Backspace, Qt::NoModifier, QString()});
            } else {
                strokes_.push_back({Qt::Key_unknown, Qt::NoModifier, QString(c)});
            }
        }
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Next(); });
        timer_.start(pace_());
    }
    bool done() const { return next_ >= strokes_.size(); }
    std::size_t keys() const { return strokes_.size(); }

private:
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    static Stroke Named(const QString& name) {
        if (name.startsWith(u'^')) {
            return {static_cast<Qt::Key>(Qt::Key_A + (name.at(1).unicode() - u'A')), Qt::ControlModifier,
                    QString()};
        }
        return {static_cast<Qt::Key>(Qt::Key_F1 + name.mid(1).toInt() - 1), Qt::NoModifier, QString()};
    }

    // Each key is posted, not sent: it waits in the event queue as a real
    // keystroke does, and the typist goes on while a box waits for an answer.
    void Next() {
        if (done()) return;
        const Stroke& stroke = strokes_[next_++];
        if (!done()) timer_.start(pace_());
        QWidget* target = QApplication::activeModalWidget();
        if (target == nullptr) target = &window_;
        if (QWidget* focus = target->focusWidget()) target = focus;
        Qt::Key key = stroke.key;
        QString text = stroke.text;
        if (!text.isEmpty()) {
            key =
                static_cast<Qt::Key>(text.at(0).toUpper().unicode());  // printable ASCII is its own key code
        } else if (key == Qt::Key_Return) {
            text = QStringLiteral("\r");
        } else if (key == Qt::Key_Escape) {
            text = QStringLiteral("\x1b");
        } else if (key == Qt::Key_Backspace) {
            text = QStringLiteral("\b");
        }
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, stroke.modifiers, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, stroke.modifiers, text));
    }

    QWidget& window_;
    std::function<int()> pace_;
    std::vector<Stroke> strokes_;
    std::size_t next_ = 0;
    QTimer timer_;
};

// The main window with the real dialogs and recording peers, three figures on its tape.
struct RealBoxesWindow {
    CalculatorCore core{NumberLocale{}};
    platform::QtDialogs dialogs;
    RecordingSpeech speech;
    RecordingReport report;
    WindowRouter router{report};
    platform::RecordingClipboard clipboard;
    RecordingKeeping keeping;
    // A kept tape is put back before the window is made, as at start-up.
    bool restored = false;
    ExpressionForm form{core.Services(dialogs, clipboard, speech, report, router, keeping)};
    QLineEdit* entry = nullptr;
    QTreeWidget* list = nullptr;

    explicit RealBoxesWindow(const QStringList& figures = {"1", "2", "3"}) {
        open();
        for (const QString& figure : figures) {
            if (figure == QStringLiteral("F10")) {
                QTest::keyClick(entry, Qt::Key_F10);
                continue;
            }
            QTest::keyClicks(entry, figure);
            QTest::keyClick(entry, Qt::Key_Return);
        }
        entry->setFocus();
    }

    // The window opened again over the tape a session left (its undo history starts afresh).
    explicit RealBoxesWindow(const TapeSnapshot& kept) : restored(Restore(core.session, kept)) {
        open();
        entry->setFocus();
    }

    // Every row as "expression|figure", as the tape holds it.
    QStringList rows() const {
        QStringList texts;
        for (const TapeRow& row : core.session.tape().rows())
            texts << QString::fromStdString(row.expression + "|" + row.shown);
        return texts;
    }
    QString total() const { return form.findChild<QLabel*>(QStringLiteral("Label5"))->text(); }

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

private:
    static bool Restore(TapeSession& session, const TapeSnapshot& kept) {
        session.Restore(kept);
        return true;
    }
    void open() {
        dialogs.setParent(&form);
        router.setMainWindow(&form);
        form.show();
        entry = form.findChild<QLineEdit*>(QStringLiteral("ExprText"));
        list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    }
};

}  // namespace vantrell
