#include "speech/form2.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>

#include "calculator/calculatorpeers.h"
#include "calculator/numberformat.h"
#include "platform/designfonts.h"
#include "platform/twips.h"
#include "platform/widgets.h"
#include "speech/readingtext.h"
#include "speech/speech.h"
#include "speech/syllables.h"
#include "tape/tape.h"

namespace vantrell {

namespace {

constexpr int kQueueIntervalMs = 200;
// The list leaves this much of the window's inner area free, in twips.
constexpr int kListMarginWidth = 50;
constexpr int kListMarginHeight = 100;
const QSize kDesignSize(Px(10440), Px(3000));

struct ColumnDesign {
    const char* header;
    int width;  // twips
};
constexpr ColumnDesign kColumns[] = {{"序号", 600}, {"语音核对过程", 7000}, {"语音核对结果", 2350}};

}  // namespace

Form2::Form2(const Tape& tape, const NumberFormat& format, const NumberLocale& locale, Speech& speech,
             TapeViewPeer& tapeView)
    : tape_(tape), format_(format), locale_(locale), speech_(speech), tapeView_(tapeView) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("汇总报告"));
    createMenu();
    createList();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kQueueIntervalMs);
    // The reading's rhythm is heard: keep the ticks evenly spaced.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    platform::NameControlsForScreenReaders(this);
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
    updateTapeCommands();
}

void Form2::updateTapeCommands() {
    mnuExportTape->setEnabled(!tape_.empty());
    mnuPrintTape->setEnabled(!tape_.empty());
}

void Form2::createList() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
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

void Form2::Form_Load(bool newestRowPending) {
    resize(kDesignSize);
    QStringList headers;
    for (const ColumnDesign& column : kColumns) headers << QString::fromUtf8(column.header);
    ListView1->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        ListView1->setColumnWidth(i, Px(kColumns[i].width));
    }
    CheckMode = 0;
    CheckRow = 0;
    loaded_ = true;
    mnuRefresh_Click();
    // Reloaded after the user closed it, the list must not lose the newest row for good.
    if (!newestRowPending) appendNewestTapeRow();
}

void Form2::appendNewestTapeRow() {
    if (tape_.empty()) return;
    const TapeRow& newest = tape_.rows().back();
    AppendRow(std::to_string(tape_.size()), newest.expression, newest.shown);
}

void Form2::Unload() {
    DisableQueue();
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

void Form2::AppendRow(const std::string& sequence, const std::string& expression, const std::string& result) {
    auto* item = new QTreeWidgetItem(ListView1, {FromStd(sequence), FromStd(expression), FromStd(result)});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    updateTapeCommands();
}

void Form2::ClearRows() {
    ListView1->clear();
    updateTapeCommands();
}

void Form2::mnuRefresh_Click() {
    ListView1->clear();
    const std::vector<TapeRow>& rows = tape_.rows();
    // The newest tape row is left out: it is the row being recorded, which the tape adds itself.
    for (std::size_t i = 1; i < rows.size(); ++i)
        AppendRow(std::to_string(i), rows[i - 1].expression, rows[i - 1].shown);
}

void Form2::mnuClose_Click() { close(); }

void Form2::mReadAll_Click() {
    speech_.queue().SingleReadOut = false;
    ChkListWithSound(1);
}

void Form2::ListView1_ColumnClick(int position) {
    if (RowCount() == 0) return;
    ChkListWithSound(position);
    speech_.queue().SingleReadOut = false;
}

void Form2::ChkListWithSound(int mode) {
    if (mode < 1 || mode > 3) return;
    CheckMode = mode;
    CheckRow = 0;
    ReadList();
}

void Form2::ReadList() {
    ++CheckRow;
    if (CheckRow > RowCount()) return;
    const QTreeWidgetItem* item = ListView1->topLevelItem(CheckRow - 1);
    const std::string text =
        CheckRowText(item->text(1).toStdString(), item->text(2).toStdString(),
                     static_cast<vantrell::CheckMode>(CheckMode), format_.DecimalPlaces, locale_);
    if (speech_.ValueReadingSelected()) {
        SplitString(text);
    } else {
        ++speech_.readingGeneration();
        speech_.queue().SetText(text);
        EnableQueue();
    }
    // Events ran while the text was made: the row may be gone by now.
    selectRow(ListView1, CheckRow);
    // The main list only shows the row: selecting it would move the user's choice.
    if (CheckRow <= RowCount()) tapeView_.MarkReadRow(CheckRow - 1);
}

void Form2::selectRow(QTreeWidget* list, int row) {
    if (list == nullptr || row < 1 || row > list->topLevelItemCount()) return;
    QTreeWidgetItem* item = list->topLevelItem(row - 1);
    list->setCurrentItem(item);
    list->scrollToItem(item);
}

void Form2::SplitString(const std::string& text) {
    // The old reading stops here rather than ticking on while the new text is made.
    DisableQueue();
    ++speech_.readingGeneration();
    const unsigned stops = queueStops_;
    const std::string spoken = ValueReadingText(text, [] { QCoreApplication::processEvents(); });
    // One of those events began another reading, pressed stop or closed the
    // window (each stops the queue): that has the last word over this reading.
    if (stops != queueStops_) return;
    speech_.queue().SetText(spoken);
    EnableQueue();
}

void Form2::MkWavFile(const std::string& text) {
    DisableQueue();
    // A reading begun while this one waits on its samples ends this one.
    const unsigned mine = ++speech_.readingGeneration();
    for (const std::string& character : Utf8Characters(WithSpokenMinus(text))) {
        speech_.voice().PlayResSoundSync(GetSyllable(character));
        QCoreApplication::processEvents();
        if (mine != speech_.readingGeneration()) return;
    }
}

void Form2::EnableQueue() {
    queueHeld_ = false;
    Timer1->start();
}

void Form2::DisableQueue() {
    ++queueStops_;
    queueHeld_ = false;
    Timer1->stop();
}

bool Form2::QueueRunning() const { return Timer1->isActive() || queueHeld_; }

void Form2::Timer1_Timer() {
    SpeechQueue& queue = speech_.queue();
    const SpeechQueue::Step step = queue.Tick();
    switch (step.kind) {
        case SpeechQueue::Step::Kind::Finished:
            DisableQueue();
            Q_EMIT textFinished();
            if (!queue.SingleReadOut) ReadList();
            return;
        case SpeechQueue::Step::Kind::Silent:
            return;
        case SpeechQueue::Step::Kind::Play:
            break;
    }
    if (!step.synchronous) {
        speech_.voice().PlayResSound(step.name);
        return;
    }
    // The player lets events run while "equal" plays; no tick may cut in meanwhile.
    Timer1->stop();
    queueHeld_ = true;
    speech_.voice().PlayResSoundSync(step.name);
    if (queueHeld_) EnableQueue();
}

}  // namespace vantrell
