#pragma once

#include <QStringList>

class QCoreApplication;

// The language the program speaks. Its texts are written in Italian, the
// source language of its translations; English is the one translation,
// built from translations/cono-assonometria_en.ts into the program itself.
// The desktop's user-interface languages decide, most wanted first: the
// first that is Italian or English, with the C and POSIX locales Italian;
// English when none of them is (a language with no translation reads
// English more often than Italian). So an Italian desktop, and one with no
// language set, sees exactly the specified texts.
namespace language {

// True when the program speaks English to these languages (as
// QLocale::uiLanguages() gives them, most wanted first).
bool speaksEnglish(const QStringList &uiLanguages);

// Installs on the application, for the desktop's language, the program's
// English texts, or Qt's own Italian ones (so that the file and print
// dialogs speak Italian with the rest of the program) where Qt's
// translations are installed. The translators live as long as the
// application. Returns true when the program speaks English.
bool install(QCoreApplication &application);
bool install(QCoreApplication &application, const QStringList &uiLanguages);

} // namespace language
