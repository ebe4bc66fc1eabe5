/*
 * Builds the printed tape as a QTextDocument: a centred title and print time, a three-column table
 * (number, expression, shown result) with a shaded header row, then a right-aligned total and its
 * money words. The Insert helpers all advance one shared QTextCursor passed by reference, so they
 * must run in the order heading, table, total. PrintTape hands the document to Qt's print preview
 * and keeps the path of a PDF the user wrote. PrintTapeToPdf prints the same document straight to
 * a file with no dialog.
 */
#include "tapedialogs/tapeprint.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "platform/designfonts.h"

namespace vantrell {
namespace {

// Body size in points, shared by labels, header cells, figures and the total line. Only the title
// differs, at 18.
constexpr qreal kBodyPoints = 10.5;

// Character format in the body face, at body size unless another size is given. It is used for
// labels and headings, while figures take NumberFormat.
QTextCharFormat TextFormat(qreal points = kBodyPoints, bool bold = false) {
    QTextCharFormat format;
    format.setFont(platform::DesignFont(QStringLiteral("宋体"), points, bold));
    return format;
}

// Figures in the program's number face, as the total label shows them.
QTextCharFormat NumberFormat(bool bold = false) {
    QTextCharFormat format;
    format.setFont(platform::DesignFont(QStringLiteral("Arial"), kBodyPoints, bold));
    return format;
}

// Cells come empty from insertTable, so the text is the only content of the cell. The cell's
// existing format is read and only given vertical centring, which keeps any shading set earlier.
void FillCell(QTextTable* table, int row, int column, const QString& text, const QTextCharFormat& format,
              Qt::Alignment alignment) {
    QTextTableCell cell = table->cellAt(row, column);
    // A CJK name drawn from a fallback face stands taller; the row stays level.
    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
    cellFormat.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cell.setFormat(cellFormat);
    QTextCursor cursor = cell.firstCursorPosition();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
    cursor.insertText(text, format);
}

// The heading is two centred blocks, the bold title and then the print time to the second. It ends
// with an empty block whose 6-point bottom margin sets the table apart.
void InsertHeading(QTextCursor& cursor, const QDateTime& printedAt) {
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("计算纪录"), TextFormat(18, true));
    cursor.insertBlock(centred);
    cursor.insertText(
        QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        TextFormat());
    QTextBlockFormat gap;
    gap.setBottomMargin(6);
    cursor.insertBlock(gap);
}

void InsertTable(QTextCursor& cursor, const Tape& tape) {
    // There is one row per tape row plus the header: five tape rows make a six-row table, and an
    // empty tape leaves the header alone.
    const int rows = static_cast<int>(tape.size()) + 1;
    QTextTableFormat format;
    format.setHeaderRowCount(1);  // repeated at the top of every page
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The columns take 10, 60 and 30 percent of the full-width table, which adds up to 100.
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 10),
                                      QTextLength(QTextLength::PercentageLength, 60),
                                      QTextLength(QTextLength::PercentageLength, 30)});
    format.setCellSpacing(0);
    format.setCellPadding(3);
    format.setBorder(1);
    format.setBorderBrush(QBrush(Qt::gray));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    QTextTable* table = cursor.insertTable(rows, 3, format);

    const QTextCharFormat header = TextFormat(kBodyPoints, true);
    // The grey shading is set before FillCell runs, because FillCell builds on the cell's current
    // format.
    for (int column = 0; column < 3; ++column) {
        QTextTableCellFormat shade;
        shade.setBackground(QColor(0xE8, 0xE8, 0xE8));
        table->cellAt(0, column).setFormat(shade);
    }
    FillCell(table, 0, 0, QStringLiteral("序号"), header, Qt::AlignRight);
    FillCell(table, 0, 1, QStringLiteral("过程"), header, Qt::AlignLeft);
    FillCell(table, 0, 2, QStringLiteral("结果"), header, Qt::AlignRight);
    int row = 1;
    for (const TapeRow& tapeRow : tape.rows()) {
        // The serial number is the table row index, so numbering starts at 1 right under the
        // header.
        FillCell(table, row, 0, QString::number(row), NumberFormat(), Qt::AlignRight);
        // Expressions are mostly figures too; one face keeps the row on one baseline.
        FillCell(table, row, 1, QString::fromStdString(tapeRow.expression), NumberFormat(), Qt::AlignLeft);
        FillCell(table, row, 2, QString::fromStdString(tapeRow.shown), NumberFormat(), Qt::AlignRight);
        ++row;
    }
    // The cursor is taken to the block after the table frame; otherwise InsertTotal would write
    // into the last cell. The caller's cursor moves with it.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

void InsertTotal(QTextCursor& cursor, const QString& totalText, const std::string& moneyWords) {
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setTopMargin(8);
    cursor.setBlockFormat(right);
    cursor.insertText(QStringLiteral("总计："), TextFormat(kBodyPoints, true));
    cursor.insertText(totalText, NumberFormat(true));
    // The same block format is reused for the money-words line, with the gap narrowed from 8 to 2
    // points.
    right.setTopMargin(2);
    cursor.insertBlock(right);
    cursor.insertText(QStringLiteral("大写：") + QString::fromStdString(moneyWords), TextFormat());
}

}  // namespace

// Each call builds a fresh document that the caller owns, stamped with printedAt.
std::unique_ptr<QTextDocument> TapePrintDocument(const Tape& tape, const QString& totalText,
                                                 const std::string& moneyWords, const QDateTime& printedAt) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(platform::DesignFont(QStringLiteral("宋体"), kBodyPoints));
    QTextCursor cursor(document.get());
    InsertHeading(cursor, printedAt);
    InsertTable(cursor, tape);
    InsertTotal(cursor, totalText, moneyWords);
    return document;
}

QString ProposedPdfFile(const QString& lastPdf, const QDateTime& when) {
    const QFileInfo last(lastPdf);
    // The result is empty when there was no earlier PDF or its folder no longer exists, and the
    // printer then keeps its default destination.
    if (lastPdf.isEmpty() || !last.absoluteDir().exists()) return QString();
    return last.absoluteDir().filePath(
        QStringLiteral("计算纪录-%1.pdf").arg(when.toString(QStringLiteral("yyyyMMdd-HHmm"))));
}

void PrintTape(const Tape& tape, const QString& totalText, const std::string& moneyWords, QWidget* parent,
               QString& lastPdf) {
    // A single timestamp serves both the printed time and the proposed file name, so the two
    // agree.
    const QDateTime now = QDateTime::currentDateTime();
    const std::unique_ptr<QTextDocument> document = TapePrintDocument(tape, totalText, moneyWords, now);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("计算纪录"));
    // A file name makes the print dialog offer that file first.
    if (const QString proposed = ProposedPdfFile(lastPdf, now); !proposed.isEmpty())
        printer.setOutputFileName(proposed);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("dlgPrintTape"));
    preview.setWindowTitle(QStringLiteral("打印纪录"));
    // The document is declared before the preview, so it outlives the dialog. Each preview refresh
    // or print renders it again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) { document->print(target); });
    preview.exec();
    // The output settings are read after the dialog closes. Only a PDF with a name that exists as
    // a file updates lastPdf, so paper printing leaves it unchanged.
    const QString written = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !written.isEmpty() && QFileInfo(written).isFile())
        lastPdf = written;
}

bool PrintTapeToPdf(const Tape& tape, const QString& totalText, const std::string& moneyWords,
                    const QString& pdfPath, const QDateTime& printedAt) {
    const std::unique_ptr<QTextDocument> document = TapePrintDocument(tape, totalText, moneyWords, printedAt);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("计算纪录"));
    document->print(&printer);
    // Both checks are needed: the printer must not be in its error state, and the file must have
    // content. A file that was never created reads as size 0.
    return printer.printerState() != QPrinter::Error && QFileInfo(pdfPath).size() > 0;
}

}  // namespace vantrell
