#pragma once

#include <QLocale>

#include "engine/numbertext.h"

namespace vantrell {

// A locale's decimal and group separators, as its window writes figures;
// "." and "," for the C/POSIX locale.
NumberLocale NumberLocaleOf(const QLocale& locale);
// The user's: those of QLocale::system().
NumberLocale SystemNumberLocale();

}  // namespace vantrell
