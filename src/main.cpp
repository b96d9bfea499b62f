#include "app/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cono-assonometria"));

    app::Program program;
    program.start();
    return QApplication::exec();
}
