#pragma once

#include <QFont>
#include <QStringList>

namespace app {

// The typefaces the windows and documents were designed with. Each maps onto
// a metric-compatible face from Debian's font packages, with fallbacks for a
// machine that lacks it.
enum class Typeface {
    MsSansSerif,    // window labels: Liberation Sans
    CourierNew,     // document prose: Liberation Mono
    TimesNewRoman,  // formulas: Liberation Serif
    Symbol,         // Greek letters and mathematical signs
};

QStringList typefaceFamilies(Typeface face);

QFont typefaceFont(Typeface face, double pointSize, bool bold = false, bool italic = false);

// The font of every control that names none.
QFont defaultWindowFont();

} // namespace app
