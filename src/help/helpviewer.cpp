/*
 * Finds the help folder among the places a build or an installed program keeps it, and shows its
 * HTML pages in a self-deleting window with back, forward and contents buttons over a text
 * browser. The constructor builds the controls, lays them out, then shows the index page or, when
 * there is no index, a message naming where it looked. hasHelp_ records which happened, and
 * OpenPage and the contents button depend on it.
 */
#include "help/helpviewer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/widgets.h"

namespace vantrell {

namespace {

// True only when the index page exists as a regular file; the folder existing is not enough.
bool HoldsIndex(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QLatin1String(kHelpIndexFile))).isFile();
}

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* button = Name(new QToolButton(parent), name, tip);
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

// Candidates are tried in order, so help beside the program wins over an installed copy; each path
// is cleaned so the result carries no ".." parts.
QString HelpFolder(const QString& programFolder) {
    const QDir program(programFolder);
    const QString beside = QDir::cleanPath(program.filePath(QStringLiteral("help")));
    for (const QString& candidate :
         {beside, QDir::cleanPath(program.filePath(QStringLiteral("../share/vantrell/help"))),
          QDir::cleanPath(program.filePath(QStringLiteral("../../share/vantrell/help")))}) {
        if (HoldsIndex(candidate)) return candidate;
    }
    return beside;
}

HelpViewer::HelpViewer(const QString& helpFolder, QWidget* parent) : QWidget(parent), folder_(helpFolder) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("帮助"));
    createControls();
    createLayout();
    // Must follow createControls, since it writes into txtHelp_ and sets the buttons' state.
    showIndex();
    // Esc closes the help as it closes every window of the program.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpViewer::createControls() {
    cmdBack_ = MakeButton(this, "cmdBack", QStringLiteral("◀ 后退"), QStringLiteral("后退"));
    cmdForward_ = MakeButton(this, "cmdForward", QStringLiteral("前进 ▶"), QStringLiteral("前进"));
    cmdHome_ = MakeButton(this, "cmdHome", QStringLiteral("目录"), QStringLiteral("回到帮助目录"));
    connect(cmdBack_, &QToolButton::clicked, this, &HelpViewer::cmdBack_Click);
    connect(cmdForward_, &QToolButton::clicked, this, &HelpViewer::cmdForward_Click);
    connect(cmdHome_, &QToolButton::clicked, this, &HelpViewer::cmdHome_Click);

    txtHelp_ = new QTextBrowser(this);
    txtHelp_->setObjectName(QStringLiteral("txtHelp"));
    txtHelp_->setAccessibleName(QStringLiteral("帮助内容"));
    // The help has no outside links; a page outside the folder is not ours to show.
    txtHelp_->setOpenExternalLinks(false);
    // Relative links and images in the pages are looked up in the help folder.
    txtHelp_->setSearchPaths({folder_});
    // historyChanged follows each navigation, so back and forward stay enabled only while there is
    // somewhere to go.
    connect(txtHelp_, &QTextBrowser::historyChanged, this, &HelpViewer::updateButtons);
}

void HelpViewer::createLayout() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack_);
    buttons->addWidget(cmdForward_);
    buttons->addWidget(cmdHome_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp_);
    resize(760, 600);
}

void HelpViewer::showIndex() {
    // Checked again here because HelpFolder returns the folder beside the program even when none
    // of its candidates holds an index.
    hasHelp_ = HoldsIndex(folder_);
    if (hasHelp_) {
        txtHelp_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(QLatin1String(kHelpIndexFile))));
    } else {
        showMissingHelp();
    }
    updateButtons();
}

// A blank page would leave the user guessing; say what is missing and where it was looked for.
void HelpViewer::showMissingHelp() {
    // The path is escaped before it goes into the HTML, so a character such as & or < in it shows
    // as written.
    const QString where = QDir::toNativeSeparators(QDir(folder_).filePath(QLatin1String(kHelpIndexFile)));
    txtHelp_->setHtml(QStringLiteral("<h2>找不到帮助文件</h2>"
                                     "<p>本程序的帮助应当在这里：</p><p><b>%1</b></p>"
                                     "<p>这个文件不存在。请重新安装本程序，"
                                     "或把帮助文件夹 help 放回程序所在的文件夹。</p>"
                                     "<p>计算器的其他功能不受影响，可以照常使用。</p>")
                          .arg(where.toHtmlEscaped()));
}

QUrl HelpViewer::currentPage() const { return hasHelp_ ? txtHelp_->source() : QUrl(); }

void HelpViewer::OpenPage(const QString& relativePath) {
    if (!hasHelp_) return;
    // The trailing slash makes the folder the base directory, so "main.html#keys" resolves to a
    // file inside it with the anchor kept.
    txtHelp_->setSource(
        QUrl::fromLocalFile(QDir(folder_).absolutePath() + QLatin1Char('/')).resolved(QUrl(relativePath)));
}

void HelpViewer::cmdBack_Click() { txtHelp_->backward(); }
void HelpViewer::cmdForward_Click() { txtHelp_->forward(); }
// With only the missing-help message shown there is no first page to go home to.
void HelpViewer::cmdHome_Click() {
    if (hasHelp_) txtHelp_->home();
}

void HelpViewer::updateButtons() {
    cmdBack_->setEnabled(txtHelp_->isBackwardAvailable());
    cmdForward_->setEnabled(txtHelp_->isForwardAvailable());
    cmdHome_->setEnabled(hasHelp_);
}

}  // namespace vantrell
