// The formula page: a formula evaluated by the shared engine, the user's
// constants, the operator list and the degree/radian choice.
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "engine/expressionparser.h"
#include "platform/twips.h"
#include "tools/formulapage.h"
#include "tools/frmtools.h"
#include "tools/frmtools_controls.h"

namespace vantrell {

using tools_window::FromStd;
using tools_window::Named;

// The boxes start with example values. The window filters the formula box's focus events so that a
// selection there survives a click on the operator list.
void frmTools::createFormulaPage(QWidget* page) {
    txtExpression = Named(new QLineEdit(QString::fromLatin1(kExampleFormula), page), "txtExpression",
                          QStringLiteral("公式"));
    txtExpression->setGeometry(TwipRect(120, 150, 6000, 330));
    txtExpression->installEventFilter(this);

    cmdParse =
        Named(new QPushButton(QStringLiteral("公式计算"), page), "cmdParse", QStringLiteral("公式计算"));
    cmdParse->setGeometry(TwipRect(6240, 135, 1320, 360));
    connect(cmdParse, &QPushButton::clicked, this, &frmTools::cmdParse_Click);

    // Starts at "0", and cmdParse_Click sets it back to "0" whenever evaluation fails.
    Text1 = Named(new QLineEdit(QStringLiteral("0"), page), "Text1", QStringLiteral("结果"));
    Text1->setGeometry(TwipRect(120, 570, 6000, 330));

    auto* Frame1 =
        Named(new QGroupBox(QStringLiteral("用户自建常量"), page), "Frame1", QStringLiteral("用户自建常量"));
    Frame1->setGeometry(TwipRect(120, 1020, 4320, 3420));
    auto* Label4 = Named(new QLabel(QStringLiteral("常量名"), Frame1), "Label4", QStringLiteral("常量名"));
    Label4->setGeometry(TwipRect(180, 360, 700, 270));
    txtConstName = Named(new QLineEdit(QString::fromLatin1(kExampleConstantName), Frame1), "txtConstName",
                         QStringLiteral("常量名"));
    txtConstName->setGeometry(TwipRect(900, 330, 1200, 330));
    auto* Label6 = Named(new QLabel(QStringLiteral("值"), Frame1), "Label6", QStringLiteral("值"));
    Label6->setGeometry(TwipRect(2280, 360, 300, 270));
    txtConstValue = Named(new QLineEdit(QString::fromLatin1(kExampleConstantValue), Frame1), "txtConstValue",
                          QStringLiteral("值"));
    txtConstValue->setGeometry(TwipRect(2580, 330, 1560, 330));

    auto* cmdAddConst =
        Named(new QPushButton(QStringLiteral("添加常量"), Frame1), "cmdAddConst", QStringLiteral("添加常量"));
    cmdAddConst->setGeometry(TwipRect(180, 810, 1920, 390));
    connect(cmdAddConst, &QPushButton::clicked, this, &frmTools::cmdAddConst_Click);
    auto* cmdRemoveConst = Named(new QPushButton(QStringLiteral("删除常量"), Frame1), "cmdRemoveConst",
                                 QStringLiteral("删除常量"));
    cmdRemoveConst->setGeometry(TwipRect(2220, 810, 1920, 390));
    connect(cmdRemoveConst, &QPushButton::clicked, this, &frmTools::cmdRemoveConst_Click);

    const QString listTip = QStringLiteral("  用户可以自建常量，添加到本框后，才能带入公式。");
    lstConstants = Named(new QListWidget(Frame1), "lstConstants", listTip.trimmed());
    lstConstants->setToolTip(listTip);
    lstConstants->setGeometry(TwipRect(180, 1320, 3960, 1950));

    OpAngle = Named(new QRadioButton(QStringLiteral("角度"), page), "OpAngle", QStringLiteral("角度"));
    OpAngle->setGeometry(TwipRect(4620, 1080, 1000, 300));
    OpAngle->setChecked(true);
    OpArc = Named(new QRadioButton(QStringLiteral("弧度"), page), "OpArc", QStringLiteral("弧度"));
    OpArc->setGeometry(TwipRect(5700, 1080, 1000, 300));
    // toggled fires both when OpAngle is checked and when it is unchecked because OpArc was
    // chosen. One handler therefore covers both buttons, and on = degrees matches the
    // constructor's default.
    connect(OpAngle, &QRadioButton::toggled, this,
            [this](bool on) { parser_.setAngleMode(on ? AngleUnit::Degrees : AngleUnit::Radians); });

    auto* Label2 =
        Named(new QLabel(QStringLiteral("常用操作符"), page), "Label2", QStringLiteral("常用操作符"));
    Label2->setGeometry(TwipRect(4620, 1470, 1500, 270));
    lstTocan = Named(new QListWidget(page), "lstTocan", QStringLiteral("常用操作符"));
    lstTocan->setGeometry(TwipRect(4620, 1770, 3780, 2670));
    for (const OperatorEntry& entry : OperatorEntries()) lstTocan->addItem(QString::fromUtf8(entry.caption));
    connect(lstTocan, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstTocan_Click(lstTocan->row(item)); });

    // constants_ outlives each window, so a window made again starts from the constants already in
    // it.
    constants_.KeepDefinedIn(parser_);
    listConstants();
}

// Rebuilt from scratch each time, in the order of constants_.entries(). A list row therefore
// indexes the same entry that cmdRemoveConst_Click passes to Remove.
void frmTools::listConstants() {
    lstConstants->clear();
    for (const ConstantList::Entry& entry : constants_.entries())
        lstConstants->addItem(FromStd(entry.ListText()));
}

// The engine returns either an EngineError or a double. The double is shown in the window's own
// number locale.
void frmTools::cmdParse_Click() {
    const auto result = parser_.Evaluate(txtExpression->text().toStdString());
    if (const auto* error = std::get_if<EngineError>(&result)) {
        // The engine's own title for a failed evaluation.
        message(error->message, "提示！", platform::MessageIcon::Critical);
        Text1->setText(QStringLiteral("0"));
        return;
    }
    Text1->setText(FromStd(GeneralText(std::get<double>(result), locale_)));
}

// The list is rebuilt whether or not the constant was refused, so it always mirrors constants_.
void frmTools::cmdAddConst_Click() {
    const auto refusal = constants_.Add(parser_, txtConstName->text().toStdString(),
                                        txtConstValue->text().toStdString(), locale_);
    if (refusal) message(refusal->text, "", refusal->icon);
    listConstants();
}

void frmTools::cmdRemoveConst_Click() {
    // currentRow can stay set after the selection is cleared, so only a real selection counts.
    // Otherwise Remove gets nothing and decides what to say.
    std::optional<int> selected;
    if (!lstConstants->selectedItems().isEmpty()) selected = lstConstants->currentRow();
    const auto error = constants_.Remove(parser_, selected);
    if (error) message(error->text, "", error->icon);
    listConstants();
}

// The range check drops rows outside the operator table, such as -1 for an item the list does not
// hold.
void frmTools::lstTocan_Click(int row) {
    const auto& entries = OperatorEntries();
    if (row < 0 || row >= static_cast<int>(entries.size())) return;
    // Clicking the list takes focus from the formula box. Restoring the saved selection lets
    // insert replace it, as it would while the box has focus. For example, with "sin" selected at
    // start 0 and length 3, the click restores (0, 3) and the operator replaces "sin".
    if (!txtExpression->hasFocus() && savedSelectionStart_ >= 0) {
        txtExpression->setSelection(savedSelectionStart_, savedSelectionLength_);
    }
    txtExpression->insert(QString::fromUtf8(entries[row].inserted));
    // Forgotten after one use, so a second click inserts at the cursor instead of replacing the
    // same range again.
    savedSelectionStart_ = -1;
}

// A focus-out with a selection saves it. A focus-in, or a focus-out with no selection, forgets it,
// so a stale range is never restored. The base call is returned so the box still receives the
// event.
bool frmTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtExpression) {
        if (event->type() == QEvent::FocusOut && txtExpression->hasSelectedText()) {
            savedSelectionStart_ = txtExpression->selectionStart();
            savedSelectionLength_ = txtExpression->selectionLength();
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            savedSelectionStart_ = -1;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vantrell
