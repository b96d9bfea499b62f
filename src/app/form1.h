#pragma once

#include "app/formbase.h"

class QPushButton;
namespace docs {
class DocumentPanel;
}

// The start window: the introductory document and the way on.
class Form1 : public app::FormBase
{
    Q_OBJECT
public:
    explicit Form1(app::Program &program);

    docs::DocumentPanel *OLE1;
    QPushButton *Command1; // "AVANTI"

    void Command1_Click();
};
