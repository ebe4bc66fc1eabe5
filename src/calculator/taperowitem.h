// A row of the tape's list. Its two texts are kept once, in the session's own
// UTF-8, and made into the view's strings only when the view asks for them
// (the rows in sight), so that a kept tape of a thousand rows costs one small
// object a row at start-up, not two stored strings and an alignment each.
#pragma once

#include <QTreeWidgetItem>
#include <array>
#include <string>

namespace vantrell {

class TapeRowItem : public QTreeWidgetItem {
public:
    TapeRowItem(std::string expression, std::string figure);

    // The figure column's text as the session wrote it.
    const std::string& figure() const { return texts_[1]; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    std::array<std::string, 2> texts_;  // the expression, then the figure
};

}  // namespace vantrell
