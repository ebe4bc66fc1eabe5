// The calculator's main window: the entry box, the result reveal, the tape,
// the number formats and the borderless face with its strips and menus.
#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "calculator/calculatorpeers.h"
#include "calculator/windowrequests.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QFont;

namespace vantrell {

namespace platform {
class Clipboard;
}

namespace platform {
class Dialogs;
}

class clsExpressionParser;
class SpeechPeer;
class ReportPeer;
class Tape;
class TapeKeeping;
struct TapeRow;
class TapeEditDelegate;
class ShapeFrame;
struct NumberFormat;
struct NumberLocale;

// What the main window works with, each made once in main() and handed in.
struct CalculatorServices {
    clsExpressionParser& parser;
    const NumberLocale& locale;
    NumberFormat& format;
    Tape& tape;
    // Shown centred on this window.
    platform::Dialogs& dialogs;
    platform::Clipboard& clipboard;
    SpeechPeer& speech;
    ReportPeer& report;
    WindowRequests& windows;
    TapeKeeping& keeping;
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

class ExpressionForm : public QWidget, public TapeViewPeer {
    Q_OBJECT

public:
    explicit ExpressionForm(const CalculatorServices& services, QWidget* parent = nullptr);

    double LastResult = 0;
    double GrandTotal = 0;
    int LastKey = 0;
    // A rebuild of the tape is running.
    bool replaying() const;

    void DoCalcu();
    void CheckOperator(const QString& key);
    void AfterCalcu(double result);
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
    QString helpFilePath() const { return helpFilePath_; }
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createDisplay();
    void createTape();
    void createTimers();
    void createFace();
    void createControlStrip();
    void createTapeStrip();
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
    QString tapeText(double value) const;
    void setSumMarkColour(const char* colour);
    void showTapeRow(const TapeRow& row);
    void widenResultColumnFor(QTreeWidgetItem* item);
    void fitTapeColumns();
    void recordCalculation(const std::string& expression, double value);
    void showTotal();
    void clearTape();
    void deleteSelectedRow();
    void finishOpenEdit();
    void runTapeCommand(TapeButton button);
    void startReplay();
    void endReplay();
    void fitLabelText(QLabel* label, const QFont& designFont);
    void createTapeCommands();
    void updateTapeCommands();
    void endConversionDisplay();
    void showConversion(const QString& words);

    // Frame.
    bool filterStripEvent(QObject* watched, QEvent* event);
    void setStripColour(QLabel* button, const char* colour);
    void showMiniWindow();
    void switchBackground();
    void toggleRecordWindow();
    void popUpAtMouse(QMenu* menu);
    void beginDrag(QMouseEvent* event);
    bool isMini() const;

    // Copying (right button).
    bool copyOnRightButton(QObject* watched, QMouseEvent* event);
    void offerCopy(const QString& text, const QPoint& at);

    clsExpressionParser& parser_;
    const NumberLocale& locale_;
    NumberFormat& format_;
    Tape& tape_;
    platform::Dialogs& dialogs_;
    platform::Clipboard& clipboard_;
    SpeechPeer& speech_;
    ReportPeer& report_;
    WindowRequests& windows_;
    TapeKeeping& keeping_;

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
    QString pendingCopy_;
    QAction* exportTape_ = nullptr;
    QAction* printTape_ = nullptr;

    int RevealPos = 0;
    bool SubtotalRequest = false;
    int markedRow_ = -1;
    // An accepted edit owes a rebuild; a tape command holds it until it is done.
    bool replayOwed_ = false;
    bool holdingReplay_ = false;

    QString helpFilePath_;
    QString voiceLibraryPath_;
    // Set when the window manager cannot move the window for us.
    bool draggingByHand_ = false;
    QPoint dragOffset_;
};

}  // namespace vantrell
