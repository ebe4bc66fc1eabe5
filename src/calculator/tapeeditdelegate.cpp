#include "calculator/tapeeditdelegate.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace vantrell {

TapeEditDelegate::TapeEditDelegate(QTreeWidget* tree, EditHook hook)
    : QStyledItemDelegate(tree), tree_(tree), hook_(std::move(hook)) {}

QWidget* TapeEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // A figure is what its expression gives, not a text of its own: asked to
    // edit it (a double-click on the figure), the row's expression opens instead.
    if (index.column() != 0) {
        const QPersistentModelIndex expression(index.siblingAtColumn(0));
        QMetaObject::invokeMethod(
            tree_,
            [tree = tree_, expression] {
                if (expression.isValid()) tree->edit(QModelIndex(expression));
            },
            Qt::QueuedConnection);
        return nullptr;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    openEditor_ = editor;
    return editor;
}

void TapeEditDelegate::FinishOpenEdit() {
    QWidget* editor = openEditor_;
    if (editor == nullptr) return;
    openEditor_ = nullptr;
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TapeEditDelegate::EditorOpen() const { return openEditor_ != nullptr && openEditor_->isVisible(); }

// The hook stores an accepted text itself, so nothing is written here.
void TapeEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr || committing_) return;
    const QString newText = line->text();
    if (newText == index.data(Qt::EditRole).toString()) return;
    QTreeWidgetItem* item = tree_->itemFromIndex(index);
    committing_ = true;
    hook_(item, newText);
    committing_ = false;
}

}  // namespace vantrell
