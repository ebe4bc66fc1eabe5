/*
 * Copies a Qt locale's decimal and group separators into a NumberLocale, keeping its defaults for
 * the C locale, for empty separators, and for a group equal to the decimal.
 */
#include "app/systemlocale.h"

namespace vantrell {

NumberLocale NumberLocaleOf(const QLocale& given) {
    NumberLocale locale;
    if (given.language() == QLocale::C) return locale;
    const QString decimal = given.decimalPoint();
    const QString group = given.groupSeparator();
    if (!decimal.isEmpty()) locale.decimal = decimal.toStdString();
    if (!group.isEmpty() && group != decimal) locale.group = group.toStdString();
    return locale;
}

NumberLocale SystemNumberLocale() { return NumberLocaleOf(QLocale::system()); }

}  // namespace vantrell
