// In-place editing of a tape row's expression, with a hook that can reject the
// edit before the new text is stored.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vantrell {

class TapeEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Decides about a changed text and stores it when it is accepted.
    using EditHook = std::function<bool(QTreeWidgetItem*, const QString&)>;

    TapeEditDelegate(QTreeWidget* tree, EditHook hook);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Ends an edit still open as Enter would: its text is offered to the hook.
    void FinishOpenEdit();
    // An editor shows on a row now.
    bool EditorOpen() const;

private:
    QTreeWidget* tree_;
    EditHook hook_;
    // The hook may open a modal box, which takes the focus from the editor and
    // would commit the same edit a second time.
    mutable bool committing_ = false;
    mutable QPointer<QWidget> openEditor_;
};

}  // namespace vantrell
