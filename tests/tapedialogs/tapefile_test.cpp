// The tape written to a file the user chose, and printed into a PDF.
#include "tapedialogs/tapefile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "platform/qtlanguage.h"
#include "platform/recording_dialogs.h"
#include "tape/tapewriters.h"
#include "tapedialogs/tapeprint.h"

using vantrell::NumberLocale;
using vantrell::Tape;
using vantrell::platform::MessageIcon;
using vantrell::platform::RecordingDialogs;

namespace {

// 1234.50, −12.00 and a subtotal of 1222.50, which matches the total text "1,222.50" used below.
Tape SmallTape() {
    Tape tape;
    tape.AppendCalculation("1234.5", 1234.5, 2, NumberLocale{});
    tape.AppendCalculation("-3*4", -12, 2, NumberLocale{});
    tape.AppendSubtotal(NumberLocale{});
    return tape;
}

// Enough rows for three A4 pages, with a subtotal every ten.
Tape LongTape() {
    Tape tape;
    for (int i = 1; i <= 90; ++i) {
        tape.AppendCalculation(std::to_string(i) + "*1.5", i * 1.5, 2, NumberLocale{});
        // Nine subtotals, St1 to St9, make 99 rows in all.
        if (i % 10 == 0) tape.AppendSubtotal(NumberLocale{});
    }
    return tape;
}

// Gives an empty array when the file cannot be opened, which never equals a nonempty expectation.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Picks the format from the path the same way the writer does, and uses the same total and words
// the tests pass in, so the bytes should match exactly.
QByteArray Expected(const QString& path, const Tape& tape) {
    const std::string text = vantrell::TapeFileContents(vantrell::TapeFileFormatForName(path.toStdString()),
                                                        tape, "1,222.50", "壹仟贰佰贰拾贰元伍角零分");
    return QByteArray::fromStdString(text);
}

// Runs when the next modal dialog is up.
template <typename Answer>
void AnswerNextFileDialog(Answer answer) {
    // A zero-delay single shot runs on the next turn of the event loop, which is inside the modal
    // dialog's own loop, so activeModalWidget is the dialog opened by the call that follows. A
    // failing QVERIFY here returns only from the lambda.
    QTimer::singleShot(0, qApp, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        answer(dialog);
    });
}

}  // namespace

class TapeFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The translations are loaded before any dialog is built, since later tests read its Chinese
    // texts.
    void initTestCase() { QVERIFY(vantrell::platform::LoadQtTranslations(*qApp)); }

    // Qt's save dialog and its overwrite question speak Chinese.
    void theSaveDialogSpeaksChinese() {
        QFileDialog dialog;
        // Qt's own dialog rather than the platform's, so its buttons and labels can be found as
        // child widgets.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QStringList texts;
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) texts << button->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        const QString shown = texts.join(QLatin1Char('|'));
        QVERIFY2(shown.contains(QStringLiteral("保存")) && shown.contains(QStringLiteral("文件名")),
                 qPrintable(shown));
        // No English text may be left over.
        QVERIFY2(!shown.contains(QStringLiteral("Save")) && !shown.contains(QStringLiteral("File name")),
                 qPrintable(shown));
        // The overwrite question is looked up in Qt's QFileDialog translation context.
        const QString overwrite =
            QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
        QVERIFY2(overwrite.contains(QStringLiteral("替换")), qPrintable(overwrite));
        dialog.hide();
    }

    void defaultNameCarriesTheMinute() {
        const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 59));
        // The seconds are dropped, so 09:05:59 gives 0905.
        QCOMPARE(vantrell::DefaultTapeFileName(when), QStringLiteral("计算纪录-20240501-0905.csv"));
    }

    void writesTheChosenFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existsBefore");
        QTest::newRow("csv") << "tape.csv" << false;
        QTest::newRow("plain text") << "tape.TXT" << false;
        QTest::newRow("no suffix is CSV") << "tape" << false;
        // A 100000-byte older file must end up holding exactly the new text, with none of the old
        // bytes left over.
        QTest::newRow("over an older file") << "tape.csv" << true;
    }
    void writesTheChosenFormat() {
        QFETCH(QString, name);
        QFETCH(bool, existsBefore);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (existsBefore) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Nothing here truncates, so a leftover tail of x's would show up in the comparison.
            old.write(QByteArray(100000, 'x'));
        }
        RecordingDialogs dialogs;
        const Tape tape = SmallTape();
        QVERIFY(vantrell::WriteTapeFile(tape, QStringLiteral("1,222.50"), "壹仟贰佰贰拾贰元伍角零分", path,
                                        dialogs));
        QCOMPARE(ReadAll(path), Expected(path, tape));
        QVERIFY(dialogs.shown().empty());
        // Only the chosen file remains: nothing temporary is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{name});
    }

    // Places no write can reach, even for root.
    // The reason, where Qt gives it, is in Chinese (empty: whatever the system says).
    void failedWriteLeavesNothingAndSaysWhy_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("why");
        // /proc takes no new files; an absolute path is used as given.
        QTest::newRow("folder that takes no files") << "/proc/计算纪录.csv"
                                                    << "此文件或目录不存在";
        QTest::newRow("folder that does not exist") << "missing/计算纪录.csv"
                                                    << "此文件或目录不存在";
        // A directory already sits at that path; no particular reason text is checked.
        QTest::newRow("a folder as the file name") << "folder"
                                                   << "";
    }
    void failedWriteLeavesNothingAndSaysWhy() {
        QFETCH(QString, where);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // A relative place is put inside the temporary directory, which already holds an empty
        // "folder".
        const QString path = where.startsWith(QLatin1Char('/')) ? where : dir.filePath(where);

        RecordingDialogs dialogs;
        const Tape tape = SmallTape();
        QVERIFY(!vantrell::WriteTapeFile(tape, QStringLiteral("1,222.50"), "", path, dialogs));

        QCOMPARE(dialogs.shown().size(), std::size_t{1});
        const auto& box = dialogs.shown().front();
        QCOMPARE(box.icon, MessageIcon::Critical);
        const QString text = QString::fromStdString(box.text);
        QVERIFY2(text.contains(path), qPrintable(text));
        // The message holds the path, a blank line, and then the reason, so everything after the
        // first blank line is the reason.
        const QString reason = text.section(QStringLiteral("\n\n"), 1);
        QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(text));
        if (!why.isEmpty()) QCOMPARE(reason, why);

        // A failed write leaves no file, adds no sibling, puts nothing into "folder", and leaves
        // the tape's three rows as they were.
        QVERIFY(!QFileInfo(path).isFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("folder")});
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
        QCOMPARE(tape.size(), std::size_t{3});
    }

    void exportProposesTheDatedNameInTheDocumentsFolder() {
        QTemporaryDir dir;
        QString proposed;
        RecordingDialogs dialogs;
        QString lastExport;
        const QString chosen = dir.filePath(QStringLiteral("day.txt"));
        // The chooser callback is given the proposed path and returns the chosen one, or nullopt
        // to cancel; lastExport is set on success.
        QVERIFY(vantrell::ExportTape(
            SmallTape(), QStringLiteral("1,222.50"), "壹仟贰佰贰拾贰元伍角零分", dialogs,
            [&](const QString& offer) -> std::optional<QString> {
                proposed = offer;
                return chosen;
            },
            lastExport));
        // The first offer sits in the export folder and carries an eight-digit date and a
        // four-digit minute with a .csv suffix.
        QCOMPARE(QFileInfo(proposed).absolutePath(),
                 QFileInfo(vantrell::TapeExportFolder()).absoluteFilePath());
        QVERIFY2(QRegularExpression(QStringLiteral("^计算纪录-\\d{8}-\\d{4}\\.csv$"))
                     .match(QFileInfo(proposed).fileName())
                     .hasMatch(),
                 qPrintable(proposed));
        QCOMPARE(ReadAll(chosen), Expected(chosen, SmallTape()));
        QCOMPARE(lastExport, chosen);
    }

    // The next export starts where the last one went, with its file type; a
    // cancelled or failed one changes nothing, and a folder since removed
    // sends it back to the documents folder.
    void theNextExportStartsWhereTheLastOneWent() {
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        QString lastExport;
        QStringList offers;
        // Each call records the path it was offered and then gives back the set answer.
        const auto exportTo = [&](const std::optional<QString>& answer) {
            return vantrell::ExportTape(
                SmallTape(), QStringLiteral("1"), "", dialogs,
                [&](const QString& offer) {
                    offers << offer;
                    return answer;
                },
                lastExport);
        };
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sums")));
        const QString text = dir.filePath(QStringLiteral("sums/may.txt"));
        QVERIFY(exportTo(text));
        // A cancel and then a write into a folder that does not exist both fail, and lastExport
        // keeps the .txt path.
        QVERIFY(!exportTo(std::nullopt));
        QVERIFY(!exportTo(dir.filePath(QStringLiteral("no/such/folder.csv"))));
        QCOMPARE(lastExport, text);
        const QRegularExpression dated(QStringLiteral("^计算纪录-\\d{8}-\\d{4}\\.txt$"));
        // The first offer came before any export, so it is skipped; the later ones sit in "sums"
        // with a .txt name.
        for (const QString& offer : offers.mid(1)) {
            QCOMPARE(QFileInfo(offer).absolutePath(), QFileInfo(text).absolutePath());
            QVERIFY2(dated.match(QFileInfo(offer).fileName()).hasMatch(), qPrintable(offer));
        }
        // Once the folder is gone, the next offer goes back to the export folder with the .csv
        // suffix.
        QVERIFY(QDir(dir.filePath(QStringLiteral("sums"))).removeRecursively());
        QVERIFY(!exportTo(std::nullopt));
        QCOMPARE(QFileInfo(offers.back()).absolutePath(),
                 QFileInfo(vantrell::TapeExportFolder()).absoluteFilePath());
        QVERIFY(offers.back().endsWith(QStringLiteral(".csv")));
    }

    // A PDF printed before is offered again in its folder; paper (no PDF yet) offers none.
    void theNextPrintOffersAPdfBesideTheLastOne() {
        QTemporaryDir dir;
        const QDateTime when(QDate(2024, 5, 1), QTime(9, 5));
        // No earlier PDF means no offer.
        QCOMPARE(vantrell::ProposedPdfFile(QString(), when), QString());
        // The earlier PDF's folder still exists, so the dated .pdf name is offered inside it.
        QCOMPARE(vantrell::ProposedPdfFile(dir.filePath(QStringLiteral("old.pdf")), when),
                 dir.filePath(QStringLiteral("计算纪录-20240501-0905.pdf")));
        // The earlier PDF's folder no longer exists, so no name is offered.
        QCOMPARE(vantrell::ProposedPdfFile(dir.filePath(QStringLiteral("gone/old.pdf")), when), QString());
    }

    void cancelledExportWritesNothing() {
        RecordingDialogs dialogs;
        QString lastExport;
        // A cancelled choice shows no message and leaves lastExport empty.
        QVERIFY(!vantrell::ExportTape(
            SmallTape(), QStringLiteral("1"), "", dialogs,
            [](const QString&) -> std::optional<QString> { return std::nullopt; }, lastExport));
        QVERIFY(dialogs.shown().empty());
        QVERIFY(lastExport.isEmpty());
    }

    // The real save dialog: it offers the dated name, and the file type renames it.
    void saveDialogOffersBothTypes() {
        QTemporaryDir dir;
        const QString proposed = dir.filePath(QStringLiteral("计算纪录-20240501-0905.csv"));
        QStringList filters;
        QString afterSwitch;
        // The second filter is for .txt; filterSelected is emitted by hand so the dialog's
        // listeners act as they would on a user's switch.
        AnswerNextFileDialog([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            dialog->selectNameFilter(filters.value(1));
            Q_EMIT dialog->filterSelected(filters.value(1));
            afterSwitch = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own checks the name
        });
        const std::optional<QString> chosen = vantrell::ChooseTapeFile(nullptr, proposed);
        QCOMPARE(filters.size(), 2);
        QVERIFY2(filters[0].contains(QStringLiteral("*.csv")) && filters[1].contains(QStringLiteral("*.txt")),
                 qPrintable(filters.join(QLatin1Char(';'))));
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, dir.filePath(QStringLiteral("计算纪录-20240501-0905.txt")));
        QCOMPARE(afterSwitch, *chosen);

        // A rejected dialog gives no file.
        AnswerNextFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(!vantrell::ChooseTapeFile(nullptr, proposed).has_value());

        // Proposed as plain text, the dialog opens on that type, in that folder.
        QString filter;
        QString folder;
        AnswerNextFileDialog([&](QFileDialog* dialog) {
            filter = dialog->selectedNameFilter();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        QVERIFY(!vantrell::ChooseTapeFile(nullptr, dir.filePath(QStringLiteral("a.txt"))).has_value());
        QVERIFY2(filter.contains(QStringLiteral("*.txt")), qPrintable(filter));
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
    }

    void longTapePrintsOnThreePagesWithTheHeaderOnEach() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tape.pdf"));
        const Tape tape = LongTape();
        const double total = tape.GrandTotal(NumberLocale{});
        const std::string words = vantrell::TapeMoneyWords(total);
        // The sum of i × 1.5 for i = 1 to 90 is 1.5 × 4095 = 6142.50, and these are its words.
        QCOMPARE(words, std::string("陆仟壹佰肆拾贰元伍角零分"));
        QVERIFY(vantrell::PrintTapeToPdf(tape, QString::fromStdString(vantrell::TapeText(total, 2)), words,
                                         pdf, QDateTime(QDate(2024, 5, 1), QTime(9, 5))));
        QVERIFY(ReadAll(pdf).startsWith("%PDF"));
        // Setting TAPE_PDF_KEEP copies the PDF to that path so it can be looked at afterwards.
        if (!qEnvironmentVariableIsEmpty("TAPE_PDF_KEEP"))
            QFile::copy(pdf, qEnvironmentVariable("TAPE_PDF_KEEP"));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is needed to read the pages back");
        QProcess reader;
        // -layout keeps the columns, and "-" sends the text to standard output.
        reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        // pdftotext ends each page with a form feed, so splitting on it gives one string per page.
        const QStringList pages =
            QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // The column header must be on every page, the title and print time on the first, and the
        // last subtotal, the total and its words on the last.
        QCOMPARE(pages.size(), 3);
        for (const QString& page : pages) QVERIFY2(page.contains(QStringLiteral("序号")), qPrintable(page));
        QVERIFY(pages.front().contains(QStringLiteral("计算纪录")));
        QVERIFY(pages.front().contains(QStringLiteral("2024-05-01 09:05")));
        QVERIFY(pages.back().contains(QStringLiteral("St9=")));
        QVERIFY(pages.back().contains(QString::fromStdString(vantrell::TapeText(total, 2))));
        QVERIFY(pages.back().contains(QString::fromStdString(words)));
    }
};

// QTEST_MAIN creates the QApplication that qApp, the dialogs and the timers rely on; the moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TapeFileTest)
#include "tapefile_test.moc"
