#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace language {

bool speaksEnglish(const QStringList &uiLanguages)
{
    // The desktop's languages, most wanted first: the first the program
    // has decides; past them all, English, which more readers share than
    // Italian. No language at all is the C locale's.
    if (uiLanguages.isEmpty())
        return false;
    for (const QString &name : uiLanguages) {
        // "C" reads as English to QLocale: the C and POSIX locales are Italian here.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return false;
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Italian)
            return false;
        if (language == QLocale::English)
            return true;
    }
    return true;
}

bool install(QCoreApplication &application, const QStringList &uiLanguages)
{
    if (speaksEnglish(uiLanguages)) {
        auto *texts = new QTranslator(&application);
        if (texts->load(QStringLiteral(":/i18n/cono-assonometria_en.qm"))) {
            QCoreApplication::installTranslator(texts);
            return true;
        }
        delete texts;
        return false;
    }
    auto *toolkitTexts = new QTranslator(&application);
    if (toolkitTexts->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkitTexts);
    else
        delete toolkitTexts;
    return false;
}

bool install(QCoreApplication &application)
{
    return install(application, QLocale::system().uiLanguages());
}

} // namespace language
