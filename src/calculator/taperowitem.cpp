/*
 * A tree row that keeps its expression and figure as std::string and answers the view's display
 * and edit requests for columns 0 and 1 from them, converting at each request. Other columns and
 * roles go to the base item.
 */
#include "calculator/taperowitem.h"

#include <utility>

namespace vantrell {

namespace {

bool IsText(int column, int role) {
    return (column == 0 || column == 1) && (role == Qt::DisplayRole || role == Qt::EditRole);
}

}  // namespace

TapeRowItem::TapeRowItem(std::string expression, std::string figure)
    : QTreeWidgetItem(UserType), texts_{std::move(expression), std::move(figure)} {
    setFlags(flags() | Qt::ItemIsEditable);
}

QVariant TapeRowItem::data(int column, int role) const {
    // IsText limits the column to 0 or 1, so it indexes texts_ directly.
    if (IsText(column, role)) return QString::fromStdString(texts_[static_cast<std::size_t>(column)]);
    // Figures line up on the right.
    if (column == 1 && role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    return QTreeWidgetItem::data(column, role);
}

void TapeRowItem::setData(int column, int role, const QVariant& value) {
    if (!IsText(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    std::string text = value.toString().toStdString();
    std::string& kept = texts_[static_cast<std::size_t>(column)];
    // An unchanged text returns early, so emitDataChanged runs only for a real change.
    if (text == kept) return;
    kept = std::move(text);
    emitDataChanged();
}

}  // namespace vantrell
