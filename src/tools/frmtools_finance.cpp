// The finance page: the list of wizards, the chosen one's description, and
// the pictogram that runs it.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/designfonts.h"
#include "platform/twips.h"
#include "tools/clicklabel.h"
#include "tools/frmtools.h"
#include "tools/frmtools_controls.h"
#include "tools/wizardlist.h"

namespace vantrell {

using tools_window::Named;

void frmTools::createFinancePage(QWidget* page) {
    Combo1 = Named(new QComboBox(page), "Combo1", QStringLiteral("财务计算项目"));
    Combo1->setGeometry(TwipRect(600, 480, 3900, 330));
    Combo1->setEditable(true);
    // Typed text stays typed text: no new list entries, no completion to an entry.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    for (const WizardEntry& entry : WizardEntries()) Combo1->addItem(QString::fromUtf8(entry.listText));

    lblAssets = Named(new QLabel(page), "lblAssets", QStringLiteral("说明"));
    lblAssets->setGeometry(TwipRect(600, 1080, 5400, 2400));
    lblAssets->setWordWrap(true);
    lblAssets->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString tip = QStringLiteral("点击此处做计算");
    lblLogo = Named(new ClickLabel(page), "lblLogo", tip);
    lblLogo->setGeometry(TwipRect(6360, 360, 1680, 1680));
    lblLogo->setFont(platform::SymbolDisplayFont(48));
    lblLogo->setAlignment(Qt::AlignCenter);
    lblLogo->setToolTip(tip);
    lblLogo->setCursor(Qt::PointingHandCursor);
    connect(lblLogo, &ClickLabel::clicked, this, &frmTools::lblLogo_Click);

    auto* cmdBase =
        Named(new QPushButton(QStringLiteral("Command2"), page), "cmdBase", QStringLiteral("无功能按钮"));
    cmdBase->setGeometry(TwipRect(600, 3840, 1320, 390));
    // A button with no work to do only makes users wonder what it does.
    cmdBase->hide();

    Combo1->setCurrentIndex(0);
    Combo1_Click(0);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmTools::Combo1_Click);
}

void frmTools::Combo1_Click(int index) {
    const auto& entries = WizardEntries();
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    lblAssets->setText(QString::fromUtf8(entries[index].description));
    const QString letter = QString::fromLatin1(entries[index].letter);
    lblLogo->setProperty("caption", letter);
    lblLogo->setText(platform::SymbolGlyph(platform::SymbolFont::Webdings, letter));
}

void frmTools::lblLogo_Click() {
    // Only the text in the box counts, not what the labels show.
    const std::optional<int> index = WizardIndexOf(Combo1->currentText().toStdString());
    if (index && runWizard_) runWizard_(*index);
}

}  // namespace vantrell
