#pragma once

#include "ui/formbase.h"

class QPushButton;
namespace app {
class Program;
}
namespace docs {
class DocumentPanel;
}

// The start window: the introductory document and the way on.
class Form1 : public ui::FormBase
{
    Q_OBJECT
public:
    explicit Form1(app::Program &program);

    app::Program &program() const { return m_program; }

    docs::DocumentPanel *OLE1;
    QPushButton *Command1; // "AVANTI"

    void Command1_Click();

private:
    app::Program &m_program;
};
