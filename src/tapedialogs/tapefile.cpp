/*
 * Handles the Qt side of exporting the tape: it proposes a path, lets the user pick one in a save
 * dialog, writes the export and reports failures in a message. ExportTape runs these steps in
 * order. It stores the chosen path in lastExport only after a successful write, so a cancelled or
 * failed export leaves the next proposal unchanged. The format follows the chosen name's suffix,
 * and the dialog keeps that suffix in step with its filter.
 */
#include "tapedialogs/tapefile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/dialogs.h"
#include "tape/tapewriters.h"

namespace vantrell {
namespace {

const QString kCsvFilter = QStringLiteral("CSV 文件 (*.csv)");
const QString kTextFilter = QStringLiteral("纯文本 (*.txt)");

void TellFailure(platform::Dialogs& dialogs, const QString& path, const QString& reason) {
    const QString text =
        QStringLiteral("计算纪录未能保存到\n%1\n\n%2").arg(QDir::toNativeSeparators(path), reason);
    dialogs.Message(text.toStdString(), "", platform::MessageIcon::Critical, platform::MessageButtons::Ok);
}

// Any filter but the plain-text one maps to "csv".
QString SuffixFor(const QString& filter) {
    return filter == kTextFilter ? QStringLiteral("txt") : QStringLiteral("csv");
}

}  // namespace

QString DefaultTapeFileName(const QDateTime& when, const QString& suffix) {
    return QStringLiteral("计算纪录-%1.%2").arg(when.toString(QStringLiteral("yyyyMMdd-HHmm")), suffix);
}

QString ProposedTapeFile(const QString& lastExport, const QDateTime& when) {
    const QFileInfo last(lastExport);
    // With no earlier export, or with its folder gone, the proposal falls back to the export
    // folder.
    if (lastExport.isEmpty() || !last.absoluteDir().exists())
        return QDir(TapeExportFolder()).filePath(DefaultTapeFileName(when));
    // Otherwise the old folder is kept, and only a .txt export keeps its type; any other suffix
    // proposes a CSV.
    const bool text = last.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
    return last.absoluteDir().filePath(
        DefaultTapeFileName(when, text ? QStringLiteral("txt") : QStringLiteral("csv")));
}

QString TapeExportFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

bool WriteTapeFile(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                   const QString& path, platform::Dialogs& dialogs) {
    // The format comes from the path's suffix, so a name ending in .txt gets plain text whatever
    // filter was shown.
    const std::string contents = TapeFileContents(TapeFileFormatForName(path.toStdString()), tape,
                                                  totalText.toStdString(), moneyWords);
    // QSaveFile replaces the target only on commit, so a failed export leaves any existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        TellFailure(dialogs, path, file.errorString());
        return false;
    }
    const auto size = static_cast<qint64>(contents.size());
    if (file.write(contents.data(), size) != size) {
        // The reason is read before cancelWriting, so the message reports the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        TellFailure(dialogs, path, reason);
        return false;
    }
    if (!file.commit()) {
        TellFailure(dialogs, path, file.errorString());
        return false;
    }
    return true;
}

bool ExportTape(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                platform::Dialogs& dialogs, const TapeFileChooser& choose, QString& lastExport) {
    const std::optional<QString> path = choose(ProposedTapeFile(lastExport, QDateTime::currentDateTime()));
    // A cancelled dialog or an empty path ends the export with no message.
    if (!path || path->isEmpty()) return false;
    if (!WriteTapeFile(tape, totalText, moneyWords, *path, dialogs)) return false;
    lastExport = *path;
    return true;
}

bool ExportTape(const Tape& tape, const QString& totalText, const std::string& moneyWords, QWidget* parent,
                platform::Dialogs& dialogs, QString& lastExport) {
    return ExportTape(
        tape, totalText, moneyWords, dialogs,
        [parent](const QString& proposed) { return ChooseTapeFile(parent, proposed); }, lastExport);
}

std::optional<QString> ChooseTapeFile(QWidget* parent, const QString& proposedPath) {
    QFileDialog dialog(parent, QStringLiteral("导出纪录"));
    dialog.setObjectName(QStringLiteral("dlgExportTape"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kCsvFilter, kTextFilter});
    const bool text =
        QFileInfo(proposedPath).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
    dialog.selectNameFilter(text ? kTextFilter : kCsvFilter);
    dialog.setDefaultSuffix(text ? QStringLiteral("txt") : QStringLiteral("csv"));
    dialog.setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog.selectFile(QFileInfo(proposedPath).fileName());
    // The file type decides the format, so switching it renames the proposal.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        const QString suffix = SuffixFor(filter);
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return;
        const QFileInfo name(chosen.front());
        const QString old = name.suffix().toLower();
        // Only a .csv or .txt name is renamed, so "x.csv" becomes "x.txt"; a name with another
        // suffix stays as typed.
        if ((old == QStringLiteral("csv") || old == QStringLiteral("txt")) && old != suffix) {
            dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + suffix);
        }
    });
    // A rejected dialog or no selection gives nullopt, which ExportTape treats as a cancel.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front();
}

}  // namespace vantrell
