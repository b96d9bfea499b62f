#pragma once

#include <QLocale>
#include <QStringView>

#include <optional>

namespace numbers {

// Reads the text of one of the parameter window's entries as a number under
// the regional settings, or refuses it. The one function both decides
// whether the text is a number and gives its value, so every text that
// passes converts under the same rules.
//
// Accepted: blanks around the number; an optional leading minus or plus;
// digits with the locale's decimal separator, and in the integer part the
// locale's group separator between well-formed groups of three digits; an
// exponent (e or E, with an optional sign). Under Italian settings "2,5" is
// 2.5, "1.234,5" is 1234.5 and "1.234" is 1234; "2.5" and "1.2.3" are
// refused, since the point there is only a group separator and stands in
// the wrong place. Under C settings "2.5" is 2.5, "1,234.5" is 1234.5 and
// "1,2,3" is refused.
//
// Digit groups never follow a leading 0: "0.123" under Italian settings is
// refused rather than read as 123.
//
// Refused: the empty text, blanks only, any other character, infinity and
// NaN however they are spelt, and a value beyond the double range (an
// overflow such as 1e999, or a non-zero value too small to be told from
// zero, such as 1e-999). The whole text is read, however long it is.
std::optional<double> readNumber(QStringView text, const QLocale &locale = QLocale::system());

} // namespace numbers
