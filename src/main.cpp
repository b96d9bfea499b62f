#include "app/program.h"
#include "ui/programicon.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cono-assonometria"));
    QApplication::setDesktopFileName(QStringLiteral("it.didattica.ConoAssonometria"));
    QApplication::setWindowIcon(ui::programIcon());

    app::Program program;
    program.start();
    return QApplication::exec();
}
