// The real clipboard: what the program copies is what another program pastes.
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "platform/qt_clipboard.h"

class QtClipboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void putsUtf8TextOnTheSystemClipboard() {
        vantrell::platform::QtClipboard clipboard;
        clipboard.SetText("壹拾贰元伍角零分");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("壹拾贰元伍角零分"));
        clipboard.SetText("1/3=0.33");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1/3=0.33"));
    }
};

QTEST_MAIN(QtClipboardTest)
#include "qtclipboard_test.moc"
