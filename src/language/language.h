#pragma once

#include <QStringList>

class QCoreApplication;

// The language the program speaks. Its texts are written in Italian, the
// source language of its translations; English is the one translation,
// built from translations/cono-assonometria_en.ts into the program itself.
// The desktop's first user-interface language decides: English when it is
// English, Italian for anything else (Italian, the C and POSIX locales, a
// language with no translation), so that nothing but an English desktop
// sees a text other than the specified one.
namespace language {

// True when the first of these languages (as QLocale::uiLanguages() gives
// them, most wanted first) is English.
bool speaksEnglish(const QStringList &uiLanguages);

// Installs on the application, for the desktop's language, the program's
// English texts, or Qt's own Italian ones (so that the file and print
// dialogs speak Italian with the rest of the program) where Qt's
// translations are installed. The translators live as long as the
// application. Returns true when the program speaks English.
bool install(QCoreApplication &application);
bool install(QCoreApplication &application, const QStringList &uiLanguages);

} // namespace language
