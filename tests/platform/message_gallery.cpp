// Draws every message and input box listed in a log written by RecordingDialogs
// (see scripts/message_gallery.sh) as the program shows it, onto sheets of PNG
// pictures, each box under a caption with its title, so that a person can look
// at all of them at once.
//   message_gallery LOG OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/designfonts.h"
#include "platform/qt_dialogs.h"

namespace {

using vantrell::platform::MessageButtons;
using vantrell::platform::MessageIcon;

// One logged box. The defaulted ordering compares kind, title, text, icon and buttons in that
// order, which lets ReadLog drop repeats through a std::set.
struct Box {
    std::string kind, title, text;
    int icon = 0, buttons = 0;
    auto operator<=>(const Box&) const = default;
};

// Undoes the log's backslash escapes: n, t and r after a backslash become newline, tab and
// carriage return, any other escaped character stands for itself, and a backslash that ends the
// field is kept as it is.
std::string Unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Reads one box from each line of five tab-separated fields. Lines with any other count are
// skipped, and an unreadable file gives no boxes. A box seen before is dropped, so the boxes keep
// the order in which they first appear.
std::vector<Box> ReadLog(const QString& path) {
    QFile file(path);
    std::vector<Box> boxes;
    if (!file.open(QIODevice::ReadOnly)) return boxes;
    std::set<Box> seen;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().chopped(1).split('\t');
        if (fields.size() != 5) continue;
        // The log's order is kind, icon, buttons, title, text, while Box's order is kind, title,
        // text, icon, buttons. toInt gives 0 for a field that is not a number.
        Box box{fields[0].toStdString(), Unescaped(fields[3].toStdString()),
                Unescaped(fields[4].toStdString()), fields[1].toInt(), fields[2].toInt()};
        if (seen.insert(box).second) boxes.push_back(box);
    }
    return boxes;
}

// Builds each box through the program's own factories and captures its widget pixels. For input
// boxes the icon and button fields go unused.
QPixmap Picture(const Box& box) {
    if (box.kind == "input") {
        const auto dialog = vantrell::platform::MakeInputDialog(box.text, box.title, "", nullptr);
        // The dialog is shown before grab, so it is laid out and sized as it would appear on
        // screen.
        dialog->show();
        return dialog->grab();
    }
    const auto shown =
        vantrell::platform::MakeMessageBox(box.text, box.title, static_cast<MessageIcon>(box.icon),
                                           static_cast<MessageButtons>(box.buttons), nullptr);
    shown->show();
    return shown->grab();
}

// One sheet: each box under its caption, stacked down the page.
void SaveSheet(const std::vector<std::pair<QString, QPixmap>>& boxes, const QString& path) {
    // The width is the widest picture plus a gap on each side. The height is a top gap plus, for
    // each box, caption, picture and gap; boxes 300 and 200 high give 12 + 332 + 232 = 576.
    constexpr int kCaption = 20, kGap = 12;
    int width = 0, height = kGap;
    for (const auto& [caption, picture] : boxes) {
        width = std::max(width, picture.width());
        height += kCaption + picture.height() + kGap;
    }
    QPixmap sheet(width + 2 * kGap, height);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    int y = kGap;
    for (const auto& [caption, picture] : boxes) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(kGap, y, width, kCaption), Qt::AlignLeft | Qt::AlignVCenter, caption);
        y += kCaption;
        painter.drawPixmap(kGap, y, picture);
        y += picture.height() + kGap;
    }
    painter.end();
    sheet.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    // Uses offscreen unless the caller chose a platform, so the tool needs no display; it must be
    // set before QApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is built, because it removes the Qt options it recognises from
    // argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: message_gallery LOG OUTPUT_FOLDER\n");
        return 2;
    }
    // The program's own faces, found beside this program as the program finds them.
    vantrell::platform::LoadDesignFonts(QCoreApplication::applicationDirPath());
    QApplication::setFont(vantrell::platform::DesignFont(QStringLiteral("Arial"), 9));

    const std::vector<Box> boxes = ReadLog(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    // Boxes are packed until the next picture would pass this height. A taller picture still gets
    // a sheet of its own, since flushing an empty sheet does nothing.
    constexpr int kSheetHeight = 1400;
    std::vector<std::pair<QString, QPixmap>> sheet;
    int height = 0, sheets = 0;
    const auto flush = [&] {
        if (sheet.empty()) return;
        // Sheets are numbered from 1 and padded to two digits: sheet-01.png, sheet-02.png and so
        // on.
        SaveSheet(sheet, out.filePath(QStringLiteral("sheet-%1.png").arg(++sheets, 2, 10, QLatin1Char('0'))));
        sheet.clear();
        height = 0;
    };
    for (const Box& box : boxes) {
        QPixmap picture = Picture(box);
        const QString title =
            QString::fromStdString(box.title.empty() ? std::string("(program title)") : box.title);
        if (height + picture.height() > kSheetHeight) flush();
        // 32 counts the caption and gap that SaveSheet adds for each box: 20 plus 12.
        height += picture.height() + 32;
        sheet.emplace_back(QString::fromStdString(box.kind) + QStringLiteral(": ") + title,
                           std::move(picture));
    }
    // Writes the last, partly filled sheet.
    flush();
    std::printf("message_gallery: %zu different boxes on %d sheets in %s\n", boxes.size(), sheets,
                qPrintable(out.path()));
    // Exits with 1 when the log gave no boxes (a missing file included), 2 on wrong usage, and 0
    // otherwise.
    return boxes.empty() ? 1 : 0;
}
