// The voice-check report window "汇总报告": the tape in three columns, a view
// the tape session keeps in step while the window is loaded. The reading itself
// is Speech's; this window asks for it and shows the row being read.
#pragma once

#include <QMainWindow>
#include <cstddef>
#include <optional>

#include "speech/checkmode.h"
#include "tape/tapesession.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrell {

class Speech;
class TapeViewPeer;

class Form2 : public QMainWindow, private TapeObserver {
    Q_OBJECT

public:
    // Shows the session's tape; shows the row being read on the main window's list.
    Form2(TapeSession& session, Speech& speech, TapeViewPeer& tapeView);
    ~Form2() override;

    // Loading builds the columns, reads the whole tape and follows the session
    // from then on; the window stays hidden.
    void Form_Load();
    // Unloading takes the rows and the running check with it.
    void Unload();
    bool isLoaded() const { return loaded_; }

    void mnuRefresh_Click();
    void mnuClose_Click();
    void mReadAll_Click();
    // Column headers by their 1-based position.
    void ListView1_ColumnClick(int position);
    void Form_Resize();

    int RowCount() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowAppended(std::size_t index) override;
    void RowRemoved(std::size_t index) override;
    void RowReplaced(std::size_t index) override;
    void RowsReset() override;
    void TotalChanged() override;

    void createMenu();
    void createList();
    void showRow(QTreeWidgetItem* item, std::size_t index);
    void renumberFrom(std::size_t index);
    void updateTapeCommands();
    void selectRow(int row);

    TapeSession& session_;
    Speech& speech_;
    TapeViewPeer& tapeView_;
    QTreeWidget* ListView1 = nullptr;
    QAction* mnuExportTape = nullptr;
    QAction* mnuPrintTape = nullptr;
    bool loaded_ = false;
};

// The check a column header asks for, by the header's 1-based position.
std::optional<CheckMode> CheckModeOfColumn(int position);

}  // namespace vantrell
