// The help viewer: finding the help beside the program, showing its index,
// following a link, the pages' own links, and a missing help folder.
#include "help/helpviewer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

using namespace vantrell;

namespace {

// mkpath creates the parent folders, since QFile will not create them. QVERIFY here returns only
// from this helper, so a failed open does not stop the calling test.
void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Returns an empty string when the file cannot be opened, so a later contains() check fails
// instead of crashing.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// help_ is the help folder path given to the build through the HELP_SOURCE definition. The browser
// and buttons are found by object name, so renaming a widget breaks these lookups.
class HelpViewerTest : public QObject {
    Q_OBJECT

    const QString help_ = QStringLiteral(HELP_SOURCE);

    QTextBrowser* browser(HelpViewer& viewer) {
        return viewer.findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    }
    QToolButton* button(HelpViewer& viewer, const char* name) {
        return viewer.findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Clicks the first place where `text` is written on the page shown.
    bool clickText(HelpViewer& viewer, const QString& text) {
        QTextBrowser* page = browser(viewer);
        const QTextCursor found = page->document()->find(text);
        if (found.isNull()) return false;
        QTextCursor middle(page->document());
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        page->ensureCursorVisible();
        const QPoint at = page->cursorRect(middle).center();
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at);
        return true;
    }

private Q_SLOTS:
    // In helpFolder, an empty value makes no help folder, a leading '-' makes the folder without
    // index.html, and anything else gets an index.html. The last two rows expect the path beside
    // the program even when no folder with an index exists there.
    void findsTheHelpBesideOrInTheSharedFolder_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("helpFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build tree") << "build"
                                    << "build/help"
                                    << "build/help";
        QTest::newRow("bin layout") << "usr/bin"
                                    << "usr/share/vantrell/help"
                                    << "usr/share/vantrell/help";
        QTest::newRow("private program folder") << "usr/lib/vantrell"
                                                << "usr/share/vantrell/help"
                                                << "usr/share/vantrell/help";
        QTest::newRow("none: the folder beside") << "opt/vantrell"
                                                 << ""
                                                 << "opt/vantrell/help";
        QTest::newRow("a help folder without index is not help") << "usr/bin"
                                                                 << "-usr/share/vantrell/help"
                                                                 << "usr/bin/help";
    }
    void findsTheHelpBesideOrInTheSharedFolder() {
        QFETCH(QString, programFolder);
        QFETCH(QString, helpFolder);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir base(root.path());
        QVERIFY(base.mkpath(programFolder));
        if (helpFolder.startsWith(QLatin1Char('-'))) {
            QVERIFY(base.mkpath(helpFolder.mid(1)));  // the folder alone
        } else if (!helpFolder.isEmpty()) {
            WriteFile(base.filePath(helpFolder + QStringLiteral("/index.html")), "<html></html>");
        }
        // The expected path goes through cleanPath, so HelpFolder must return a cleaned path with
        // no redundant separators or dot segments.
        QCOMPARE(HelpFolder(base.filePath(programFolder)), QDir::cleanPath(base.filePath(expected)));
    }

    void opensTheIndexPage() {
        // The viewer opens the index page when it is built, so the history starts with one entry
        // and Back and Forward are disabled.
        HelpViewer viewer(help_);
        QVERIFY(viewer.hasHelp());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("帮助"));
        QVERIFY(viewer.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(QFileInfo(viewer.currentPage().toLocalFile()).fileName(), QStringLiteral("index.html"));
        const QString text = browser(viewer)->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Vantrell 多功能计算器 帮助")), qPrintable(text.left(200)));
        // Each of these key names must appear somewhere in the index text.
        for (const char* key : {"Enter", "Esc", "F1", "F10", "F11", "F12"}) {
            QVERIFY2(text.contains(QString::fromLatin1(key)), key);
        }
        QVERIFY(!button(viewer, "cmdBack")->isEnabled());
        QVERIFY(!button(viewer, "cmdForward")->isEnabled());
        QVERIFY(button(viewer, "cmdHome")->isEnabled());
    }

    void aClickedLinkOpensItsPageAndTheButtonsWalkTheHistory() {
        HelpViewer viewer(help_);
        // Clicking needs real geometry, so the window must be shown and exposed before the text
        // can be located on screen.
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY(clickText(viewer, QStringLiteral("单位换算")));
        QCOMPARE(QFileInfo(viewer.currentPage().toLocalFile()).fileName(), QStringLiteral("converter.html"));
        QVERIFY(browser(viewer)->toPlainText().contains(QStringLiteral("单位换算器")));
        QVERIFY(button(viewer, "cmdBack")->isEnabled());

        QTest::mouseClick(button(viewer, "cmdBack"), Qt::LeftButton);
        QCOMPARE(QFileInfo(viewer.currentPage().toLocalFile()).fileName(), QStringLiteral("index.html"));
        QVERIFY(button(viewer, "cmdForward")->isEnabled());
        QTest::mouseClick(button(viewer, "cmdForward"), Qt::LeftButton);
        QCOMPARE(QFileInfo(viewer.currentPage().toLocalFile()).fileName(), QStringLiteral("converter.html"));

        // OpenPage takes a page name relative to the help folder, with an optional fragment.
        // currentPage is compared by file name only.
        viewer.OpenPage(QStringLiteral("tape.html#edit"));
        QCOMPARE(QFileInfo(viewer.currentPage().toLocalFile()).fileName(), QStringLiteral("tape.html"));
        QTest::mouseClick(button(viewer, "cmdHome"), Qt::LeftButton);
        QCOMPARE(QFileInfo(viewer.currentPage().toLocalFile()).fileName(), QStringLiteral("index.html"));
    }

    // Every page, picture and anchor a page points to exists, and the index reaches every page.
    void everyLinkOfThePagesLeadsSomewhere() {
        // Captures the quoted value of every href or src attribute.
        const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
        const QString index = ReadText(QDir(help_).filePath(QStringLiteral("index.html")));
        int pages = 0;
        QDirIterator it(help_, {QStringLiteral("*.html")});
        while (it.hasNext()) {
            const QString page = it.next();
            const QString name = QFileInfo(page).fileName();
            ++pages;
            if (name != QLatin1String("index.html")) {
                QVERIFY2(index.contains(QStringLiteral("href=\"%1\"").arg(name)), qPrintable(name));
            }
            const QString text = ReadText(page);
            for (auto match = reference.globalMatch(text); match.hasNext();) {
                const QString target = match.next().captured(1);
                // The part before '#' names the file. An empty file part, as in "#x", refers to
                // the page itself.
                const qsizetype hash = target.indexOf(QLatin1Char('#'));
                const QString file = hash < 0 ? target : target.left(hash);
                const QString path = file.isEmpty() ? page : QDir(help_).filePath(file);
                QVERIFY2(QFileInfo::exists(path), qPrintable(name + QStringLiteral(" → ") + target));
                if (hash >= 0) {
                    // An anchor counts only as a literal id="..." attribute on the target page.
                    const QString anchor = QStringLiteral("id=\"%1\"").arg(target.mid(hash + 1));
                    QVERIFY2(ReadText(path).contains(anchor),
                             qPrintable(name + QStringLiteral(" → ") + target));
                }
            }
        }
        // Guards against an empty or wrong folder, where the loop would pass without checking
        // anything.
        QVERIFY(pages >= 9);
    }

    void aMissingFolderIsNamedInAChineseMessage() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString folder = QDir(root.path()).filePath(QStringLiteral("help"));
        // The folder does not exist. The viewer then shows a message in place of a page, naming
        // the index path with native separators, and disables Home and Back.
        HelpViewer viewer(folder);
        QVERIFY(!viewer.hasHelp());
        QVERIFY(viewer.currentPage().isEmpty());
        const QString text = browser(viewer)->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("找不到帮助文件")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("index.html")))),
                 qPrintable(text));
        QVERIFY(!button(viewer, "cmdHome")->isEnabled());
        QVERIFY(!button(viewer, "cmdBack")->isEnabled());
        // The buttons stay harmless.
        viewer.cmdHome_Click();
        viewer.OpenPage(QStringLiteral("main.html"));
        QVERIFY(browser(viewer)->toPlainText().contains(QStringLiteral("找不到帮助文件")));
    }

    // Esc closes the help as it closes every window of the program, whichever
    // part of it has the focus.
    void escapeClosesTheViewer_data() {
        QTest::addColumn<QString>("focused");
        QTest::newRow("page") << QStringLiteral("txtHelp");
        QTest::newRow("back button") << QStringLiteral("cmdBack");
        QTest::newRow("contents button") << QStringLiteral("cmdHome");
    }
    void escapeClosesTheViewer() {
        QFETCH(QString, focused);
        // Heap-allocated because of WA_DeleteOnClose. QPointer becomes null once the viewer is
        // deleted, which is what the test checks.
        QPointer<HelpViewer> viewer = new HelpViewer(help_);
        viewer->show();
        // Waiting for an active window lets the key press reach the focused child.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        auto* target = viewer->findChild<QWidget*>(focused);
        QVERIFY(target != nullptr);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Runs the deferred delete posted by the close, so the deletion can be checked without
        // returning to an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viewer.isNull());
    }

    void closingDeletesTheViewer() {
        QPointer<HelpViewer> viewer = new HelpViewer(help_);
        viewer->show();
        // With WA_DeleteOnClose, close() schedules deletion through a posted DeferredDelete event.
        viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viewer.isNull());
    }
};

// Creates the application object that the widgets need. The moc include is required because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(HelpViewerTest)
#include "helpviewer_test.moc"
