/*
 * A report window lists the tape session's rows in three columns: number, expression and shown
 * result. Form_Load sizes the window, sets the columns, registers the window as the session's
 * observer and fills the list; Unload reverses this and stops any speech queue. While the window
 * is loaded, the observer callbacks insert, delete or rewrite single items and renumber the rows
 * after them. Menu items and header clicks start Speech's voice check, and Speech's checkRowRead
 * signal selects the row being read. Export and print go to the main window's tape view and are
 * enabled only while the tape has rows.
 */
#include "speech/form2.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QTreeWidget>
#include <string>

#include "calculator/calculatorpeers.h"
#include "platform/designfonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "speech/speech.h"
#include "tape/tape.h"

namespace vantrell {

namespace {

// The list leaves this much of the window's inner area free, in twips.
constexpr int kListMarginWidth = 50;
constexpr int kListMarginHeight = 100;
// Twips turned to pixels; Form_Load resizes to this on every load, so a reopened window starts at
// design size again.
const QSize kDesignSize(Px(10440), Px(3000));

struct ColumnDesign {
    const char* header;
    int width;  // twips
};
// Header order is column order: CheckModeOfColumn maps positions 1 to 3 of these same headers to
// the three check modes.
constexpr ColumnDesign kColumns[] = {{"序号", 600}, {"语音核对过程", 7000}, {"语音核对结果", 2350}};

}  // namespace

// Position 1 gives WholeRows, 2 Expressions, 3 Results; 0, 4 or any other value gives nothing, and
// ListView1_ColumnClick then does nothing.
std::optional<CheckMode> CheckModeOfColumn(int position) {
    switch (position) {
        case 1:
            return CheckMode::WholeRows;
        case 2:
            return CheckMode::Expressions;
        case 3:
            return CheckMode::Results;
        default:
            return std::nullopt;
    }
}

Form2::Form2(TapeSession& session, Speech& speech, TapeViewPeer& tapeView)
    : session_(session), speech_(speech), tapeView_(tapeView) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("汇总报告"));
    createMenu();
    createList();
    // selectRow ignores rows while the window is not loaded, so this connection can live for the
    // whole object.
    connect(&speech_, &Speech::checkRowRead, this, &Form2::selectRow);
    platform::NameControlsForScreenReaders(this);
}

Form2::~Form2() {
    // Removal mirrors the AddObserver in Form_Load; Unload clears loaded_, so the window is never
    // removed twice.
    if (loaded_) session_.RemoveObserver(*this);
}

void Form2::createMenu() {
    struct MenuDesign {
        const char* name;
        const char* caption;
        void (Form2::*handler)();
    };
    const MenuDesign items[] = {{"mnuClose", "关闭本窗", &Form2::mnuClose_Click},
                                {"mnuRefresh", "刷新数据", &Form2::mnuRefresh_Click},
                                {"mReadAll", "语音核对", &Form2::mReadAll_Click}};
    for (const MenuDesign& item : items) {
        QAction* action = menuBar()->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        // Each handler takes no arguments, so the bool that triggered carries is dropped.
        connect(action, &QAction::triggered, this, item.handler);
    }
    // Keeping and printing the tape are the main window's; the same keys work here.
    mnuExportTape = menuBar()->addAction(QStringLiteral("导出纪录..."));
    mnuExportTape->setObjectName(QStringLiteral("mnuExportTape"));
    mnuExportTape->setShortcut(QKeySequence::Save);
    connect(mnuExportTape, &QAction::triggered, this, [this] { tapeView_.ExportTapeFile(); });
    mnuPrintTape = menuBar()->addAction(QStringLiteral("打印纪录..."));
    mnuPrintTape->setObjectName(QStringLiteral("mnuPrintTape"));
    mnuPrintTape->setShortcut(QKeySequence::Print);
    connect(mnuPrintTape, &QAction::triggered, this, [this] { tapeView_.PrintTapePages(); });
    // This sets the state from the tape at construction; the observer callbacks keep it current
    // afterwards.
    updateTapeCommands();
}

void Form2::updateTapeCommands() {
    mnuExportTape->setEnabled(!session_.tape().empty());
    mnuPrintTape->setEnabled(!session_.tape().empty());
}

void Form2::createList() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The list sits in no layout; this filter calls Form_Resize whenever the client area resizes,
    // so the list follows it.
    client->installEventFilter(this);
    ListView1 = new QTreeWidget(client);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("语音核对列表"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFont(platform::DesignFont(QStringLiteral("宋体"), 9.75));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int logicalIndex) { ListView1_ColumnClick(logicalIndex + 1); });
}

void Form2::Form_Load() {
    resize(kDesignSize);
    QStringList headers;
    for (const ColumnDesign& column : kColumns) headers << QString::fromUtf8(column.header);
    ListView1->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        ListView1->setColumnWidth(i, Px(kColumns[i].width));
    }
    loaded_ = true;
    // loaded_ is set first so that the destructor and Unload know to remove the observer.
    session_.AddObserver(*this);
    mnuRefresh_Click();
    // Loaded while a check runs, it shows the row being read at once.
    if (speech_.QueueRunning() && !speech_.queue().SingleReadOut) selectRow(speech_.CheckRow);
}

void Form2::Unload() {
    if (loaded_) session_.RemoveObserver(*this);
    // This ends any queue reading, including a check that Speech is running.
    speech_.DisableQueue();
    // Clearing deletes every item; Form_Load's refresh rebuilds them.
    ListView1->clear();
    loaded_ = false;
    hide();
}

void Form2::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) Form_Resize();
    // The event is passed on unfiltered, so the client widget still gets its resize.
    return QMainWindow::eventFilter(watched, event);
}

void Form2::Form_Resize() {
    if (isMinimized()) return;
    const QSize client = centralWidget()->size();
    // A client area smaller than the margins leaves the list at no size rather than a negative one.
    ListView1->setGeometry(0, 0, std::max(0, client.width() - Px(kListMarginWidth)),
                           std::max(0, client.height() - Px(kListMarginHeight)));
}

int Form2::RowCount() const { return ListView1->topLevelItemCount(); }

// Row i of the tape is row i + 1 of the report: numbered, every row, subtotals too.
void Form2::showRow(QTreeWidgetItem* item, std::size_t index) {
    const TapeRow& row = session_.tape().rows()[index];
    item->setText(0, QString::number(index + 1));
    item->setText(1, FromStd(row.expression));
    item->setText(2, FromStd(row.shown));
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

void Form2::renumberFrom(std::size_t index) {
    // An insert or delete shifts the later items; for example, after deleting item 2 of 5, the
    // items now at 2 and 3 become "3" and "4".
    for (int i = static_cast<int>(index); i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setText(0, QString::number(i + 1));
}

void Form2::RowAppended(std::size_t index) {
    auto* item = new QTreeWidgetItem;
    showRow(item, index);
    // The item is inserted at the tape's index, so a row added mid-tape keeps the list in tape
    // order; rows after it are renumbered.
    ListView1->insertTopLevelItem(static_cast<int>(index), item);
    renumberFrom(index + 1);
    updateTapeCommands();
}

void Form2::RowRemoved(std::size_t index) {
    // Deleting a QTreeWidgetItem also takes it out of the tree.
    delete ListView1->topLevelItem(static_cast<int>(index));
    renumberFrom(index);
    updateTapeCommands();
}

void Form2::RowReplaced(std::size_t index) {
    // An index with no item yields null and is skipped.
    if (QTreeWidgetItem* item = ListView1->topLevelItem(static_cast<int>(index))) showRow(item, index);
}

void Form2::RowsReset() { mnuRefresh_Click(); }

void Form2::TotalChanged() { updateTapeCommands(); }

// The list read again from the tape, in one go.
void Form2::mnuRefresh_Click() {
    ListView1->clear();
    const std::size_t count = session_.tape().size();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem;
        showRow(item, i);
        items << item;
    }
    // All items are added in one batch rather than one insert per row.
    ListView1->addTopLevelItems(items);
    updateTapeCommands();
}

void Form2::mnuClose_Click() { close(); }

void Form2::mReadAll_Click() {
    // With SingleReadOut clear, each row's Finished step in Timer1_Timer reads the next row, so
    // the whole tape is read.
    speech_.queue().SingleReadOut = false;
    speech_.ChkListWithSound(CheckMode::WholeRows);
}

void Form2::ListView1_ColumnClick(int position) {
    const std::optional<CheckMode> mode = CheckModeOfColumn(position);
    // On an empty list, or a position with no mode, nothing starts.
    if (RowCount() == 0 || !mode) return;
    speech_.ChkListWithSound(*mode);
    // This is cleared after the start, but the first row finishes only on a later timer tick, by
    // which time the flag is already false.
    speech_.queue().SingleReadOut = false;
}

void Form2::selectRow(int row) {
    // Row 0 (a check not yet begun) and rows past the list's end are ignored.
    if (!loaded_ || row < 1 || row > ListView1->topLevelItemCount()) return;
    QTreeWidgetItem* item = ListView1->topLevelItem(row - 1);
    ListView1->setCurrentItem(item);
    ListView1->scrollToItem(item);
}

}  // namespace vantrell
