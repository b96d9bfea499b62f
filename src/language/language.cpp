#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace language {

bool speaksEnglish(const QStringList &uiLanguages)
{
    if (uiLanguages.isEmpty())
        return false;
    const QString first = uiLanguages.first();
    // "C" reads as English to QLocale: the C and POSIX locales are Italian here.
    if (first == QLatin1String("C") || first == QLatin1String("POSIX"))
        return false;
    return QLocale(first).language() == QLocale::English;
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
