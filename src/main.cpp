#include "app/program.h"
#include "ui/programicon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cono-assonometria"));
    QApplication::setDesktopFileName(QStringLiteral("it.didattica.ConoAssonometria"));
    QApplication::setWindowIcon(ui::programIcon());
    // The program speaks Italian, and so do the toolkit's own dialogs (the
    // file and print dialogs) where Qt's translations are installed.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);

    app::Program program;
    program.start();
    return QApplication::exec();
}
