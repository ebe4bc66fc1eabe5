// Number formats chosen from the menus, the total in words, and copying the
// shown texts with the right mouse button.
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cmath>

#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "words/chequewords.h"
#include "words/moneywords.h"

namespace vantrell {

void ExpressionForm::setDecimalPlaces(int places) {
    format_.DecimalPlaces = static_cast<std::int16_t>(places);
    Label3->setText(QStringLiteral("小数位:%1").arg(places));
    choicesChanged();
}

void ExpressionForm::choicesChanged() {
    if (keepChoices_) keepChoices_(Choices());
}

void ExpressionForm::Label3_Click(const QPoint& at) {
    ensureMenus();
    mnuNormal->popup(at);
}

void ExpressionForm::mnuConvertC_Click() {
    if (Label5->text().isEmpty()) return;
    const MoneyUpperResult result = ConvertTotalToMoneyUpper(GrandTotal);
    if (result.refused()) {
        dialogs_.Message(result.refusal, "", platform::MessageIcon::None, platform::MessageButtons::Ok);
        return;
    }
    showConversion(QString::fromStdString(result.words));
}

void ExpressionForm::mnuConvertE_Click() {
    if (!std::isfinite(GrandTotal) && !Label5->text().isEmpty()) {
        showConversion(
            QString::fromUtf8(kEnglishWordsError.data(), static_cast<int>(kEnglishWordsError.size())));
        return;
    }
    const auto words = ConvertTotalToEnglishWords(Label5->text().toStdString(), locale_);
    if (!words) return;
    showConversion(QString::fromStdString(*words));
}

void ExpressionForm::showConversion(const QString& words) {
    Label2->setText(words);
    Label1->hide();
    lblResult->hide();
    Label2->raise();
}

void ExpressionForm::endConversionDisplay() {
    Label2->setText(QString());
    Label1->setVisible(true);
    lblResult->setVisible(true);
}

bool ExpressionForm::copyOnRightButton(QObject* watched, QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return false;
    const QPoint at = event->globalPosition().toPoint();
    if (watched == lblResult || watched == Label5 || watched == Label2) {
        offerCopy(static_cast<QLabel*>(watched)->text(), at);
        return true;
    }
    if (watched == ListView1->viewport()) {
        // The row under the mouse is selected first, so the highlighted row is
        // always the one copied.
        if (QTreeWidgetItem* under = ListView1->itemAt(event->position().toPoint())) {
            ListView1->setCurrentItem(under);
        }
        const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
        QString row;
        if (ListView1->topLevelItemCount() > 0 && !selected.isEmpty())
            row = selected.first()->text(0) + QLatin1Char('=') + selected.first()->text(1);
        offerCopy(row, at, true);
        return false;
    }
    return false;
}

void ExpressionForm::offerCopy(const QString& text, const QPoint& at, bool fromTape) {
    const bool tapeCommands = fromTape && (session_.CanUndo() || session_.CanRedo());
    if (text.isEmpty() && !tapeCommands) return;
    pendingCopy_ = text;
    ensureMenus();
    mCopy->setVisible(!text.isEmpty());
    mUndo->setVisible(fromTape);
    mRedo->setVisible(fromTape);
    mUndo->setEnabled(session_.CanUndo());
    mRedo->setEnabled(session_.CanRedo());
    MMcopy->popup(at);
}

}  // namespace vantrell
