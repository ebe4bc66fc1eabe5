// The program's help: our HTML pages, shown in a small browser window of its own.
//
// Opening it from the main window:
//   auto* viewer = new HelpViewer(HelpFolder(QCoreApplication::applicationDirPath()));
//   viewer->show(); viewer->activateWindow();
// The viewer deletes itself when closed (keep a QPointer to activate an open
// one instead of making a second). It has no parent, so it is a window of its
// own that the main window can leave the topmost band for.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace vantrell {

// The help's first page.
inline constexpr char kHelpIndexFile[] = "index.html";

// The folder that holds the help for a program in `programFolder`: "help"
// beside it in the build tree, or the shared data folder of an installed
// program (../share/vantrell/help from bin/, ../../share/vantrell/help from
// lib/vantrell/). When none holds an index page, the folder beside the
// program, so that the viewer can name where it looked.
QString HelpFolder(const QString& programFolder);

class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(const QString& helpFolder, QWidget* parent = nullptr);

    // Whether the help's index page was found and shown.
    bool hasHelp() const { return hasHelp_; }
    // The page shown, empty while the missing-help message is shown.
    QUrl currentPage() const;
    // Opens a page of the help by its file name relative to the help folder
    // (an anchor may follow: "main.html#keys").
    void OpenPage(const QString& relativePath);

    void cmdBack_Click();
    void cmdForward_Click();
    void cmdHome_Click();

private:
    void createControls();
    void createLayout();
    void showIndex();
    void showMissingHelp();
    void updateButtons();

    QString folder_;
    bool hasHelp_ = false;
    QToolButton* cmdBack_ = nullptr;
    QToolButton* cmdForward_ = nullptr;
    QToolButton* cmdHome_ = nullptr;
    QTextBrowser* txtHelp_ = nullptr;
};

}  // namespace vantrell
