#pragma once

#include "lesson/lessonfile.h"
#include "lesson/plot.h"
#include "lesson/steptext.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

// "Foglio di lavoro...": a lesson as an A4 handout. Each page is headed by
// the lesson's title; under it a grid of 1, 2, 4 or 6 figures, each one a
// step of the lesson as "Presenta la lezione" shows it, numbered, with its
// caption, its legend row, its exercise and ruled lines for the answer.
// The student's version leaves the legend row's values out for the student
// to find; the solutions version shows them.
namespace worksheet {

// The figures a page can hold.
inline constexpr int kPerPageChoices[] = {1, 2, 4, 6};
bool isPerPageChoice(int figures);

struct Options
{
    int perPage = 4;
    bool landscape = false;
    bool solutions = false;
};

// What the sheet is made of: the lesson's title, its plots and their texts,
// and whether each step is shown alone or over the ones before it.
struct Sheet
{
    QString title;
    std::vector<lesson::Plot> plots;
    std::vector<lesson::StepText> texts;
    bool stepsAlone = false;
    // The model's axes with their names over each figure.
    bool axisNames = false;

    lesson::StepText textOf(std::size_t step) const { return step < texts.size() ? texts[step] : lesson::StepText(); }
};

Sheet sheetOf(const lesson::LessonFile &lesson);

// The height to width of every figure on the sheet (the plot window's at
// its normal size): each plot is drawn with it, so a circle is round.
inline constexpr double kFigureRatio = 6780.0 / 10605.0;

// The columns and rows of a page's grid.
struct Grid
{
    int columns = 1;
    int rows = 1;
};
Grid gridOf(int perPage, bool landscape);

// A4, portrait or landscape, margins of 15 mm.
QPageLayout pageLayout(bool landscape);

// Where one figure's parts stand on its page, in page units (1/96 inch).
struct Cell
{
    int step = 0;   // from 0
    QRectF box;     // the grid's cell
    QRectF heading; // "Figura 3." and the caption, wrapped
    QRectF figure;
    QRectF legend;             // the legend row
    QRectF exercise;           // null without one
    std::vector<double> ruled; // the answer lines' heights
    double points = 11.0;      // the texts' type
};

struct Page
{
    QRectF title;
    QRectF number; // "1 / 3", at the title's right
    std::vector<Cell> cells;
};

// The room inside the layout's margins, in page units from its top left
// corner: what the pages are laid out on, whatever the device.
QRectF pageRect(const QPageLayout &layout);

// The pages of the sheet on a page of the given rectangle (page units). A
// figure whose texts do not fit its cell, even in smaller type, has a page
// of its own. At least one page, headed by the title, even without plots.
std::vector<Page> pagesOf(const QRectF &page, const Sheet &sheet, const Options &options);

// The legend row under a figure: its values (the solutions' version) or
// blanks in their place.
QString legendRow(const lesson::Plot &plot, bool withValues);
// The heading of a figure: "Figura 3." and its caption.
QString headingOf(int step, const lesson::StepText &text);
// The title at the head of every page: the lesson's, or the program's
// when it has none; "(soluzioni)" after it in the solutions' version.
QString titleOf(const Sheet &sheet, const Options &options);

// Paints the page: the title, and each cell's parts where the plan puts
// them (the page's number is print's).
void paintPage(QPainter &painter, const Sheet &sheet, const Options &options, const Page &page);

// Paints every page on the device (a printer, a PDF writer), laid out on
// its page layout. False when the device refused.
bool print(QPagedPaintDevice &device, const Sheet &sheet, const Options &options);

// Saves the sheet as a PDF file through the one save routine (an old file
// at the path is either replaced whole or left as it was): an empty text,
// or what went wrong for the user ("Il foglio di lavoro non è stato
// salvato: ...").
QString savePdf(const QString &path, const Sheet &sheet, const Options &options);

} // namespace worksheet
