/*
 * Lays a lesson out as printed pages and paints them on a paged device, a PDF file among them. The
 * work has two passes: pagesOf() measures the texts and fixes each cell's rectangles and type
 * size, then paintPage() draws into those rectangles, breaking the same texts again with the same
 * fonts and widths. The two passes have to agree on these, or texts run over their neighbours.
 * Lengths are in page units of 96 to the inch, and print() scales them to the device. Steps are
 * counted from 0 in the code and from 1 on the page.
 */
#include "worksheet/worksheet.h"

#include "files/savefile.h"
#include "output/export.h"
#include "output/legend.h"
#include "output/overlay.h"
#include "output/pageunits.h"
#include "output/paper.h"
#include "typefaces/typefaces.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace worksheet {

namespace {

using output::kPagePixelsPerPoint;

// The figures are laid out as the window would show them at 96 dpi, 12 cm
// across, and scaled to their cell: dots keep their proportions.
constexpr double kLayoutWidth = 12.0 / 2.54 * 96.0;

constexpr double kTitlePoints = 16.0;
constexpr double kNumberPoints = 9.0;
// The texts' type, and the least it shrinks to before a figure takes a
// page of its own.
constexpr double kTextPoints = 11.0;
constexpr double kLeastPoints = 7.0;
constexpr double kGap = 6.0;      // between a cell's parts
constexpr double kGridGap = 18.0; // between cells
// The answer lines: 8.5 mm apart, at least two.
constexpr double kRuleSpacing = 8.5 / 25.4 * 96.0;
constexpr int kLeastRules = 2;
constexpr double kSwatch = 10.0;

QFont textFont(double points, bool bold = false)
{
    return output::sized(typefaces::Typeface::MsSansSerif, points, kPagePixelsPerPoint, bold);
}

// A text broken into lines that fit the width: at the blanks where it can,
// inside a word too long for a line; its own line breaks kept.
class Wrapped
{
public:
    // The first `bold` characters in bold.
    Wrapped(const QString &text, const QFont &font, double width, int bold = 0)
        : m_layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font)
    {
        if (bold > 0) {
            QTextLayout::FormatRange range;
            range.start = 0;
            range.length = bold;
            range.format.setFontWeight(QFont::Bold);
            m_layout.setFormats({range});
        }
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        const double leading = QFontMetricsF(font).leading();
        // createLine() also ends a line at each LineSeparator put in place of a newline, so the
        // text's own breaks survive whatever the width.
        m_layout.beginLayout();
        double y = 0.0;
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, y));
            y += line.height() + std::max(0.0, leading);
        }
        m_layout.endLayout();
        // An empty text still gets one line from the layout, so its height is set to 0 here;
        // layCell() takes 0 to mean that there is no exercise to place.
        m_height = text.isEmpty() ? 0.0 : y;
    }
    double height() const { return m_height; }
    void draw(QPainter &painter, const QPointF &at) const { m_layout.draw(&painter, at); }

private:
    QTextLayout m_layout;
    double m_height = 0.0;
};

// "Figura 3.", at the head of the step's heading.
QString numberOf(int step)
{
    return QCoreApplication::translate("Worksheet", "Figura %1.").arg(step + 1);
}

// The length in characters of the heading's bold part: "Figura 3." for step 2 gives 9. It is
// measured on the translated text, so it follows the language.
int numberLength(int step)
{
    return int(numberOf(step).size());
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(font).lineSpacing();
}

// The figure's plots: the step's alone, or with every step before it.
std::vector<lesson::Plot> plotsOf(const Sheet &sheet, int step)
{
    const auto end = sheet.plots.begin() + step + 1;
    if (sheet.stepsAlone)
        return {end - 1, end};
    return {sheet.plots.begin(), end};
}

// A cell laid out in the box with the texts in the given type, or nothing
// when the figure would come out smaller than its least.
std::optional<Cell> layCell(const QRectF &box, const Sheet &sheet, int step, const Options &options, double points,
                            double leastFigure)
{
    // The texts are measured first, and the figure gets the height they leave, up to the full
    // width of the box. The widths and fonts used here have to match those in paintPage().
    const lesson::StepText text = sheet.textOf(std::size_t(step));
    const QFont plain = textFont(points);
    // The legend is set two points smaller but not below the least: 11 gives 9, and both 8 and 7
    // give 7.
    const QFont small = textFont(std::max(kLeastPoints, points - 2.0));
    const double width = box.width();
    const double heading = Wrapped(headingOf(step, text), plain, width, numberLength(step)).height();
    const double legend
        = Wrapped(legendRow(sheet.plots[std::size_t(step)], options.solutions), small, width - kSwatch - kGap).height();
    const double exercise = Wrapped(text.exercise, plain, width).height();
    // Everything but the figure itself: the heading, the legend, the exercise if there is one, the
    // gap below each part, the figure's included, and two answer lines of 32.1 units each.
    const double fixed = heading + kGap + kGap + std::max(legend, kSwatch) + kGap
                         + (exercise > 0 ? exercise + kGap : 0.0) + kLeastRules * kRuleSpacing;
    const double figureHeight = std::min(width * kFigureRatio, box.height() - fixed);
    if (figureHeight < leastFigure)
        return std::nullopt;

    Cell cell;
    cell.step = step;
    cell.box = box;
    cell.points = points;
    double top = box.top();
    cell.heading = QRectF(box.left(), top, width, heading);
    top = cell.heading.bottom() + kGap;
    // When the height is the limit the figure becomes narrower too, keeping its ratio, and is
    // centred in the box.
    const double figureWidth = figureHeight / kFigureRatio;
    cell.figure = QRectF(box.left() + (width - figureWidth) / 2.0, top, figureWidth, figureHeight);
    top = cell.figure.bottom() + kGap;
    cell.legend = QRectF(box.left(), top, width, std::max(legend, kSwatch));
    top = cell.legend.bottom() + kGap;
    if (exercise > 0) {
        cell.exercise = QRectF(box.left(), top, width, exercise);
        top = cell.exercise.bottom() + kGap;
    }
    // The lines fill whatever height is left, two at the least. When the figure took all the
    // height it could, the second falls exactly on the box's bottom, and the 0.01 keeps rounding
    // from dropping it.
    for (double y = top + kRuleSpacing; y <= box.bottom() + 0.01; y += kRuleSpacing)
        cell.ruled.push_back(y);
    return cell;
}

// The cell in the largest type that leaves the figure its least.
std::optional<Cell> fitCell(const QRectF &box, const Sheet &sheet, int step, const Options &options, double leastFigure)
{
    // Tries 11, 10, 9, 8 and 7 points in turn; whole steps are exact in a double, so 7 itself is
    // tried.
    for (double points = kTextPoints; points >= kLeastPoints; points -= 1.0) {
        if (auto cell = layCell(box, sheet, step, options, points, leastFigure))
            return cell;
    }
    return std::nullopt;
}

// The boxes in reading order, row by row, all of one size. Two columns in a room 680 wide give
// (680 - 18) / 2 = 331 each, the second starting at 349.
std::vector<QRectF> gridBoxes(const QRectF &room, const Grid &grid)
{
    std::vector<QRectF> boxes;
    const double w = (room.width() - kGridGap * (grid.columns - 1)) / grid.columns;
    const double h = (room.height() - kGridGap * (grid.rows - 1)) / grid.rows;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c)
            boxes.emplace_back(room.left() + c * (w + kGridGap), room.top() + r * (h + kGridGap), w, h);
    }
    return boxes;
}

// The title, wrapped over as many lines as it takes, and the page's number
// at its right.
Page headedPage(const QRectF &page, const QString &title)
{
    Page p;
    const QFont font = textFont(kTitlePoints, true);
    const double line = lineHeight(font);
    // Wrapped at four fifths of the page's width, which leaves the last fifth to the page number,
    // and never lower than that number's line.
    const double h = std::max(line, Wrapped(title, font, page.width() * 0.8).height());
    p.title = QRectF(page.left(), page.top(), page.width() * 0.8, h);
    p.number = QRectF(page.left() + page.width() * 0.8, page.top(), page.width() * 0.2, line);
    return p;
}

QString notSaved(const QString &reason)
{
    return QCoreApplication::translate("Worksheet", "Il foglio di lavoro non è stato salvato: %1").arg(reason);
}

} // namespace

bool isPerPageChoice(int figures)
{
    return std::find(std::begin(kPerPageChoices), std::end(kPerPageChoices), figures) != std::end(kPerPageChoices);
}

Sheet sheetOf(const lesson::LessonFile &lesson)
{
    Sheet sheet;
    sheet.title = lesson.title;
    sheet.plots = lesson.plots;
    for (std::size_t i = 0; i < lesson.plots.size(); ++i)
        sheet.texts.push_back(lesson.textOf(i));
    sheet.stepsAlone = lesson.options.presentStepsAlone;
    sheet.axisNames = lesson.options.showAxisNames;
    return sheet;
}

Grid gridOf(int perPage, bool landscape)
{
    switch (perPage) {
    case 2:
        return landscape ? Grid{2, 1} : Grid{1, 2};
    case 4:
        return {2, 2};
    case 6:
        return landscape ? Grid{3, 2} : Grid{2, 3};
    default:
        return {1, 1};
    }
}

QPageLayout pageLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The page inside its margins, moved to the origin because the painter starts there. A4 with 15 mm
// margins gives about 680 by 1009 units in portrait.
QRectF pageRect(const QPageLayout &layout)
{
    return QRectF(QPointF(), layout.paintRect(QPageLayout::Inch).size() * output::kPageUnitsPerInch);
}

// Fills the grid step by step. Every page carries the same head, so the boxes computed from it
// once hold for all pages, and a sheet without plots still gives one page with its title.
std::vector<Page> pagesOf(const QRectF &page, const Sheet &sheet, const Options &options)
{
    std::vector<Page> pages;
    const Page head = headedPage(page, titleOf(sheet, options));
    const QRectF room(page.left(), head.title.bottom() + 2 * kGap, page.width(),
                      page.bottom() - head.title.bottom() - 2 * kGap);
    const std::vector<QRectF> boxes = gridBoxes(room, gridOf(options.perPage, options.landscape));
    pages.push_back(head);
    std::size_t box = 0;
    for (int step = 0; step < int(sheet.plots.size()); ++step) {
        if (box == boxes.size()) {
            pages.push_back(head);
            box = 0;
        }
        const QRectF &b = boxes[box];
        // The least height is capped by that of a figure at full width, since no box can give
        // more: such a figure is accepted even where it is under 0.3 of the box's height.
        if (auto cell = fitCell(b, sheet, step, options, std::min(b.width() * kFigureRatio, 0.3 * b.height()))) {
            pages.back().cells.push_back(*cell);
            ++box;
            continue;
        }
        // Too much text for a cell of the grid: a page of its own, and the
        // grid goes on on the next.
        if (box > 0)
            pages.push_back(head);
        // The whole room below the title, with the least figure lowered to 0.2 of its height. With
        // four to a page and only step 1 too long, step 0 is on page 1, step 1 on page 2 and step
        // 2 on page 3.
        std::optional<Cell> alone = fitCell(room, sheet, step, options,
                                            std::min(room.width() * kFigureRatio, 0.2 * room.height()));
        if (!alone)
            alone = layCell(room, sheet, step, options, kLeastPoints, -1e9);
        // The limit of -1e9 above takes the cell however little height the texts leave, so there
        // is one to place here.
        pages.back().cells.push_back(*alone);
        // Counts the page as full, so that the next step starts another.
        box = boxes.size();
    }
    return pages;
}

QString legendRow(const lesson::Plot &plot, bool withValues)
{
    // A value is never broken from its name or its unit: only between the
    // values does the row go on to the next line.
    const QString together = QStringLiteral("\u00a0=\u00a0");
    if (withValues)
        return output::legendText(plot).replace(QStringLiteral(" = "), together);
    // The word joiner after the underscores forbids a break there, which keeps the degree sign
    // with its blank.
    const QString blank = QStringLiteral("______\u2060");
    const auto value = [&](const char *name, const char *unit = "") {
        // Gives for example "  α = ______°"; the two leading blanks are plain ones, and so the
        // place where a line may end.
        return QStringLiteral("  %1%2%3%4").arg(QString::fromUtf8(name), together, blank, QString::fromUtf8(unit));
    };
    QString text = output::figureName(plot.figure) + value("q");
    if (plot.figure != geometry::Figure::Parabola)
        text += value("m");
    return text + value("p") + value("α", "°") + value("β", "°");
}

// The number has to come first: Wrapped sets the first numberLength() characters in bold.
QString headingOf(int step, const lesson::StepText &text)
{
    const QString number = numberOf(step);
    return text.caption.isEmpty() ? number : number + QLatin1Char(' ') + text.caption;
}

QString titleOf(const Sheet &sheet, const Options &options)
{
    const QString title = sheet.title.isEmpty() ? output::title() : sheet.title;
    return options.solutions ? QCoreApplication::translate("Worksheet", "%1 (soluzioni)").arg(title) : title;
}

void paintPage(QPainter &painter, const Sheet &sheet, const Options &options, const Page &page)
{
    painter.save();
    painter.setPen(Qt::black);
    const QFont titleFont = textFont(kTitlePoints, true);
    {
        Wrapped title(titleOf(sheet, options), titleFont, page.title.width());
        title.draw(painter, page.title.topLeft());
    }
    for (const Cell &cell : page.cells) {
        const lesson::StepText text = sheet.textOf(std::size_t(cell.step));
        const QFont plain = textFont(cell.points);
        const QFont small = textFont(std::max(kLeastPoints, cell.points - 2.0));
        // The number in bold, the caption after it.
        painter.setPen(Qt::black);
        Wrapped(headingOf(cell.step, text), plain, cell.heading.width(), numberLength(cell.step))
            .draw(painter, cell.heading.topLeft());
        // The figure, drawn as the window draws it, on white in its frame.
        {
            // Copies, because the ratio is changed below for the page and the sheet has to stay as
            // it is.
            std::vector<lesson::Plot> plots = plotsOf(sheet, cell.step);
            const QSizeF size(kLayoutWidth, kLayoutWidth * kFigureRatio);
            for (lesson::Plot &p : plots)
                p.ratio = kFigureRatio;
            output::Source source;
            source.plots = plots;
            source.size = size;
            source.overlay = output::overlayOf(plots, false, sheet.axisNames, size);
            // From the layout's 453.5 units to the cell: a figure 331 wide gives about 0.73.
            const double scale = cell.figure.width() / size.width();
            painter.save();
            painter.translate(cell.figure.topLeft());
            painter.scale(scale, scale);
            // The size is divided by the scale to cancel the painter's, so it comes out alike on
            // the page in cells of any width.
            output::paintFigure(painter, source, output::kPageNamePoints / 14.0 * kPagePixelsPerPoint / scale);
            painter.restore();
            painter.setPen(QPen(QColor(128, 128, 128), 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.figure);
        }
        // The legend row: the swatch of the step's colour, the values or
        // the blanks.
        {
            const lesson::Plot &plot = sheet.plots[std::size_t(cell.step)];
            const QRectF swatch(cell.legend.left(), cell.legend.top() + 1.0, kSwatch, kSwatch);
            // Without a colour the swatch is left out but its space is kept, since the row was
            // measured for the narrower width.
            if (const auto colour = output::swatchColour(plot)) {
                painter.fillRect(swatch, QColor::fromRgb(output::paperColour(*colour)));
                painter.setPen(QPen(QColor(128, 128, 128), 0));
                painter.drawRect(swatch);
            }
            painter.setPen(Qt::black);
            Wrapped row(legendRow(plot, options.solutions), small, cell.legend.width() - kSwatch - kGap);
            row.draw(painter, QPointF(cell.legend.left() + kSwatch + kGap, cell.legend.top()));
        }
        if (!cell.exercise.isNull()) {
            painter.setPen(Qt::black);
            Wrapped(text.exercise, plain, cell.exercise.width()).draw(painter, cell.exercise.topLeft());
        }
        painter.setPen(QPen(QColor(160, 160, 160), 0.75));
        for (const double y : cell.ruled)
            painter.drawLine(QPointF(cell.box.left(), y), QPointF(cell.box.right(), y));
    }
    painter.restore();
}

bool print(QPagedPaintDevice &device, const Sheet &sheet, const Options &options)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Laid out at 96 units an inch, whatever the device's resolution; the
    // painter starts at the top left corner inside the margins.
    const double scale = device.logicalDpiX() / output::kPageUnitsPerInch;
    // The device's layout and options.landscape have to agree: the page's shape comes from the
    // first, the grid from the second.
    const QRectF page = pageRect(device.pageLayout());
    const std::vector<Page> pages = pagesOf(page, sheet, options);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The painter opens on the first page, so newPage() is called only between pages.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        // Saved for each page so that the scale, 12.5 for a device of 1200 dpi, is not applied
        // again on top of itself.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, sheet, options, pages[i]);
        if (pages.size() > 1) {
            painter.setFont(textFont(kNumberPoints));
            painter.setPen(Qt::black);
            painter.drawText(pages[i].number, Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()));
        }
        painter.restore();
    }
    // Ending the painter completes the output, so its result counts too.
    return painter.end();
}

QString savePdf(const QString &path, const Sheet &sheet, const Options &options)
{
    const files::Outcome saved = files::saveFile(path, [&](QIODevice &device) {
        QPdfWriter pdf(&device);
        pdf.setTitle(titleOf(sheet, options));
        pdf.setCreator(output::title());
        // print() reads both the layout and the resolution from the device, so they are set before
        // it runs.
        pdf.setPageLayout(pageLayout(options.landscape));
        pdf.setResolution(1200);
        if (!print(pdf, sheet, options))
            return files::Outcome::failed(
                QCoreApplication::translate("Worksheet", "la pagina non si è potuta disegnare."));
        return files::Outcome::done();
    });
    return saved.isFailed() ? notSaved(saved.reason) : QString();
}

} // namespace worksheet
