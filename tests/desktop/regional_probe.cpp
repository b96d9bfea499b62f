// Starts the program's windows under whatever regional settings it is given
// and reports how they write and read numbers:
//   calibration <the calibration box's text after the first activation>
//   comma accepted|refused     (the q entry holding 2,5)
//   point accepted|refused     (the q entry holding 2.5)
#include "support/messagerecorder.h"
#include "ui/messagebox.h"
#include "calibration/form2.h"
#include "parameters/form3.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    testsupport::TestProgram program;
    testsupport::MessageRecorder messages;

    program->show(program->form2());
    std::printf("calibration %s\n", qPrintable(program->form2().Text1->text()));

    Form3 &form3 = program->form3();
    for (const auto &[name, text] : {std::pair{"comma", "2,5"}, std::pair{"point", "2.5"}}) {
        form3.Text1->setText(QString::fromLatin1(text));
        form3.LeggiText1();
        const bool accepted = form3.PQ().hasNumber() && form3.PQ().value() == 2.5;
        std::printf("%s %s\n", name, accepted ? "accepted" : "refused");
    }
    return 0;
}
