// Small helpers the tools window's page files share.
#pragma once

#include <QString>
#include <string>

#include "platform/widgets.h"

namespace vantrell::tools_window {

using vantrell::FromStd;

// Object name = the design's control name; the accessible name adds what the control says.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& caption) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(QString::fromLatin1(name) + QLatin1Char(' ') + caption);
    return widget;
}

}  // namespace vantrell::tools_window
