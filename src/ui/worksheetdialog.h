#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// "Foglio di lavoro...": the handout's options asked in a small dialog
// before it is saved or printed, through one function with a seam for
// tests, like the file and print dialogs.
namespace ui {

struct WorksheetChoice
{
    int perPage = 4; // 1, 2, 4 or 6
    bool landscape = false;
    bool solutions = false;
    // Printed ("Stampa..."), else saved as a PDF file ("Salva PDF...").
    bool print = false;
};

// The dialog, modal, proposing the choice given: the figures a page, the
// page's orientation, the student's or the solutions' version, and
// "Salva PDF...", "Stampa..." or "Annulla". Nothing when cancelled.
std::optional<WorksheetChoice> askWorksheet(const WorksheetChoice &proposed, QWidget *parent = nullptr);

// Test seam: while a handler is installed, askWorksheet hands it the
// proposed choice and returns its answer instead of opening the dialog.
using WorksheetHandler = std::function<std::optional<WorksheetChoice>(const WorksheetChoice &)>;
void setWorksheetHandler(WorksheetHandler handler);

} // namespace ui
