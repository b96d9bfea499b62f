#pragma once

#include "app/program.h"

#include <QString>
#include <QtTest>

#include <memory>

namespace testsupport {

// A program whose end is recorded instead of leaving the event loop.
struct TestProgram
{
    TestProgram();
    ~TestProgram();

    app::Program &operator*() { return *program; }
    app::Program *operator->() { return program.get(); }

    int quits = 0;
    std::unique_ptr<app::Program> program;
};

// Lets queued window-system and posted events run (activation, paint).
void settle();

} // namespace testsupport
