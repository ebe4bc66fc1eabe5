// The calculator's main window: the entry box, the result reveal, the tape,
// the number formats and the borderless face with its strips and menus.
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "calculator/calculatorpeers.h"
#include "calculator/numberformat.h"
#include "calculator/userchoices.h"
#include "calculator/windowrequests.h"
#include "tape/tapesession.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QKeyEvent;

namespace vantrell {

namespace platform {
class Clipboard;
class Dialogs;
enum class MessageAnswer;
enum class MessageButtons;
enum class MessageIcon;
}  // namespace platform

// Keys typed while a box was up: the text, and whether an Enter after it asked
// for it to be calculated.
struct TypedAhead {
    QString text;
    bool enter = false;
};

class SpeechPeer;
class ReportPeer;
class TapeKeeping;
class TapeEditDelegate;
class TapeRowItem;
class ShapeFrame;
struct NumberFormat;
struct NumberLocale;

// What the main window works with, each made once in main() and handed in.
// The engine is the tape session's: the window evaluates nothing itself.
struct CalculatorServices {
    const NumberLocale& locale;
    NumberFormat& format;
    TapeSession& session;
    // Shown centred on this window.
    platform::Dialogs& dialogs;
    platform::Clipboard& clipboard;
    SpeechPeer& speech;
    ReportPeer& report;
    WindowRequests& windows;
    TapeKeeping& keeping;
    // Told each time the user changes a remembered choice.
    std::function<void(const UserChoices&)> keepChoices = {};
};

// The tape strip's buttons; the values are their design indexes.
enum class TapeButton { Subtotal = 0, ClearAll = 1, DeleteOne = 2, ShowReport = 4 };
// The control strip's buttons; the values are their design indexes.
enum class ControlButton {
    Sin = 0,
    Cos = 1,
    Tan = 2,
    ClockLabel = 3,
    SetClock = 4,
    Calendar = 5,
    Exit = 6,
    Help = 7,
    Mini = 8,
    Tools = 9,
    Background = 10,
    Minimize = 11,
    RecordWindow = 12,
};

class ExpressionForm : public QWidget, public TapeViewPeer, private TapeObserver {
    Q_OBJECT

public:
    explicit ExpressionForm(const CalculatorServices& services, QWidget* parent = nullptr);
    ~ExpressionForm() override;

    // The choices remembered from the last run, applied as if the user made them.
    void ApplyChoices(const UserChoices& choices);
    UserChoices Choices() const;
    // Undo and redo of the tape's commands (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z).
    void UndoTapeCommand();
    void RedoTapeCommand();

    double LastResult = 0;
    double GrandTotal = 0;
    int LastKey = 0;
    // A rebuild of the tape is running.
    bool replaying() const;

    void DoCalcu();
    void CheckOperator(const QString& key);
    // After a good evaluation: the entry empties and the result is revealed.
    void AfterCalcu(double result);
    // Shows the total the tape now has, and the parked caption after a subtotal.
    void CalcuTotal();
    void lblListGroup_Click(int index);
    void lblGroup_Click(int index);

    // The voice check shows the row it reads without taking the user's selection.
    void MarkReadRow(int row) override;
    void FocusTape() override;
    void ExportTapeFile() override;
    void PrintTapePages() override;

    // The tape's column texts, in order, for the report window and tests.
    QStringList TapeExpressions() const;
    QStringList TapeResults() const;
    QString voiceLibraryPath() const { return voiceLibraryPath_; }
    // The caption a strip button stands for (its symbol-font character).
    QString stripCaption(int index) const;
    // The pop-up menus are built the first time one is wanted: nothing on the
    // first screen shows them, and they cost start-up memory.
    void ensureMenus();

    // Handlers, named after their control and event.
    void Form_KeyPress(int& keyAscii);
    void Form_KeyDown(int keyCode);
    void Form_KeyUp(int keyCode);
    void ExprText_KeyPress(int& keyAscii);
    void ExprText_Change();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void ListView1_ColumnClick(int column);
    // Returns true when the edit is rejected and the row keeps its old text.
    bool ListView1_AfterLabelEdit(QTreeWidgetItem* item, const QString& newText);
    void lblGroup_MouseMove(int index);
    void lblListGroup_MouseMove(int index);
    void Form_MouseMove();
    void ListView1_MouseMove();
    void lblResult_DblClick();
    void lblResult_MouseMove();
    void Label3_Click(const QPoint& at);
    void lblSpeak1_Click();
    void lblSpeak2_Click();
    void cmdPlay_Click(int index);
    void mnuConvertC_Click();
    void mnuHelpForm_Click();
    void mnuConvertE_Click();
    void setDecimalPlaces(int places);
    // The decimals and format as the user chooses them from the menus.
    void chooseDecimalPlaces(int places);
    void chooseFormat(FormatMode mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createDisplay();
    void createTape();
    void createTimers();
    void createFace();
    void createControlStrip();
    void createTapeStrip();
    void enableWindowButtons();
    void createMenus();
    void createSpeechControls();
    void createSpeechSwitches();
    void createReadingOptions();
    void createCheckButtons();
    bool filterSpeechSwitch(QObject* watched, QEvent* event);
    static bool toggleSwitch(QLabel* label);
    void addWindowItem(QMenu* menu, const char* name, const char* caption, WindowId window);
    void Form_Load();
    void Form_QueryUnload();
    void Form_Unload();

    void AutoSelect(QLineEdit* box);
    bool isParked() const;
    QString resultText(double value) const;
    QString totalText(double value) const;
    void setSumMarkColour(const char* colour);
    void showTapeRow(const TapeRow& row);
    void fillTape();
    void showKeptTape();
    std::pair<QTreeWidgetItem*, int> widestFigure() const;
    TapeRowItem* rowItem(int row) const;
    void showEngineError(const EngineError& error);
    void takePastedText();
    void calculateColumn(const QStringList& lines);
    // Calculates one line onto the tape; its error, with nothing changed, otherwise.
    std::optional<EngineError> calculateLine(const QString& text);
    void showFailedCalculation(const EngineError& error, int columnLine = 0);
    void selectFailedText();
    // Asks through a box while keys typed meanwhile are kept for the entry; a
    // question about a row stands beside it.
    platform::MessageAnswer askKeepingKeys(const std::string& text, platform::MessageIcon icon,
                                           platform::MessageButtons buttons, const char* title,
                                           TypedAhead& typed, QTreeWidgetItem* aboutRow = nullptr);
    void takeTypedAhead(const TypedAhead& typed);
    void calculateOwed();
    // After a tape command the entry's own undo history goes: Ctrl+Z undoes
    // the most recent thing done, typing or a tape command.
    void forgetEntryHistory();
    void choicesChanged();
    // What the session tells its views.
    void RowAppended(std::size_t index) override;
    void RowRemoved(std::size_t index) override;
    void RowReplaced(std::size_t index) override;
    void RowsReset() override;
    void TotalChanged() override;
    void followRebuild();
    bool handleUndoKeys(QObject* watched, QKeyEvent* key);
    void widenResultColumnFor(QTreeWidgetItem* item);
    void fitTapeColumns();
    void clearTape();
    void deleteSelectedRow();
    void finishOpenEdit();
    void runTapeCommand(TapeButton button);
    void endReplay();
    void fitLabelText(QLabel* label, const QFont& designFont);
    void createTapeCommands();
    void updateTapeCommands();
    void endConversionDisplay();
    void showCurrentFormat();
    QString convertedFigureLine(bool subtotal) const;
    void refitResultColumn();
    void typeIntoEntry(QKeyEvent* key);
    void showConversion(const QString& words);

    // Keyboard and screen readers.
    void createKeyboardAccess();
    void followFocus(QWidget* now);
    bool handleCommandKey(QWidget* watched, QKeyEvent* key);
    void pressLabel(QLabel* label);
    void popUpBeside(QMenu* menu, QWidget* control);
    void tellFigure(QLabel* label);

    // Frame.
    bool filterStripEvent(QObject* watched, QEvent* event);
    QLabel* strip(ControlButton button) const;
    void setStripColour(QLabel* button, const char* colour);
    void showMiniWindow();
    void switchBackground();
    void toggleRecordWindow();
    void popUpAtMouse(QMenu* menu);
    void beginDrag(QMouseEvent* event);
    bool followDrag(QMouseEvent* event);
    void endDrag();
    bool isMini() const;

    // Copying (right button).
    bool copyOnRightButton(QObject* watched, QMouseEvent* event);
    void offerCopy(const QString& text, const QPoint& at, bool fromTape = false);

    const NumberLocale& locale_;
    NumberFormat& format_;
    TapeSession& session_;
    const Tape& tape_;
    platform::Dialogs& dialogs_;
    platform::Clipboard& clipboard_;
    SpeechPeer& speech_;
    ReportPeer& report_;
    WindowRequests& windows_;
    TapeKeeping& keeping_;
    std::function<void(const UserChoices&)> keepChoices_;

    QLineEdit* ExprText = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    TapeEditDelegate* tapeEditor_ = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    ShapeFrame* Shape1 = nullptr;
    ShapeFrame* Shape2 = nullptr;
    QWidget* focusRing_ = nullptr;
    std::array<QLabel*, 13> lblGroup{};
    std::array<QLabel*, 5> lblListGroup{};
    QLabel* lblSpeak1 = nullptr;
    QLabel* lblSpeak2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    std::array<QPushButton*, 2> cmdPlay{};
    QMenu* mnuTool = nullptr;
    QMenu* mnuNormal = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* MMcopy = nullptr;
    QAction* mCopy = nullptr;
    QAction* mUndo = nullptr;
    QAction* mRedo = nullptr;
    QString pendingCopy_;
    QAction* exportTape_ = nullptr;
    QAction* printTape_ = nullptr;

    int RevealPos = 0;
    int markedRow_ = -1;
    // An accepted edit's rebuild waits while a tape command is under way.
    bool holdingReplay_ = false;
    // The row a delete or an edit acted on: selected again when the rebuild brings it back.
    int rowAfterRebuild_ = -1;
    // False from start-up until a kept tape's rows are in the list.
    bool tapeShown_ = true;
    // The list's width and length when its result column was last fitted.
    QSize fittedTape_;
    // A pasted column is being calculated; the entry holds the lines a column left.
    bool takingColumn_ = false;
    bool entryHeldLines_ = false;
    // The place in its pasted column of the first line the entry holds.
    int columnFirstLine_ = 1;
    // An Enter typed after figures while a box was up, not yet carried out.
    bool calculationOwed_ = false;
    // The face the result is revealed in: the full window's or the mini window's.
    QFont resultFace_;

    QString voiceLibraryPath_;
    // A failed expression kept selected in the entry until something replaces it.
    QString failedText_;
    // A press waits to become a move until the pointer has gone a few pixels, so
    // that the clicks of a double-click reach the window.
    std::optional<QPoint> pressedAt_;
    // Set when the window manager cannot move the window for us.
    bool draggingByHand_ = false;
    QPoint dragOffset_;
    // Where the full face stood before the mini window; returning puts it back.
    QPoint normalPlace_;
};

}  // namespace vantrell
