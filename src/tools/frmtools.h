// The tools window "Vantrell计算器辅助工具": formula, finance and equations
// pages on three tabs, and the About face.
//
// Opening it (the window deletes itself when closed; keep a QPointer to it):
//     auto* tools = new frmTools(parser, dialogs, locale, constants,
//                                [&assets](int index) { assets.RunWizard(index); });
//     tools->PlaceUnder(mainWindow.frameGeometry());  // once, right after creating it
// and every time a menu asks for it, open or not:
//     tools->ShowPage(ToolsPage::Finance);  // or Formula, Equations, About
//     tools->show(); tools->raise(); tools->activateWindow();
// `constants` must outlive every tools window (keep it beside the parser), so
// that a window created again lists the constants added in an earlier one.
// Closing the window sets the parser's angle mode back to degrees.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "engine/numbertext.h"
#include "platform/dialogs.h"
#include "tools/equations.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace vantrell {

class ClickLabel;
class ConstantList;
class Links;
class clsExpressionParser;

enum class ToolsPage { Formula, Finance, Equations, About };

class frmTools : public QMainWindow {
    Q_OBJECT

public:
    // `runWizard` gets the index of the wizard in WizardEntries(). Without
    // `links`, the About face opens addresses through the desktop.
    frmTools(clsExpressionParser& parser, platform::Dialogs& dialogs, NumberLocale locale,
             ConstantList& constants, std::function<void(int wizardIndex)> runWizard, Links* links = nullptr,
             QWidget* parent = nullptr);
    ~frmTools() override;

    // Shows the tab control on that page, or the About face instead of it.
    void ShowPage(ToolsPage page);
    // Directly under the main window, left edges aligned.
    void PlaceUnder(const QRect& mainWindowFrame);

    // Handlers, public so tests can drive them as the controls do.
    void cmdParse_Click();
    void cmdAddConst_Click();
    void cmdRemoveConst_Click();
    void lstTocan_Click(int row);
    void Combo1_Click(int index);
    void lblLogo_Click();
    void fmuOption_Click();
    void fmuBtnAdd_Click();
    void fmuBtnEvalu_Click();
    void fmuBtnClear_Click();
    void lblURL_Click();
    void lblEmail_Click();
    void mnuExit_Click();
    // A resize schedules the hint; it shows once the resizing has stopped.
    void Form_Resize();
    void ShowOperationHint();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    void createFaces();
    void createFormulaPage(QWidget* page);
    void createFinancePage(QWidget* page);
    void createEquationsPage(QWidget* page);
    void createAbout();
    void listConstants();
    void showEquationLines();
    void message(const std::string& text, const std::string& title, platform::MessageIcon icon);

    clsExpressionParser& parser_;
    platform::Dialogs& dialogs_;
    NumberLocale locale_;
    ConstantList& constants_;
    std::function<void(int)> runWizard_;
    std::unique_ptr<Links> ownLinks_;
    Links& links_;
    EquationSystem equations_;
    // The formula's selection when it lost focus: a click on the operator
    // list replaces it, as it would while the box has focus.
    int savedSelectionStart_ = -1;
    int savedSelectionLength_ = 0;

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* FrameAbout = nullptr;
    QTimer* hintTimer_ = nullptr;

    // Formula page
    QLineEdit* txtExpression = nullptr;
    QPushButton* cmdParse = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtConstName = nullptr;
    QLineEdit* txtConstValue = nullptr;
    QListWidget* lstConstants = nullptr;
    QRadioButton* OpAngle = nullptr;
    QRadioButton* OpArc = nullptr;
    QListWidget* lstTocan = nullptr;

    // Finance page
    QComboBox* Combo1 = nullptr;
    QLabel* lblAssets = nullptr;
    ClickLabel* lblLogo = nullptr;

    // Equations page
    QGroupBox* fmuFrame1 = nullptr;
    QRadioButton* fmuOption1 = nullptr;
    QRadioButton* fmuOption2 = nullptr;
    std::array<QLineEdit*, 4> textInput{};  // boxes 1 to 4
    std::array<QLabel*, 4> lblSymbol{};
    QLabel* fmuLabel4 = nullptr;
    std::array<QLabel*, 3> fmuResult{};  // fmuLabel5 to fmuLabel7
    QPlainTextEdit* fmuText1 = nullptr;
};

}  // namespace vantrell
