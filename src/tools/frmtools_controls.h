// Small helpers the tools window's page files share.
#pragma once

#include <QLabel>
#include <QString>
#include <string>

#include "platform/widgets.h"

namespace vantrell::tools_window {

using vantrell::FromStd;

// Object name = the control's given name; the accessible name is what the control says.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& caption) {
    return Name(widget, name, caption);
}

// Shows the text in the label's own box: in a smaller face when it is too wide
// or tall for the design's one, and where even the smallest cannot hold it,
// whole in the tool tip. The label's design face is kept as its "designFont".
void ShowWhole(QLabel* label, const QString& text);

}  // namespace vantrell::tools_window
