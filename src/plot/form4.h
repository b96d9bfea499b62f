#pragma once

#include "app/formbase.h"

class QPushButton;

// The plot window (to be completed): for now only its way out.
class Form4 : public app::FormBase
{
    Q_OBJECT
public:
    explicit Form4(app::Program &program);

    QPushButton *Command3; // "ESCI"

    void Command3_Click();
};
