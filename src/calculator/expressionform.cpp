#include "calculator/expressionform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator/calculatorpeers.h"
#include "calculator/colours.h"
#include "calculator/messages.h"
#include "calculator/numberformat.h"
#include "calculator/tapeeditdelegate.h"
#include "calculator/tapekeeping.h"
#include "calculator/taperowitem.h"
#include "calculator/windowrequests.h"
#include "engine/numbertext.h"
#include "engine/utf8.h"
#include "platform/clipboard.h"
#include "platform/designfonts.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "tape/tape.h"
#include "tape/tapewriters.h"

namespace vantrell {

namespace {

constexpr int kRevealIntervalMs = 50;
constexpr int kReplayIntervalMs = 50;
constexpr int kClockIntervalMs = 1000;
// The virtual key codes the handlers are written for.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyF1 = 112;
constexpr int kKeyF10 = 121;
constexpr int kKeyF11 = 122;
constexpr int kKeyF12 = 123;

const char* const kGreen = "#00ff00";
const char* const kRed = "#ff0000";

int VirtualKeyCode(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kKeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Backspace:
            return kKeyBackspace;
        default:
            break;
    }
    return qtKey & 0xffff;
}

bool IsOperatorCode(int code) {
    return code == '+' || code == '-' || code == '*' || code == '.' || code == '/';
}

}  // namespace

ExpressionForm::ExpressionForm(const CalculatorServices& services, QWidget* parent)
    : QWidget(parent),
      locale_(services.locale),
      format_(services.format),
      session_(services.session),
      tape_(services.session.tape()),
      dialogs_(services.dialogs),
      clipboard_(services.clipboard),
      speech_(services.speech),
      report_(services.report),
      windows_(services.windows),
      keeping_(services.keeping),
      keepChoices_(services.keepChoices) {
    setObjectName(QStringLiteral("ExpressionForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setMouseTracking(true);
    createFace();
    createDisplay();
    createTape();
    createControlStrip();
    createTapeStrip();
    createSpeechControls();
    createTimers();
    createTapeCommands();
    createKeyboardAccess();
    // The start-up settings are not a choice of the user's to remember.
    const auto keep = std::exchange(keepChoices_, nullptr);
    Form_Load();
    keepChoices_ = keep;
    platform::NameControlsForScreenReaders(this);
    session_.AddObserver(*this);
    // A kept tape is shown as it was left and a rebuild it owed goes on. Its
    // rows are put in the list as soon as the window is up, before its first
    // paint, so a long tape does not hold the window back. The report window
    // reads the tape itself when it is first loaded.
    if (!tape_.empty() || session_.replaying()) {
        tapeShown_ = false;
        QTimer::singleShot(0, this, &ExpressionForm::showKeptTape);
    }
    updateTapeCommands();
    if (!tape_.empty()) TotalChanged();
}

void ExpressionForm::showKeptTape() {
    if (tapeShown_) return;
    tapeShown_ = true;
    ListView1->clear();
    fillTape();
    if (!tape_.empty()) {
        QTreeWidgetItem* newest = ListView1->topLevelItem(ListView1->topLevelItemCount() - 1);
        ListView1->setCurrentItem(newest);
        ListView1->scrollToItem(newest);
    }
    updateTapeCommands();
    followRebuild();
}

ExpressionForm::~ExpressionForm() { session_.RemoveObserver(*this); }

void ExpressionForm::createDisplay() {
    ExprText = new QLineEdit(this);
    Name(ExprText, "ExprText", QStringLiteral("算式"));
    ExprText->setGeometry(TwipRect(405, 495, 4335, 300));
    ExprText->setFont(platform::DesignFont(QStringLiteral("Arial"), 12, true));
    ExprText->setFrame(false);
    // A pasted expression is never cut short: the engine takes any length.
    ExprText->setMaxLength(std::numeric_limits<int>::max());
    SetForeground(ExprText, QColor(0x00, 0xff, 0x00));
    SetBackground(ExprText, QColor(0x00, 0x40, 0x00));
    ExprText->setMouseTracking(true);
    ExprText->installEventFilter(this);
    connect(ExprText, &QLineEdit::textChanged, this, &ExpressionForm::ExprText_Change);

    Label1 = new QLabel(QStringLiteral("="), this);
    Name(Label1, "Label1", QStringLiteral("等于"));
    Label1->setFont(platform::DesignFont(QStringLiteral("Arial"), 12, true));
    Label1->move(Px(435), Px(885));
    Label1->adjustSize();

    lblResult = new QLabel(QStringLiteral("0"), this);
    Name(lblResult, "lblResult", QStringLiteral("结果"));
    lblResult->setGeometry(TwipRect(615, 810, 4155, 375));
    resultFace_ = platform::DesignFont(QStringLiteral("Impact"), 15.75);
    lblResult->setFont(resultFace_);
    SetForeground(lblResult, QColor(0x00, 0x40, 0x40));
    lblResult->setMouseTracking(true);
    lblResult->installEventFilter(this);

    Label2 = new QLabel(this);
    Name(Label2, "Label2", QStringLiteral("大写金额"));
    Label2->setGeometry(TwipRect(405, 840, 4305, 780));
    Label2->setFont(platform::DesignFont(QStringLiteral("Arial"), 9));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->installEventFilter(this);

    Label4 = new QLabel(QStringLiteral("∑"), this);
    Name(Label4, "Label4", QStringLiteral("总计标记"));
    Label4->move(Px(450), Px(1695));
    Label4->setFont(platform::DesignFont(QStringLiteral("宋体"), 9, true));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->adjustSize();
    setSumMarkColour(kGreen);

    Label5 = new QLabel(QStringLiteral("0"), this);
    Name(Label5, "Label5", QStringLiteral("总计"));
    Label5->setGeometry(TwipRect(705, 1680, 3930, 225));
    Label5->setFont(platform::DesignFont(QStringLiteral("Arial"), 9));
    SetForeground(Label5, QColor(0x00, 0x00, 0xff));
    Label5->installEventFilter(this);

    Label3 = new QLabel(QStringLiteral("小数位:2"), this);
    Name(Label3, "Label3", QStringLiteral("小数位"));
    Label3->setGeometry(TwipRect(3990, 1710, 735, 195));
    Label3->setFont(platform::DesignFont(QStringLiteral("宋体"), 8));
    SetForeground(Label3, QColor(0x00, 0xff, 0x00));
    SetBackground(Label3, Qt::black);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
}

void ExpressionForm::createTape() {
    ListView1 = new QTreeWidget(this);
    Name(ListView1, "ListView1", QStringLiteral("计算纪录"));
    ListView1->setGeometry(TwipRect(5430, 195, 4830, 2325));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    ListView1->setFont(platform::DesignFont(QStringLiteral("Arial"), 9));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    // The process column gives way, so the figures are never under the scroll bar.
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ListView1->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitTapeColumns(); });
    ListView1->setTextElideMode(Qt::ElideMiddle);
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
    ListView1->viewport()->setMouseTracking(true);
    tapeEditor_ = new TapeEditDelegate(ListView1, [this](QTreeWidgetItem* item, const QString& text) {
        return ListView1_AfterLabelEdit(item, text);
    });
    ListView1->setItemDelegateForColumn(0, tapeEditor_);
    ListView1->setItemDelegateForColumn(1, tapeEditor_);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &ExpressionForm::ListView1_ColumnClick);
}

void ExpressionForm::createTimers() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRevealIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &ExpressionForm::Timer1_Timer);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kReplayIntervalMs);
    connect(Timer2, &QTimer::timeout, this, &ExpressionForm::Timer2_Timer);

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(kClockIntervalMs);
    connect(Timer3, &QTimer::timeout, this, &ExpressionForm::Timer3_Timer);
    Timer3->start();
}

void ExpressionForm::Form_Load() {
    ListView1->setHeaderLabels({QStringLiteral("   过程"), QStringLiteral("  结果")});
    ListView1->setColumnWidth(0, Px(3000));
    ListView1->setColumnWidth(1, Px(1700));

    const QString folder = QCoreApplication::applicationDirPath();
    resize(Px(10440), Px(3000));
    Shape1->move(Shape1->x(), Px(360));
    setDecimalPlaces(2);
    voiceLibraryPath_ = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    voiceLibraryPath_ += QStringLiteral("RESOURCE.dll");
    Timer3_Timer();
    speech_.LoadVoiceLibrary(voiceLibraryPath_.toStdString());
}

void ExpressionForm::Form_Unload() { speech_.ReleaseVoiceLibrary(); }

void ExpressionForm::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    Form_Unload();
    event->accept();
}

// Key preview: the window's handlers see every key before the box does.
bool ExpressionForm::eventFilter(QObject* watched, QEvent* event) {
    if (filterStripEvent(watched, event)) return true;
    if (filterSpeechSwitch(watched, event)) return true;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool copied = copyOnRightButton(watched, mouse);
        if (watched == lblResult && !copied) beginDrag(mouse);
        if (watched == Label3 && mouse->button() == Qt::LeftButton)
            Label3_Click(mouse->globalPosition().toPoint());
        if (copied || watched == lblResult || watched == Label3) return true;
    }
    if (watched == lblResult && event->type() == QEvent::MouseButtonDblClick) {
        lblResult_DblClick();
        return true;
    }
    if (watched == lblResult && event->type() == QEvent::MouseMove) {
        if (!followDrag(static_cast<QMouseEvent*>(event))) lblResult_MouseMove();
        return true;
    }
    if (watched == lblResult && event->type() == QEvent::MouseButtonRelease) endDrag();
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseMove) ListView1_MouseMove();
    // The list shown or resized, or its scroll bar come or gone: the columns are fitted again.
    if ((watched == ListView1 && event->type() == QEvent::Show) ||
        (watched == ListView1->viewport() && event->type() == QEvent::Resize))
        refitResultColumn();
    if (watched == ListView1 && event->type() == QEvent::FocusIn) {
        QFont font = ListView1->font();
        font.setPointSize(9);
        ListView1->setFont(font);
    }
    if (watched == ExprText && event->type() == QEvent::FocusIn) {
        // After the box's own focus handling, which may select the whole text.
        QTimer::singleShot(0, this, [this] { AutoSelect(ExprText); });
    }
    if (watched == ExprText && event->type() == QEvent::MouseMove) unsetCursor();
    if (event->type() == QEvent::KeyPress) {
        // An Enter typed ahead in a box is carried out before any later key.
        calculateOwed();
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleUndoKeys(watched, key)) return true;
        // Ctrl+V on the tape pastes into the entry, as typed keys go there.
        if (watched == ListView1 && key->matches(QKeySequence::Paste) && !tapeEditor_->EditorOpen()) {
            ExprText->setFocus();
            ExprText->paste();
            return true;
        }
        Form_KeyDown(VirtualKeyCode(key->key()));
        const QString text = key->text();
        if (text.isEmpty()) return false;
        int code = text.at(0).unicode();
        // Enter in a tape row's editor ends that edit; it must not also record the entry box.
        if (code == kKeyEnter && watched != ExprText && tapeEditor_->EditorOpen()) return false;
        // Ctrl+C on the tape copies the selected row, as its menu does.
        if (watched == ListView1 && key->matches(QKeySequence::Copy)) {
            if (QTreeWidgetItem* row = ListView1->currentItem())
                clipboard_.SetText((row->text(0) + QLatin1Char('=') + row->text(1)).toStdString());
            return true;
        }

        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        Form_KeyPress(code);
        if (code == kKeyEscape) return true;
        if (watched == ExprText) ExprText_KeyPress(code);
        // A calculator's keys always reach its entry, also while the tape has the focus.
        if (watched == ListView1 && !tapeEditor_->EditorOpen() && code != kKeyEnter && text.at(0).isPrint()) {
            typeIntoEntry(key);
            return true;
        }
        return code == 0;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) Form_KeyUp(VirtualKeyCode(key->key()));
    }
    return false;
}

void ExpressionForm::typeIntoEntry(QKeyEvent* key) {
    ExprText->setFocus();
    ExprText->insert(key->text());
}

void ExpressionForm::Form_KeyPress(int& keyAscii) {
    LastKey = keyAscii;
    if (keyAscii == kKeyEnter) {
        DoCalcu();
        lblResult->raise();
        return;
    }
    const QString key(QChar(static_cast<char16_t>(keyAscii)));
    speech_.SpeakKey(key.toStdString());
    if (IsOperatorCode(keyAscii)) CheckOperator(key);
    if (keyAscii == kKeyEscape) close();
}

void ExpressionForm::ExprText_KeyPress(int& keyAscii) {
    // The box neither inserts Enter nor beeps at it.
    if (keyAscii == kKeyEnter) keyAscii = 0;
}

void ExpressionForm::Form_KeyDown(int keyCode) {
    switch (keyCode) {
        case kKeyF1:
            mnuHelpForm_Click();
            break;
        case kKeyF10:
            lblListGroup_Click(static_cast<int>(TapeButton::Subtotal));
            break;
        case kKeyF11:
            lblListGroup_Click(static_cast<int>(TapeButton::DeleteOne));
            break;
        case kKeyF12:
            lblListGroup_Click(static_cast<int>(TapeButton::ClearAll));
            break;
        default:
            break;
    }
}

void ExpressionForm::Form_KeyUp(int keyCode) {
    if (keyCode != kKeyEnter && ExprText->text().isEmpty()) speech_.PlayResSound("error");
}

void ExpressionForm::CheckOperator(const QString& key) {
    const QString candidate = ExprText->text() + key;
    if (candidate.size() < 2) return;
    const QChar previous = candidate.at(candidate.size() - 2);
    const QChar added = candidate.at(candidate.size() - 1);
    const bool previousIsOperator = QStringLiteral("+-*/").contains(previous);
    const bool addedIsOperator = QStringLiteral("*+/").contains(added);
    if (previousIsOperator && addedIsOperator) speech_.playCheckSound();
}

void ExpressionForm::DoCalcu() {
    if (ExprText->text().isEmpty()) return;
    if (ExprText->text().contains(QLatin1Char('\n')) && !takingColumn_) {
        calculateColumn(ExprText->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        return;
    }
    if (const std::optional<EngineError> error = calculateLine(ExprText->text()))
        showFailedCalculation(*error);
}

std::optional<EngineError> ExpressionForm::calculateLine(const QString& text) {
    // Whatever was being revealed belongs to the previous calculation.
    Timer1->stop();
    RevealPos = 0;
    lblResult->setText(QString());
    // A row copied from the tape ("30337.86=30,337.86") reads as its figure.
    const std::string line = text.toStdString();
    const TapeCalculation result = session_.Calculate(CopiedRowFigure(line, locale_).value_or(line));
    endConversionDisplay();
    if (const double* value = std::get_if<double>(&result)) {
        LastResult = *value;
        if (!replaying()) Timer1->start();
        AfterCalcu(LastResult);
        return std::nullopt;
    }
    LastResult = 0;
    return std::get<EngineError>(result);
}

// Tabs read as blanks; each non-empty line of a column becomes a row of its
// own, in order. A single line waits in the entry for Enter as if typed.
void ExpressionForm::takePastedText() {
    QString text = ExprText->text();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    columnFirstLine_ = 1;
    if (lines.size() > 1) {
        calculateColumn(lines);
        return;
    }
    takingColumn_ = true;
    ExprText->setText(lines.value(0));
    takingColumn_ = false;
    AutoSelect(ExprText);
}

// The column's rows are one step for undo. It stops at a line that does not
// evaluate: that line and the ones below it stay in the entry, the failed line
// selected and named by its place in the column, and Enter goes on with them
// once mended.
void ExpressionForm::calculateColumn(const QStringList& lines) {
    takingColumn_ = true;
    session_.BeginUndoGroup();
    std::optional<EngineError> error;
    qsizetype failed = 0;
    for (; failed < lines.size(); ++failed) {
        error = calculateLine(lines[failed].trimmed());
        if (error) break;
    }
    session_.EndUndoGroup();
    if (error) {
        ExprText->setText(lines.mid(failed).join(QLatin1Char('\n')));
        columnFirstLine_ += static_cast<int>(failed);
    } else {
        ExprText->setText(QString());
        columnFirstLine_ = 1;
    }
    takingColumn_ = false;
    entryHeldLines_ = ExprText->text().contains(QLatin1Char('\n'));
    if (error) showFailedCalculation(*error, columnFirstLine_);
}

void ExpressionForm::showEngineError(const EngineError& error) {
    TypedAhead typed;
    askKeepingKeys(error.message, platform::MessageIcon::Critical, platform::MessageButtons::Ok,
                   messages::kErrorTitle, typed);
    takeTypedAhead(typed);
}

void ExpressionForm::Timer1_Timer() {
    if (replaying()) return;
    speech_.PlayResSound("start");
    const QString text = resultText(LastResult);
    ++RevealPos;
    if (RevealPos <= text.size()) {
        lblResult->setText(lblResult->text() + text.at(RevealPos - 1));
        fitLabelText(lblResult, resultFace_);
    }
    if (RevealPos >= text.size()) {
        RevealPos = 0;
        Timer1->stop();
        tellFigure(lblResult);
        QCoreApplication::processEvents();
        speech_.ReadResult(LastResult, format_.DecimalPlaces);
    }
}

void ExpressionForm::ExprText_Change() {
    // Text with line breaks or tabs can only have been pasted: a column of
    // figures from a spreadsheet or a receipt list. Taken once the paste is done.
    const bool lines =
        ExprText->text().contains(QLatin1Char('\n')) || ExprText->text().contains(QLatin1Char('\r'));
    const bool pasted = (lines && !entryHeldLines_) || ExprText->text().contains(QLatin1Char('\t'));
    entryHeldLines_ = lines;
    if (pasted && !takingColumn_) QTimer::singleShot(0, this, &ExpressionForm::takePastedText);
    if (!isParked()) return;
    const QString entry = ExprText->text();
    if (entry.isEmpty() && LastKey == kKeyEnter && !tape_.empty()) {
        const TapeRow& newest = tape_.rows().back();
        setWindowTitle(FromStd(newest.expression) + QLatin1Char('=') + FromStd(newest.shown));
    } else {
        setWindowTitle(entry);
    }
}

// Parked: dragged almost wholly off the right side of the screen.
bool ExpressionForm::isParked() const {
    const QScreen* where = screen();
    if (where == nullptr) return false;
    return frameGeometry().x() * 15 > where->geometry().width() * 15 - 50;
}

void ExpressionForm::AutoSelect(QLineEdit* box) {
    // A failed expression set aside stays selected when the entry gets the focus back.
    if (box == ExprText && !failedText_.isEmpty() && box->text() == failedText_) {
        selectFailedText();
        return;
    }
    box->setCursorPosition(box->text().size());
}

QString ExpressionForm::resultText(double value) const {
    return FromStd(FigureText(value, ShownFigure::Result, format_, locale_));
}

QString ExpressionForm::totalText(double value) const {
    return FromStd(FigureText(value, ShownFigure::Total, format_, locale_));
}

void ExpressionForm::setSumMarkColour(const char* colour) {
    SetForeground(Label4, QColor(QLatin1String(colour)));
    SetBackground(Label4, QColor(0x00, 0x40, 0x40));
}

void ExpressionForm::showTapeRow(const TapeRow& row) {
    auto* item = new TapeRowItem(row.expression, row.shown);
    ListView1->addTopLevelItem(item);
    widenResultColumnFor(item);
    // During a rebuild the user's choice of row stays theirs.
    if (replaying()) return;
    ListView1->setCurrentItem(item);
    ListView1->scrollToItem(item);
}

namespace {

// A figure's length in digit widths, near enough to pick the few worth measuring:
// a CJK character (数值溢出。) takes about two.
std::size_t FigureLength(std::string_view figure) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < figure.size();) {
        if (static_cast<unsigned char>(figure[at]) < 0x80) {  // digits and separators, mostly
            ++length;
            ++at;
            continue;
        }
        const auto point = DecodeUtf8At(figure, at);
        length += point && point->value >= 0x2E80 ? 2 : 1;
        at += point ? point->length : 1;
    }
    return length;
}

}  // namespace

// The widest figure of the column and its width. Only the longest texts are
// measured: the tape's figures are digits, separators and a few letters, so
// one two digit widths shorter than the longest is never wider.
std::pair<QTreeWidgetItem*, int> ExpressionForm::widestFigure() const {
    const int count = ListView1->topLevelItemCount();
    std::vector<std::size_t> lengths(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lengths[static_cast<std::size_t>(i)] = FigureLength(rowItem(i)->figure());
    const std::size_t longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    const QFontMetrics metrics = ListView1->fontMetrics();
    QTreeWidgetItem* widest = nullptr;
    int widestAdvance = 0;
    for (int i = 0; i < count; ++i) {
        if (lengths[static_cast<std::size_t>(i)] + 2 <= longest) continue;
        TapeRowItem* item = rowItem(i);
        const int advance = metrics.horizontalAdvance(item->text(1));
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = item;
        }
    }
    return {widest, widestAdvance};
}

// The whole tape at once (a kept tape at start-up, an undo): one layout for
// all the rows, and the newest selected, rather than a row at a time.
void ExpressionForm::fillTape() {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(tape_.size()));
    for (const TapeRow& row : tape_.rows()) items << new TapeRowItem(row.expression, row.shown);
    ListView1->addTopLevelItems(items);
    const auto [widest, widestAdvance] = widestFigure();
    if (widest == nullptr) return;
    widenResultColumnFor(widest);
    fittedTape_ = QSize(ListView1->viewport()->width(), ListView1->topLevelItemCount());
    // Figures still too wide for the column are shown whole as tool tips.
    if (widestAdvance <= ListView1->columnWidth(1)) return;
    const QFontMetrics metrics = ListView1->fontMetrics();
    for (QTreeWidgetItem* item : items) {
        if (metrics.horizontalAdvance(item->text(1)) > ListView1->columnWidth(1))
            item->setToolTip(1, item->text(1));
    }
}

bool ExpressionForm::replaying() const { return tape_.replaying(); }

// Every row of the list is made here, as a TapeRowItem.
TapeRowItem* ExpressionForm::rowItem(int row) const {
    return static_cast<TapeRowItem*>(ListView1->topLevelItem(row));
}

// A figure wider than the result column widens it, up to most of the list;
// one wider still is shortened in its middle and shown whole as a tool tip.
void ExpressionForm::widenResultColumnFor(QTreeWidgetItem* item) {
    const QString figure = item->text(1);
    const int margin = 2 * ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    const int needed = ListView1->fontMetrics().horizontalAdvance(figure) + margin;
    const int widest = ListView1->viewport()->width() * 3 / 5;
    if (needed > widest) item->setToolTip(1, figure);
    if (needed > ListView1->columnWidth(1)) ListView1->setColumnWidth(1, std::min(needed, widest));
    fitTapeColumns();
}

// The result column is fitted again whenever the list is shown or resized: a
// rebuild that ran while it was hidden (the mini window) measured nothing.
void ExpressionForm::refitResultColumn() {
    const int count = ListView1->topLevelItemCount();
    if (count == 0 || ListView1->viewport()->width() <= 0) return;
    // Nothing to do for a list as wide and as long as when it was last fitted.
    const QSize fitted(ListView1->viewport()->width(), count);
    if (fitted == fittedTape_) return;
    fittedTape_ = fitted;
    const QFontMetrics metrics = ListView1->fontMetrics();
    const auto [widest, widestAdvance] = widestFigure();
    if (widest == nullptr) return;
    // Narrowed as well as widened: the two columns always fit the list as it is now.
    const int margin = 2 * ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    const int room = ListView1->viewport()->width() * 3 / 5;
    ListView1->setColumnWidth(1, std::clamp(widestAdvance + margin, std::min(Px(1700), room), room));
    for (int i = 0; i < count && widestAdvance + margin > ListView1->columnWidth(1); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        const bool cut = metrics.horizontalAdvance(item->text(1)) + margin > ListView1->columnWidth(1);
        item->setToolTip(1, cut ? item->text(1) : QString());
    }
    fitTapeColumns();
}

void ExpressionForm::fitTapeColumns() {
    const int room = ListView1->viewport()->width() - ListView1->columnWidth(1);
    ListView1->setColumnWidth(0, std::clamp(room, Px(600), Px(3000)));
}

QStringList ExpressionForm::TapeExpressions() const {
    QStringList texts;
    for (const TapeRow& row : tape_.rows()) texts << FromStd(row.expression);
    return texts;
}

QStringList ExpressionForm::TapeResults() const {
    QStringList texts;
    for (const TapeRow& row : tape_.rows()) texts << FromStd(row.shown);
    return texts;
}

void ExpressionForm::AfterCalcu(double) {
    // setText rather than clear: the box's own undo must not bring back a
    // recorded expression, so Ctrl+Z reaches the tape.
    ExprText->setText(QString());
}

void ExpressionForm::RowAppended(std::size_t index) {
    // Until the kept tape is in the list, the list shows no row: it takes them all then.
    if (!tapeShown_) return;
    const TapeRow& row = tape_.rows()[index];
    showTapeRow(row);
    // The row a delete or an edit acted on is the user's choice again, unless they chose another meanwhile.
    if (replaying() && static_cast<int>(index) == rowAfterRebuild_ && ListView1->selectedItems().isEmpty()) {
        QTreeWidgetItem* item = ListView1->topLevelItem(static_cast<int>(index));
        ListView1->setCurrentItem(item);
        ListView1->scrollToItem(item);
    }
    updateTapeCommands();
    if (row.subtotal && isParked()) {
        setWindowTitle(QStringLiteral("小计%1=").arg(tape_.subtotalCount()) +
                       FromStd(GeneralText(session_.lastSum(), locale_)));
    }
}

void ExpressionForm::RowRemoved(std::size_t index) {
    if (!tapeShown_) return;
    delete ListView1->topLevelItem(static_cast<int>(index));
    if (markedRow_ == static_cast<int>(index)) markedRow_ = -1;
    updateTapeCommands();
}

void ExpressionForm::RowReplaced(std::size_t index) {
    if (!tapeShown_) return;
    TapeRowItem* item = rowItem(static_cast<int>(index));
    if (item == nullptr) return;
    const TapeRow& row = tape_.rows()[index];
    item->setText(0, FromStd(row.expression));
    item->setText(1, FromStd(row.shown));
}

void ExpressionForm::RowsReset() {
    if (!tapeShown_) {
        showKeptTape();
        return;
    }
    const int selected = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    ListView1->clear();
    markedRow_ = -1;
    if (tape_.empty()) {
        ListView1->setColumnWidth(1, Px(1700));
        fitTapeColumns();
    } else {
        fillTape();
        // An undo leaves the user's choice of row where it was, where it still exists.
        if (selected >= 0 && !replaying()) {
            QTreeWidgetItem* item =
                ListView1->topLevelItem(std::min(selected, ListView1->topLevelItemCount() - 1));
            ListView1->setCurrentItem(item);
            ListView1->scrollToItem(item);
        }
    }
    updateTapeCommands();
    followRebuild();
}

// The rebuild's 50 ms steps run while the session owes rows.
void ExpressionForm::followRebuild() {
    if (session_.replaying() && !session_.rebuildDue()) {
        if (!Timer2->isActive()) Timer2->start();
    } else if (!session_.replaying()) {
        Timer2->stop();
    }
}

void ExpressionForm::TotalChanged() {
    GrandTotal = session_.lastSum();
    // Words name the figure they were made of: when it changes, they go.
    if (!Label2->text().isEmpty()) endConversionDisplay();
    if (tape_.empty()) {
        Label5->setText(QString());
        setSumMarkColour(kGreen);
        tellFigure(Label5);
        return;
    }
    CalcuTotal();
}

void ExpressionForm::CalcuTotal() {
    // Subtotal rows never count: the label always shows the sum of the calculations.
    Label5->setText(totalText(session_.GrandTotal()));
    fitLabelText(Label5, platform::DesignFont(QStringLiteral("Arial"), 9));
    setSumMarkColour(kRed);
    tellFigure(Label5);
}

// A figure too long for its label is drawn smaller rather than cut off.
void ExpressionForm::fitLabelText(QLabel* label, const QFont& designFont) {
    QFont font = designFont;
    const int room = label->contentsRect().width();
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(label->text()) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}

void ExpressionForm::lblListGroup_Click(int index) {
    // An open in-place edit is finished first, so no two tape questions meet
    // and every command acts on rows that still exist.
    // An edit's rebuild waits for the command: a delete's question would
    // otherwise let it empty the list under the row being asked about.
    holdingReplay_ = true;
    if (index != static_cast<int>(TapeButton::ShowReport)) finishOpenEdit();
    runTapeCommand(static_cast<TapeButton>(index));
    holdingReplay_ = false;
    session_.BeginDueRebuild();
    if (index != static_cast<int>(TapeButton::ShowReport)) forgetEntryHistory();
    ExprText->setFocus();
}

void ExpressionForm::runTapeCommand(TapeButton button) {
    switch (button) {
        case TapeButton::Subtotal:
            session_.Subtotal();
            break;
        case TapeButton::ClearAll:
            clearTape();
            break;
        case TapeButton::DeleteOne:
            deleteSelectedRow();
            break;
        case TapeButton::ShowReport:
            windows_.Open(WindowId::Report);
            break;
    }
}

void ExpressionForm::finishOpenEdit() { tapeEditor_->FinishOpenEdit(); }

void ExpressionForm::clearTape() {
    TypedAhead typed;
    const auto answer = askKeepingKeys(messages::ClearQuestion(tape_.size()), platform::MessageIcon::None,
                                       platform::MessageButtons::OkCancel, messages::kQuestionTitle, typed);
    if (answer == platform::MessageAnswer::Ok) {
        session_.Clear();
        lblResult->setText(QString());
        ExprText->setText(QString());
    }
    takeTypedAhead(typed);
    updateTapeCommands();
}

void ExpressionForm::deleteSelectedRow() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (tape_.empty() || selected.isEmpty()) return;
    const int asked = ListView1->indexOfTopLevelItem(selected.first());
    if (asked < 0 || asked >= static_cast<int>(tape_.size())) return;
    const TapeRow& row = tape_.rows()[static_cast<std::size_t>(asked)];
    ListView1->scrollToItem(selected.first());
    TypedAhead typed;
    const auto answer = askKeepingKeys(
        messages::DeleteQuestion(static_cast<std::size_t>(asked) + 1, row.expression, row.shown),
        platform::MessageIcon::None, platform::MessageButtons::YesNo, messages::kQuestionTitle, typed,
        selected.first());
    takeTypedAhead(typed);
    if (answer != platform::MessageAnswer::Yes) return;
    // The row is looked up again: the question's box let other events run.
    const int index = ListView1->indexOfTopLevelItem(ListView1->selectedItems().value(0));
    if (index < 0) return;
    // The row that takes the deleted one's place is selected when the rebuild brings it back.
    rowAfterRebuild_ = index;
    if (session_.Delete(static_cast<std::size_t>(index)) == DeleteOutcome::Emptied) {
        // Nothing is left to show a result of, whatever the clear question's answer.
        lblResult->setText(QString());
        lblListGroup_Click(static_cast<int>(TapeButton::ClearAll));
    }
}

// One queued row a tick, evaluated by the session: the entry box stays the user's.
void ExpressionForm::Timer2_Timer() {
    // Held while a row is told: its message box must not let the next tick in.
    Timer2->stop();
    const RebuildStep step = session_.Step();
    if (step.error) showEngineError(*step.error);
    if (step.finished) {
        endReplay();
        return;
    }
    if (session_.replaying()) Timer2->start();
}

void ExpressionForm::endReplay() {
    const int wanted = std::exchange(rowAfterRebuild_, -1);
    if (tape_.empty()) return;
    if (ListView1->selectedItems().isEmpty() && ListView1->topLevelItemCount() > 0) {
        const int last = ListView1->topLevelItemCount() - 1;
        QTreeWidgetItem* row = ListView1->topLevelItem(wanted >= 0 ? std::min(wanted, last) : last);
        ListView1->setCurrentItem(row);
        ListView1->scrollToItem(row);
    }
}

void ExpressionForm::UndoTapeCommand() {
    finishOpenEdit();
    session_.BeginDueRebuild();
    session_.Undo();
    session_.BeginDueRebuild();
    followRebuild();
    forgetEntryHistory();
    ExprText->setFocus();
}

void ExpressionForm::RedoTapeCommand() {
    finishOpenEdit();
    session_.BeginDueRebuild();
    session_.Redo();
    session_.BeginDueRebuild();
    followRebuild();
    forgetEntryHistory();
    ExprText->setFocus();
}

void ExpressionForm::forgetEntryHistory() {
    if (!ExprText->isUndoAvailable() && !ExprText->isRedoAvailable()) return;
    const QString text = ExprText->text();
    const int cursor = ExprText->cursorPosition();
    const int start = ExprText->selectionStart();
    const int length = ExprText->selectionLength();
    const bool columnBefore = std::exchange(takingColumn_, true);
    ExprText->setText(text);  // the same text, with no history behind it
    takingColumn_ = columnBefore;
    if (length > 0 && start == cursor) {
        ExprText->setSelection(start + length, -length);
    } else if (length > 0) {
        ExprText->setSelection(start, length);
    } else {
        ExprText->setCursorPosition(cursor);
    }
}

// One timeline: Ctrl+Z undoes typing in the entry while there is typing since
// the last tape command, and the tape's last command otherwise; the same for
// redo. Ctrl+Y and Ctrl+Shift+Z both redo, whatever the desktop's own keys.
bool ExpressionForm::handleUndoKeys(QObject* watched, QKeyEvent* key) {
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo =
        key->matches(QKeySequence::Redo) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
        key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
    if (!undo && !redo) return false;
    if (watched != ExprText && watched != ListView1 && watched != ListView1->viewport()) return false;
    if (watched == ExprText && (undo ? ExprText->isUndoAvailable() : ExprText->isRedoAvailable())) {
        undo ? ExprText->undo() : ExprText->redo();
        return true;
    }
    if (watched != ExprText && tapeEditor_->EditorOpen()) return false;
    if (undo) {
        UndoTapeCommand();
    } else {
        RedoTapeCommand();
    }
    return true;
}

bool ExpressionForm::ListView1_AfterLabelEdit(QTreeWidgetItem* item, const QString& newText) {
    TypedAhead typed;
    const auto answer =
        askKeepingKeys(messages::kEditQuestion, platform::MessageIcon::None, platform::MessageButtons::YesNo,
                       messages::kQuestionTitle, typed, item);
    takeTypedAhead(typed);
    if (answer != platform::MessageAnswer::Yes) return true;
    const int index = ListView1->indexOfTopLevelItem(item);
    if (index < 0) return true;
    const TapeCalculation result = session_.Edit(static_cast<std::size_t>(index), newText.toStdString());
    if (const auto* error = std::get_if<EngineError>(&result)) {
        showEngineError(*error);
        return true;
    }
    rowAfterRebuild_ = index;
    forgetEntryHistory();
    // The rebuild clears the list, which must wait until its editor has closed.
    if (!holdingReplay_) QTimer::singleShot(0, this, [this] { session_.BeginDueRebuild(); });
    return false;
}

void ExpressionForm::MarkReadRow(int row) {
    if (markedRow_ >= 0 && markedRow_ < ListView1->topLevelItemCount()) {
        QTreeWidgetItem* old = ListView1->topLevelItem(markedRow_);
        old->setData(0, Qt::BackgroundRole, QVariant());
        old->setData(1, Qt::BackgroundRole, QVariant());
    }
    markedRow_ = -1;
    if (row < 0 || row >= ListView1->topLevelItemCount()) return;
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    item->setBackground(0, QColor(0xff, 0xff, 0xc0));
    item->setBackground(1, QColor(0xff, 0xff, 0xc0));
    ListView1->scrollToItem(item);
    markedRow_ = row;
}

void ExpressionForm::FocusTape() { ListView1->setFocus(); }

// Ctrl+S keeps the tape as a file, Ctrl+P prints it; both wait for a first row.
void ExpressionForm::createTapeCommands() {
    exportTape_ = new QAction(QStringLiteral("导出纪录..."), this);
    exportTape_->setObjectName(QStringLiteral("mnuExportTape"));
    exportTape_->setShortcut(QKeySequence::Save);
    connect(exportTape_, &QAction::triggered, this, &ExpressionForm::ExportTapeFile);
    printTape_ = new QAction(QStringLiteral("打印纪录..."), this);
    printTape_->setObjectName(QStringLiteral("mnuPrintTape"));
    printTape_->setShortcut(QKeySequence::Print);
    connect(printTape_, &QAction::triggered, this, &ExpressionForm::PrintTapePages);
    addAction(exportTape_);
    addAction(printTape_);
    updateTapeCommands();
}

void ExpressionForm::updateTapeCommands() {
    const bool rows = !tape_.empty() || session_.replaying();
    exportTape_->setEnabled(rows);
    printTape_->setEnabled(rows);
}

// Both write the tape as it stands once a running rebuild is done, and an open
// in-place edit is settled first, as every tape command does.
void ExpressionForm::ExportTapeFile() {
    finishOpenEdit();
    session_.BeginDueRebuild();
    const Tape finished = session_.FinishedTape();
    if (finished.empty()) return;
    const double total = finished.GrandTotal(locale_);
    keeping_.Export(finished, totalText(total), TapeMoneyWords(total), this, dialogs_);
}

void ExpressionForm::PrintTapePages() {
    finishOpenEdit();
    session_.BeginDueRebuild();
    const Tape finished = session_.FinishedTape();
    if (finished.empty()) return;
    const double total = finished.GrandTotal(locale_);
    keeping_.Print(finished, totalText(total), TapeMoneyWords(total), this);
}

void ExpressionForm::ListView1_ColumnClick(int column) {
    if (ListView1->topLevelItemCount() == 0) return;
    report_.ChkListWithSound(column == 0 ? CheckMode::Expressions : CheckMode::Results);
    speech_.ClearSingleReadOut();
}

}  // namespace vantrell
