// Printing the tape: a titled, dated table whose header repeats on every
// page, then the grand total and its money words.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <string>

#include "tape/tape.h"

class QTextDocument;
class QWidget;

namespace vantrell {

// The printed page as a document, for the preview, a printer or a PDF.
std::unique_ptr<QTextDocument> TapePrintDocument(const Tape& tape, const QString& totalText,
                                                 const std::string& moneyWords, const QDateTime& printedAt);

// Qt's print preview, from which the user prints or saves a PDF. After a
// PDF (`lastPdf` its path), the next print offers a dated PDF in the same
// folder; after paper, the printer. A PDF written becomes `lastPdf`.
void PrintTape(const Tape& tape, const QString& totalText, const std::string& moneyWords, QWidget* parent,
               QString& lastPdf);

// The dated PDF proposed beside the last one; empty when there was none or its folder has gone.
QString ProposedPdfFile(const QString& lastPdf, const QDateTime& when);

// Prints straight into a PDF file on A4, no dialog. True when the file was written.
bool PrintTapeToPdf(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                    const QString& pdfPath, const QDateTime& printedAt = QDateTime::currentDateTime());

}  // namespace vantrell
