#include "app/systemlocale.h"

#include <QLocale>

namespace vantrell {

NumberLocale SystemNumberLocale() {
    QLocale system = QLocale::system();
    NumberLocale locale;
    if (system.language() == QLocale::C) return locale;
    const QString decimal = system.decimalPoint();
    const QString group = system.groupSeparator();
    if (!decimal.isEmpty()) locale.decimal = decimal.toStdString();
    if (!group.isEmpty() && group != decimal) locale.group = group.toStdString();
    return locale;
}

}  // namespace vantrell
