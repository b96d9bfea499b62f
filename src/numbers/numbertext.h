#pragma once

#include <QLocale>
#include <QString>

namespace numbers {

// A double as text in the general decimal form of the user's regional
// settings: their decimal separator, 15 significant digits at most, so that
// 0.51 reads "0,51" under Italian settings and 0.51 + 3 * 0.02 reads "0,57".
QString numberToText(double value, const QLocale &locale = QLocale::system());

} // namespace numbers
