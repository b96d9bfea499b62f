#include "support/testsupport.h"

#include <QApplication>

namespace testsupport {

TestProgram::TestProgram()
    : program(std::make_unique<app::Program>([this] { ++quits; }))
{
}

TestProgram::~TestProgram() = default;

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace testsupport
