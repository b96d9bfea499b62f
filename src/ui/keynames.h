#pragma once

#include <QLocale>

// The keys' names in the menus as an Italian desktop writes them: "Maiusc"
// for Shift ("Ctrl+Maiusc+S"), where Qt's own Italian texts keep the
// English word.
namespace ui {

// Installs the names for the application when the locale's language is
// Italian; nothing for any other. Call once, after the toolkit's own texts
// are installed.
void installKeyNames(const QLocale &locale = QLocale::system());

} // namespace ui
