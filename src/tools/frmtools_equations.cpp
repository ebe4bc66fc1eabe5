// The equations page: equations typed one at a time, collected, and solved.
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/twips.h"
#include "tools/frmtools.h"
#include "tools/frmtools_controls.h"

namespace vantrell {

using tools_window::FromStd;
using tools_window::Named;

namespace {

// The two radio buttons share a parent and so are exclusive: an unchecked three-unknowns button
// means two unknowns.
EquationMode ModeOf(const QRadioButton* threeUnknowns) {
    return threeUnknowns->isChecked() ? EquationMode::ThreeUnknowns : EquationMode::TwoUnknowns;
}

}  // namespace

// The frame's title starts as equation 1. fmuBtnAdd_Click replaces it with the caption
// EquationSystem returns, and fmuBtnEvalu_Click empties it.
void frmTools::createEquationsPage(QWidget* page) {
    fmuOption1 = Named(new QRadioButton(QStringLiteral("三元方程组"), page), "fmuOption1",
                       QStringLiteral("三元方程组"));
    fmuOption1->setGeometry(TwipRect(240, 120, 1560, 300));
    fmuOption1->setChecked(true);
    fmuOption2 = Named(new QRadioButton(QStringLiteral("二元方程组"), page), "fmuOption2",
                       QStringLiteral("二元方程组"));
    fmuOption2->setGeometry(TwipRect(1920, 120, 1560, 300));
    // Only fmuOption1 is connected. Its toggled signal fires whichever button of the pair the user
    // picks, so one handler sees every change.
    connect(fmuOption1, &QRadioButton::toggled, this, &frmTools::fmuOption_Click);

    fmuFrame1 = Named(new QGroupBox(QStringLiteral("方程式 1"), page), "fmuFrame1", QStringLiteral("方程式"));
    fmuFrame1->setGeometry(TwipRect(120, 480, 5280, 780));
    // Parallel arrays indexed by k: boxes 0 to 2 hold the x, y and z coefficients and box 3 the
    // right-hand side. Each symbol sits just right of its box, except "=", which at 3960 sits just
    // left of box 3 at 4200.
    const char* boxNames[] = {"textInput_1", "textInput_2", "textInput_3", "textInput_4"};
    const char* boxCaptions[] = {"x的系数", "y的系数", "z的系数", "等号右边"};
    const char* symbols[] = {"x", "y", "z", "="};
    const int boxLefts[] = {150, 1440, 2730, 4200};
    const int symbolLefts[] = {1110, 2400, 3690, 3960};
    for (int k = 0; k < 4; ++k) {
        textInput[k] = Named(new QLineEdit(fmuFrame1), boxNames[k], QString::fromUtf8(boxCaptions[k]));
        textInput[k]->setGeometry(TwipRect(boxLefts[k], 300, 900, 330));
        lblSymbol[k] = Named(new QLabel(QString::fromLatin1(symbols[k]), fmuFrame1),
                             QStringLiteral("lblSymbol_%1").arg(k).toLatin1().constData(),
                             QString::fromLatin1(symbols[k]));
        lblSymbol[k]->setGeometry(TwipRect(symbolLefts[k], 330, 240, 270));
    }

    auto* fmuBtnAdd =
        Named(new QPushButton(QStringLiteral("↓添加"), page), "fmuBtnAdd", QStringLiteral("添加"));
    fmuBtnAdd->setGeometry(TwipRect(5580, 780, 1200, 390));
    connect(fmuBtnAdd, &QPushButton::clicked, this, &frmTools::fmuBtnAdd_Click);

    fmuLabel4 = Named(new QLabel(page), "fmuLabel4", QStringLiteral("方程组"));
    fmuLabel4->setGeometry(TwipRect(120, 1380, 3480, 900));
    fmuLabel4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fmuLabel4->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    const char* resultNames[] = {"fmuLabel5", "fmuLabel6", "fmuLabel7"};
    const char* resultCaptions[] = {" x =", " y =", " z ="};
    for (int i = 0; i < 3; ++i) {
        fmuResult[i] = Named(new QLabel(QString::fromLatin1(resultCaptions[i]), page), resultNames[i],
                             QString::fromLatin1(resultCaptions[i]).trimmed());
        // The three result labels stack 330 twips apart, at 1380, 1710 and 2040.
        fmuResult[i]->setGeometry(TwipRect(3780, 1380 + 330 * i, 1680, 300));
    }

    auto* fmuBtnEvalu =
        Named(new QPushButton(QStringLiteral("计算"), page), "fmuBtnEvalu", QStringLiteral("计算"));
    fmuBtnEvalu->setGeometry(TwipRect(5580, 1380, 1200, 390));
    connect(fmuBtnEvalu, &QPushButton::clicked, this, &frmTools::fmuBtnEvalu_Click);
    auto* fmuBtnClear =
        Named(new QPushButton(QStringLiteral("清空"), page), "fmuBtnClear", QStringLiteral("清空"));
    fmuBtnClear->setGeometry(TwipRect(5580, 1890, 1200, 390));
    connect(fmuBtnClear, &QPushButton::clicked, this, &frmTools::fmuBtnClear_Click);

    fmuText1 = Named(new QPlainTextEdit(page), "fmuText1", QStringLiteral("填写方法"));
    fmuText1->setGeometry(TwipRect(120, 2400, 8280, 2100));
    // The example's columns line up only in a fixed-pitch face.
    fmuText1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Instructions to read, not to type into: Tab passes it by.
    fmuText1->setReadOnly(true);
    fmuText1->setTabChangesFocus(true);
    // Clicking still focuses it so text can be selected and copied, but keyboard navigation never
    // lands in it.
    fmuText1->setFocusPolicy(Qt::ClickFocus);
    QStringList help;
    for (const std::string& line : EquationHelpLines()) help << FromStd(line);
    fmuText1->setPlainText(help.join(QLatin1Char('\n')));
}

// In two-unknown mode the z box and its symbol are only hidden. Their text is not cleared, and
// fmuBtnAdd_Click still reads all four boxes.
void frmTools::fmuOption_Click() {
    const bool three = fmuOption1->isChecked();
    textInput[2]->setVisible(three);
    lblSymbol[2]->setVisible(three);
}

// Many collected equations can overflow the label's box. ShowWhole shrinks the face, and past the
// smallest size it puts the whole text in the tool tip.
void frmTools::showEquationLines() {
    QStringList lines;
    for (const std::string& line : equations_.lines()) lines << FromStd(line);
    tools_window::ShowWhole(fmuLabel4, lines.join(QLatin1Char('\n')));
}

// The boxes are read in the order x, y, z, right-hand side, and the current mode goes with them,
// so Add decides what to use. On a refusal the boxes keep their text so it can be corrected.
void frmTools::fmuBtnAdd_Click() {
    std::array<std::string, 4> boxes;
    for (int k = 0; k < 4; ++k) boxes[k] = textInput[k]->text().toStdString();
    const auto result = equations_.Add(boxes, ModeOf(fmuOption1));
    // A new system empties the lines even when its first equation is refused.
    showEquationLines();
    if (const auto* refusal = std::get_if<EquationMessage>(&result)) {
        message(refusal->text, refusal->title, platform::MessageIcon::None);
        return;
    }
    fmuFrame1->setTitle(FromStd(std::get<EquationSystem::Added>(result).frameCaption));
    for (QLineEdit* box : textInput) box->clear();
}

void frmTools::fmuBtnEvalu_Click() {
    // On success all three labels are filled, including z in two-unknown mode with whatever Solve
    // put there.
    const auto result = equations_.Solve(ModeOf(fmuOption1));
    if (const auto* failure = std::get_if<EquationMessage>(&result)) {
        message(failure->text, failure->title, platform::MessageIcon::None);
        return;
    }
    const auto& solved = std::get<EquationSystem::Solved>(result);
    tools_window::ShowWhole(fmuResult[0], FromStd(solved.x));
    tools_window::ShowWhole(fmuResult[1], FromStd(solved.y));
    tools_window::ShowWhole(fmuResult[2], FromStd(solved.z));
    fmuFrame1->setTitle(QString());
}

// Going through ShowWhole also restores each label's design face and clears any tool tip. The
// result labels end up empty; their initial " x =" style captions are not put back.
void frmTools::fmuBtnClear_Click() {
    equations_.Clear();
    for (QLineEdit* box : textInput) box->clear();
    tools_window::ShowWhole(fmuLabel4, QString());
    for (QLabel* label : fmuResult) tools_window::ShowWhole(label, QString());
}

}  // namespace vantrell
