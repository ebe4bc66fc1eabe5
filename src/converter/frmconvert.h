// The unit converter window "单位换算器": nine categories of units; a value
// typed into any unit's row converts into all the others on every key release.
//
// Opening it: `auto* window = new frmConvert(locale); window->show();`. It
// deletes itself when closed, so the opener keeps a QPointer and creates a
// fresh one when that is null (and activates the one it has otherwise).
// Nothing needs setting before show: it opens on the first category, 长度.
#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "converter/conversion.h"
#include "converter/presentation.h"
#include "converter/unitcatalogue.h"
#include "engine/numbertext.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vantrell {

class FigureBox;

class frmConvert : public QMainWindow {
    Q_OBJECT

public:
    explicit frmConvert(const NumberLocale& locale, QWidget* parent = nullptr);

    // Opens beside the main window: below it, above it, right or left of it,
    // the first place wholly on the main window's screen and clear of it.
    void PlaceBeside(const QWidget& mainWindow);

    void Option1_Click(int index);
    void txtBox_Click(int index);
    void txtBox_KeyUp(int index);
    void HScroll1_Change();
    void Option2_Click();
    void Option3_Click();
    void Check1_Click();
    void Command1_Click();
    void Label1_MouseMove(int index);
    void mnuExit_Click();

    int curIndex() const { return CurIndex; }
    const std::string& boxValue(int row) const { return BoxValue[static_cast<size_t>(row)]; }
    const std::string& sciFormat() const { return SciFormat; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    void createPresentationPanel();
    void createCategoryButtons();
    void createGrid();
    void setGridTabOrder();

    void conversionRun(int row);
    void reRender();
    void present(int row, converter::Negatives negatives);
    void setBoxText(int row, const QString& text);
    void offerScientificForms(int row);
    int decimals() const;
    int rowIndexOf(QObject* widget, const std::array<QLabel*, converter::kMaxUnits>& labels) const;
    int rowIndexOf(QObject* widget) const;

    NumberLocale locale_;
    // The window's state, named as in the design.
    int CurIndex = 0;
    converter::RowValues BoxValue;
    std::string SciFormat;
    converter::UnitTables tables_;
    int category_ = -1;
    // Whether the user changed a box's text since the program last wrote it
    // or converted from it: only such text is a new value to convert.
    std::array<bool, converter::kMaxUnits> userEdited_{};

    QPushButton* Command2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    std::array<QRadioButton*, converter::kCategoryCount> Option1{};
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, converter::kMaxUnits> Label1{};
    std::array<FigureBox*, converter::kMaxUnits> txtBox{};
};

}  // namespace vantrell
