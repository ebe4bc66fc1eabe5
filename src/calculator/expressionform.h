// The calculator's main window: the entry box, the result reveal, the tape,
// the number formats and the borderless face with its strips and menus.
#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrell {

namespace platform {
class Clipboard;
}

class ProcessObjects;
class SpeechPeer;
class ReportPeer;
class TapeEditDelegate;
class ShapeFrame;

class ExpressionForm : public QWidget {
    Q_OBJECT

public:
    ExpressionForm(ProcessObjects& shared, SpeechPeer& speech, ReportPeer& report, platform::Clipboard& clipboard,
                   QWidget* parent = nullptr);

    // Number format of the result text: 0 general, 1 scientific, 2 thousands.
    std::int16_t FormatMode = 0;
    double LastResult = 0;
    bool Replaying = false;
    int LastKey = 0;

    void DoCalcu();
    void CheckOperator(const QString& key);
    void AfterCalcu(double result);
    void CalcuTotal();
    void lblListGroup_Click(int index);
    void lblGroup_Click(int index);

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
    void mnuConvertC_Click();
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
    void Form_Load();
    void Form_QueryUnload();
    void Form_Unload();

    void AutoSelect(QLineEdit* box);
    bool isParked() const;
    QString resultText(double value) const;
    QString totalText(double value) const;
    QString tapeText(double value) const;
    void setSumMarkColour(const char* colour);
    void appendTapeRow(const QString& expression, const QString& result);
    void clearTape();
    void deleteSelectedRow();
    void startReplay(const QStringList& pending);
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

    ProcessObjects& shared_;
    SpeechPeer& speech_;
    ReportPeer& report_;
    platform::Clipboard& clipboard_;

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
    QMenu* mnuTool = nullptr;
    QMenu* mnuNormal = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* MMcopy = nullptr;
    QString pendingCopy_;

    int RevealPos = 0;
    bool SubtotalRequest = false;
    std::int16_t SubtotalCount = 0;
    QStringList ReplayQueue;
    int ReplayIndex = 0;

    QString helpFilePath_;
    QString voiceLibraryPath_;
    // Set when the window manager cannot move the window for us.
    bool draggingByHand_ = false;
    QPoint dragOffset_;
};

}  // namespace vantrell
