#pragma once

#include <QFont>
#include <QStringList>

// The typefaces the windows and the documents were designed with. Each maps
// onto a metric-compatible face from Debian's font packages, with fallbacks
// for a machine that lacks it.
namespace typefaces {

enum class Typeface {
    MsSansSerif,   // window labels: Liberation Sans
    CourierNew,    // document prose: Liberation Mono
    TimesNewRoman, // formulas: Liberation Serif
    Symbol,        // Greek letters and mathematical signs
};

// The installed families the face is looked for in, best first.
QStringList families(Typeface face);

QFont font(Typeface face, double pointSize, bool bold = false, bool italic = false);

// The font of every control that names none.
QFont defaultWindowFont();

} // namespace typefaces
