/*
 * Answers one text, Shift in the context QShortcut, with "Maiusc", through a translator installed
 * only for an Italian locale and an existing application object, which then owns it.
 */
#include "ui/keynames.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

namespace ui {

namespace {

// Only the key names QKeySequence asks of its context, "QShortcut".
class KeyNames final : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (context && sourceText && std::strcmp(context, "QShortcut") == 0 && std::strcmp(sourceText, "Shift") == 0)
            return QStringLiteral("Maiusc");
        // A null string means no answer, and Qt goes on to the translators installed earlier.
        return {};
    }
};

} // namespace

void installKeyNames(const QLocale &locale)
{
    if (locale.language() != QLocale::Italian || !QCoreApplication::instance())
        return;
    QCoreApplication::installTranslator(new KeyNames(QCoreApplication::instance()));
}

} // namespace ui
