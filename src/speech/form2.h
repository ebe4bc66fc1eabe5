// The voice-check report window "汇总报告": the tape in three columns, read
// aloud row by row. It also hosts the speech queue's 200 ms timer.
#pragma once

#include <QMainWindow>
#include <string>

class QAction;
class QTimer;
class QTreeWidget;

namespace vantrell {

class Speech;
class Tape;
class TapeViewPeer;
struct NumberFormat;
struct NumberLocale;

class Form2 : public QMainWindow {
    Q_OBJECT

public:
    // Reads the tape it is given; shows the row being read on the main window's list.
    Form2(const Tape& tape, const NumberFormat& format, const NumberLocale& locale, Speech& speech,
          TapeViewPeer& tapeView);

    // Loading builds the columns and the rows from the tape; the window stays
    // hidden. The newest tape row is left to the caller when it is about to add it.
    void Form_Load(bool newestRowPending);
    // Unloading takes the rows and the running check with it.
    void Unload();
    bool isLoaded() const { return loaded_; }

    void mnuRefresh_Click();
    void mnuClose_Click();
    void mReadAll_Click();
    void ChkListWithSound(int mode);
    void ReadList();
    // Column headers by their 1-based position.
    void ListView1_ColumnClick(int position);
    void Form_Resize();

    // The speech queue.
    void SplitString(const std::string& text);
    void MkWavFile(const std::string& text);
    void Timer1_Timer();
    void EnableQueue();
    void DisableQueue();
    bool QueueRunning() const;

    int RowCount() const;
    void AppendRow(const std::string& sequence, const std::string& expression, const std::string& result);
    void ClearRows();

    int CheckMode = 0;
    int CheckRow = 0;

Q_SIGNALS:
    // The queue has read its text to the end.
    void textFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    void createList();
    void appendNewestTapeRow();
    void updateTapeCommands();
    void selectRow(QTreeWidget* list, int row);

    const Tape& tape_;
    const NumberFormat& format_;
    const NumberLocale& locale_;
    Speech& speech_;
    TapeViewPeer& tapeView_;
    QTreeWidget* ListView1 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* mnuExportTape = nullptr;
    QAction* mnuPrintTape = nullptr;
    bool loaded_ = false;
    // Ticks are held while "equal" plays to its end.
    bool queueHeld_ = false;
    unsigned queueStops_ = 0;
};

}  // namespace vantrell
