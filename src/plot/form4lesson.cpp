#include "plot/form4.h"

#include "editing/lessoneditor.h"
#include "lesson/lessonfile.h"
#include "presentation/presentationwindow.h"
#include "surface/surfacewidget.h"
#include "ui/dialogguard.h"
#include "ui/dialogs.h"
#include "ui/messagebox.h"
#include "worksheet/worksheet.h"

#include <QAction>
#include <QFileInfo>
#include <QPrinter>

// The plot window's items for teaching from the lesson: the presentation,
// how it shows the steps, and the worksheet.

void Form4::setUpLessonItems()
{
    onTriggered(presentAction, [this] { presentLesson(); });
    onTriggered(stepsAloneAction, [this] { chooseStepsAlone(); });
    onTriggered(worksheetAction, [this] { makeWorksheet(); });
    const auto showStepsAlone = [this] { stepsAloneAction->setChecked(lesson().options().presentStepsAlone); };
    connect(&lesson(), &lesson::Lesson::optionsChanged, this, showStepsAlone);
    showStepsAlone();
}

presentation::PresentationWindow *Form4::presentation() const
{
    return static_cast<presentation::PresentationWindow *>(m_presentation.data());
}

void Form4::presentLesson()
{
    if (m_presentation) {
        m_presentation->activateWindow();
        return;
    }
    // The drawing in this window's proportions when it is maximised, as the
    // calibration window was, so that what is round here is round there;
    // else (just shown, not yet maximised) in the calibration's.
    const surface::SurfaceWidget *s = surfaceWidget();
    const double aspect = isMaximized() && s && s->width() > 0 && s->height() > 0 ? double(s->height()) / s->width()
                                                                                  : 0.0;
    auto *window = new presentation::PresentationWindow(lesson(), aspect);
    m_presentation = window;
    // While it is open this window has it open, as a dialog: the focus
    // coming back when it closes is not the user's activation, and draws
    // no plot.
    auto *open = new ui::DialogGuard(this);
    connect(window, &QObject::destroyed, this, [open] { delete open; });
    window->showOn(screen());
}

void Form4::chooseStepsAlone()
{
    m_editor.setPresentStepsAlone(stepsAloneAction->isChecked());
}

void Form4::makeWorksheet()
{
    const std::optional<ui::WorksheetChoice> choice = ui::askWorksheet(m_worksheetChoice, this);
    if (!choice)
        return;
    m_worksheetChoice = *choice;
    if (choice->print)
        printWorksheet(*choice);
    else
        saveWorksheet(*choice);
}

namespace {

worksheet::Options optionsOf(const ui::WorksheetChoice &choice)
{
    worksheet::Options options;
    options.perPage = worksheet::isPerPageChoice(choice.perPage) ? choice.perPage : 4;
    options.landscape = choice.landscape;
    options.solutions = choice.solutions;
    return options;
}

} // namespace

void Form4::saveWorksheet(const ui::WorksheetChoice &choice)
{
    ui::SaveRequest request;
    request.title = tr("Salva il foglio di lavoro");
    request.folder = lessonFolder();
    request.fileName = choice.solutions ? tr("soluzioni.pdf") : tr("foglio di lavoro.pdf");
    request.filters << QStringLiteral("PDF (*.pdf)");
    request.suffixes << QStringLiteral("pdf");
    const std::optional<ui::SaveAnswer> answer = ui::askSavePath(request, this);
    if (!answer || answer->path.isEmpty())
        return;
    QString path = answer->path;
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir()) {
        if (!path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += QStringLiteral("pdf");
    }
    if (path != answer->path && QFileInfo::exists(path) && !ui::askReplace(path, this))
        return;
    const QString error = worksheet::savePdf(path, worksheet::sheetOf(lesson::lessonFileOf(lesson())),
                                             optionsOf(choice));
    if (!error.isEmpty())
        ui::messageBox(error, this);
}

void Form4::printWorksheet(const ui::WorksheetChoice &choice)
{
    const worksheet::Options options = optionsOf(choice);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(worksheet::pageLayout(options.landscape));
    printer.setDocName(tr("Foglio di lavoro"));
    if (!ui::askPrint(printer, tr("Stampa il foglio di lavoro"), this))
        return;
    const worksheet::Sheet sheet = worksheet::sheetOf(lesson::lessonFileOf(lesson()));
    // Printed to a file: saved as every file is.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString error = worksheet::savePdf(printer.outputFileName(), sheet, options);
        if (!error.isEmpty())
            ui::messageBox(error, this);
        return;
    }
    if (!worksheet::print(printer, sheet, options))
        ui::messageBox(tr("La stampa non è riuscita."), this);
}
