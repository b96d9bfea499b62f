#pragma once

#include "ui/formbase.h"

#include "ui/navigation.h"

class QPushButton;
namespace docs {
class DocumentPanel;
}

// The start window: the introductory document and the way on.
class Form1 : public ui::FormBase
{
    Q_OBJECT
public:
    Form1(ui::WindowHost &host, ui::Navigation &navigation);

    docs::DocumentPanel *OLE1;
    QPushButton *Command1; // "AVANTI"

    void Command1_Click();

private:
    ui::Navigation &m_navigation;
};
