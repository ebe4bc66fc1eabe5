// Keeping the tape as a file the user names: the save dialog and a writer
// that never leaves half a file behind.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "tape/tape.h"

class QWidget;

namespace vantrell {

namespace platform {
class Dialogs;
}

// "计算纪录-20240501-0930.csv" for that minute (or with the suffix given).
QString DefaultTapeFileName(const QDateTime& when, const QString& suffix = QStringLiteral("csv"));

// The dated name proposed for the next export: in the folder of the last one
// and of its type, as desktop programs do; the first time (or when that
// folder has gone) a CSV file in TapeExportFolder().
QString ProposedTapeFile(const QString& lastExport, const QDateTime& when);

// The folder the save dialog starts in: the documents folder, else home.
QString TapeExportFolder();

// Writes the tape through QSaveFile, as CSV or plain text by the name's
// suffix. A failure is told through `dialogs` with its reason; the file that
// was there before stays as it was. True when written.
bool WriteTapeFile(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                   const QString& path, platform::Dialogs& dialogs);

// Given the proposed full path, returns the chosen one, or nothing on cancel.
using TapeFileChooser = std::function<std::optional<QString>(const QString& proposedPath)>;

// Asks `choose` for a path, proposing one beside `lastExport` (empty the
// first time), and writes there; a written file becomes `lastExport`.
// False when cancelled or failed.
bool ExportTape(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                platform::Dialogs& dialogs, const TapeFileChooser& choose, QString& lastExport);

// The same with the save dialog (CSV or plain text), centred on `parent`.
bool ExportTape(const Tape& tape, const QString& totalText, const std::string& moneyWords, QWidget* parent,
                platform::Dialogs& dialogs, QString& lastExport);

// The save dialog alone, so a test can answer it. It opens in the proposed
// path's folder with the file type of its suffix chosen.
std::optional<QString> ChooseTapeFile(QWidget* parent, const QString& proposedPath);

}  // namespace vantrell
