// Number formats chosen from the menus, the total in words, and copying the
// shown texts with the right mouse button.
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

#include "calculator/expressionform.h"
#include "calculator/numberformat.h"
#include "platform/clipboard.h"
#include "platform/designfonts.h"
#include "platform/dialogs.h"
#include "words/chequewords.h"
#include "words/moneywords.h"

namespace vantrell {

void ExpressionForm::setDecimalPlaces(int places) {
    format_.DecimalPlaces = static_cast<std::int16_t>(places);
    Label3->setText(QStringLiteral("小数位:%1").arg(places));
    tellFigure(Label3);
    choicesChanged();
}

void ExpressionForm::choicesChanged() {
    if (keepChoices_) keepChoices_(Choices());
}

// What is on screen, kept or printed follows the decimals the user chooses:
// the tape's rows are written again, and the result and the total with them.
void ExpressionForm::chooseDecimalPlaces(int places) {
    setDecimalPlaces(places);
    session_.Reformat();
    showCurrentFormat();
}

void ExpressionForm::chooseFormat(FormatMode mode) {
    if (format_.mode == mode) return;
    format_.mode = mode;
    choicesChanged();
    showCurrentFormat();
}

void ExpressionForm::showCurrentFormat() {
    if (!tape_.empty()) CalcuTotal();
    // A result still being revealed is finished in the new format by its own ticks.
    if (!Timer1->isActive() && !lblResult->text().isEmpty()) {
        lblResult->setText(resultText(LastResult));
        fitLabelText(lblResult, platform::DesignFont(QStringLiteral("Impact"), 15.75));
        tellFigure(lblResult);
    }
}

void ExpressionForm::Label3_Click(const QPoint& at) {
    ensureMenus();
    mnuNormal->popup(at);
}

// Which figure the words are of, and its digits, above the words: right
// after a subtotal it is that subtotal, not the grand total beside it.
QString ExpressionForm::convertedFigureLine(bool subtotal) const {
    if (subtotal && !tape_.empty() && tape_.rows().back().subtotal) {
        return QStringLiteral("小计 St%1：").arg(tape_.subtotalCount()) + totalText(GrandTotal);
    }
    return QStringLiteral("总计：") + Label5->text();
}

void ExpressionForm::mnuConvertC_Click() {
    if (Label5->text().isEmpty()) return;
    const MoneyUpperResult result = ConvertTotalToMoneyUpper(GrandTotal);
    if (result.refused()) {
        dialogs_.Message(result.refusal, "", platform::MessageIcon::None, platform::MessageButtons::Ok);
        return;
    }
    if (result.words.empty()) {
        showConversion(QString());
        return;
    }
    showConversion(convertedFigureLine(session_.lastSumIsSubtotal()) + QLatin1Char('\n') +
                   QString::fromStdString(result.words));
}

void ExpressionForm::mnuConvertE_Click() {
    if (!std::isfinite(GrandTotal) && !Label5->text().isEmpty()) {
        showConversion(
            QString::fromUtf8(kEnglishWordsError.data(), static_cast<int>(kEnglishWordsError.size())));
        return;
    }
    const auto words = ConvertTotalToEnglishWords(Label5->text().toStdString(), locale_);
    if (!words) return;
    showConversion(convertedFigureLine(false) + QLatin1Char('\n') + QString::fromStdString(*words));
}

void ExpressionForm::showConversion(const QString& words) {
    Label2->setText(words);
    Label1->hide();
    lblResult->hide();
    Label2->raise();
    tellFigure(Label2);
}

void ExpressionForm::endConversionDisplay() {
    Label2->setText(QString());
    Label1->setVisible(true);
    lblResult->setVisible(true);
    tellFigure(Label2);
}

bool ExpressionForm::copyOnRightButton(QObject* watched, QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return false;
    const QPoint at = event->globalPosition().toPoint();
    if (watched == lblResult || watched == Label5) {
        offerCopy(static_cast<QLabel*>(watched)->text(), at);
        return true;
    }
    // The words alone, without the line that names their figure.
    if (watched == Label2) {
        offerCopy(Label2->text().section(QLatin1Char('\n'), -1), at);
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
    // Highlighted, so Enter copies as the click would.
    if (!text.isEmpty()) MMcopy->setActiveAction(mCopy);
}

}  // namespace vantrell
