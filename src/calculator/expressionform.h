// The calculator's main window: the entry box, the result reveal and the tape.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>

class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrell {

class ProcessObjects;
class SpeechPeer;
class ReportPeer;
class TapeEditDelegate;

class ExpressionForm : public QWidget {
    Q_OBJECT

public:
    ExpressionForm(ProcessObjects& shared, SpeechPeer& speech, ReportPeer& report, QWidget* parent = nullptr);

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

    // The tape's column texts, in order, for the report window and tests.
    QStringList TapeExpressions() const;
    QStringList TapeResults() const;
    QString voiceLibraryPath() const { return voiceLibraryPath_; }
    QString helpFilePath() const { return helpFilePath_; }

    // Handlers, named after their control and event.
    void Form_KeyPress(int& keyAscii);
    void Form_KeyDown(int keyCode);
    void Form_KeyUp(int keyCode);
    void ExprText_KeyPress(int& keyAscii);
    void ExprText_Change();
    void Timer1_Timer();
    void Timer2_Timer();
    void ListView1_ColumnClick(int column);
    // Returns true when the edit is rejected and the row keeps its old text.
    bool ListView1_AfterLabelEdit(QTreeWidgetItem* item, const QString& newText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createDisplay();
    void createTape();
    void createTimers();
    void Form_Load();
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

    ProcessObjects& shared_;
    SpeechPeer& speech_;
    ReportPeer& report_;

    QLineEdit* ExprText = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    TapeEditDelegate* tapeEditor_ = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    int RevealPos = 0;
    bool SubtotalRequest = false;
    std::int16_t SubtotalCount = 0;
    QStringList ReplayQueue;
    int ReplayIndex = 0;

    QString helpFilePath_;
    QString voiceLibraryPath_;
};

}  // namespace vantrell
