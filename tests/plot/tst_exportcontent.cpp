// The exported figure as content, for each combination of the legend and
// axis-name options: the PDF page's words where the page's layout puts them
// (pdftotext -bbox) and its frame (pdftoppm), the SVG's size, resolution,
// axis lines and dots against the window's drawing; the page that keeps its
// figure however long the legend, each of its pages full to one row, its
// drawing clipped to its frame; and the legend's box as wide as its rows.
#include "calibration/form2.h"
#include "numbers/numbertext.h"
#include "output/export.h"
#include "output/overlay.h"
#include "parameters/form3.h"
#include "plot/form4.h"
#include "support/plotsession.h"
#include "support/testsupport.h"
#include "surface/surfacewidget.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRadioButton>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <set>

using lesson::NumberSlot;

namespace {

// The program with its plot window open, plotting as AVANTI does.
struct Plotting
{
    Plotting()
        : f3(program->form3())
        , f4(program->form4())
    {
    }

    void plot(geometry::Figure figure, double alfa, double beta, double ratio)
    {
        program->editor().setRatio(ratio);
        testsupport::plotAsAvanti(*program, {figure, 30, 15, 30, alfa, beta});
    }

    testsupport::TestProgram program;
    Form3 &f3;
    Form4 &f4;
};

bool have(const char *tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

struct Word
{
    QString text;
    QRectF box; // points, from the page's top left corner
};

std::vector<Word> pdfWords(const QString &path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<Word> words;
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return words;
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return words;
}

std::vector<Word> wordsOf(const std::vector<Word> &words, const QString &text)
{
    std::vector<Word> found;
    for (const Word &w : words)
        if (w.text == text)
            found.push_back(w);
    return found;
}

// A line from the origin towards the far end, cut where it leaves the area.
bool hasRay(const std::vector<QLineF> &lines, QPointF origin, QPointF far, const QSizeF &area)
{
    const QRectF r(QPointF(), area);
    for (const QLineF &l : lines) {
        const QPointF end = QLineF(l.p1(), origin).length() <= 0.05 ? l.p2() : l.p1();
        if (QLineF(l.p1(), origin).length() > 0.05 && QLineF(l.p2(), origin).length() > 0.05)
            continue;
        const QLineF ray(origin, far);
        const double off = std::abs(ray.dx() * (end.y() - origin.y()) - ray.dy() * (end.x() - origin.x()))
                           / ray.length();
        if (off <= 0.1 && !r.adjusted(1, 1, -1, -1).contains(end) && r.adjusted(-3, -3, 3, 3).contains(end)
            && QPointF::dotProduct(end - origin, far - origin) > 0)
            return true;
    }
    return false;
}

// The page's printable area in its layout's units (96 an inch) and the
// margin in points.
QRectF printable()
{
    const QRect r = output::pageLayout().paintRectPixels(1200);
    return QRectF(QPointF(), QSizeF(r.size()) / 12.5);
}
constexpr double kMarginPoints = 15.0 / 25.4 * 72.0;
constexpr double kPointsPerUnit = 72.0 / 96.0;

QRectF inPoints(const QRectF &units)
{
    return QRectF(units.topLeft() * kPointsPerUnit + QPointF(kMarginPoints, kMarginPoints),
                  units.size() * kPointsPerUnit);
}

// What an SVG picture holds: the root's size, its lines and dots, its texts.
struct Svg
{
    QString width, height, viewBox;
    std::vector<QLineF> lines;
    std::set<int> dotWidths;
    int dots = 0;
    QStringList texts;
    bool wellFormed = false;
};

Svg readSvg(const QString &path)
{
    Svg svg;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return svg;
    QXmlStreamReader xml(&file);
    std::vector<double> widths{1.0};
    static const QRegularExpression number(QStringLiteral("-?[0-9.]+(?:e-?[0-9]+)?"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            double width = widths.back();
            if (a.hasAttribute(QStringLiteral("stroke-width")))
                width = a.value(QStringLiteral("stroke-width")).toDouble();
            widths.push_back(width);
            if (xml.name() == QLatin1String("svg")) {
                svg.width = a.value(QStringLiteral("width")).toString();
                svg.height = a.value(QStringLiteral("height")).toString();
                svg.viewBox = a.value(QStringLiteral("viewBox")).toString();
            } else if (xml.name() == QLatin1String("path")) {
                for (const QString &sub :
                     a.value(QStringLiteral("d")).toString().split(QLatin1Char('M'), Qt::SkipEmptyParts)) {
                    QList<double> v;
                    for (auto it = number.globalMatch(sub); it.hasNext();)
                        v << it.next().captured().toDouble();
                    if (v.size() != 4)
                        continue;
                    const QLineF line(v[0], v[1], v[2], v[3]);
                    if (line.length() < 0.1) {
                        ++svg.dots;
                        svg.dotWidths.insert(int(std::lround(width)));
                    } else {
                        svg.lines.push_back(line);
                    }
                }
            } else if (xml.name() == QLatin1String("text")) {
                svg.texts << xml.readElementText().trimmed();
                widths.pop_back();
            }
        } else if (xml.isEndElement()) {
            widths.pop_back();
        }
    }
    svg.wellFormed = !xml.hasError();
    return svg;
}

bool hasLine(const std::vector<QLineF> &lines, const QLineF &expected, double within)
{
    for (const QLineF &l : lines) {
        if ((QLineF(l.p1(), expected.p1()).length() <= within && QLineF(l.p2(), expected.p2()).length() <= within)
            || (QLineF(l.p1(), expected.p2()).length() <= within && QLineF(l.p2(), expected.p1()).length() <= within))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(output::Format)

class TestExportContent : public QObject
{
    Q_OBJECT
private slots:
    void exportsAsContent_data();
    void exportsAsContent();
    void pageKeepsItsFigure_data();
    void pageKeepsItsFigure();
    void pageShrinksWideRows_data();
    void pageShrinksWideRows();
    void pageClipsItsFigure();
    void legendAsWideAsItsFirstRow_data();
    void legendAsWideAsItsFirstRow();
};

void TestExportContent::exportsAsContent_data()
{
    QTest::addColumn<output::Format>("format");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<bool>("names");
    for (output::Format format : {output::Format::Svg, output::Format::Pdf})
        for (int options = 0; options < 4; ++options)
            QTest::addRow("%s, legend %s, names %s", format == output::Format::Svg ? "svg" : "pdf",
                          options & 1 ? "on" : "off", options & 2 ? "on" : "off")
                << format << bool(options & 1) << bool(options & 2);
}

void TestExportContent::exportsAsContent()
{
    QFETCH(output::Format, format);
    QFETCH(bool, legend);
    QFETCH(bool, names);
    if (format == output::Format::Pdf && (!have("pdftotext") || !have("pdftoppm")))
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed");
    Plotting p;
    // The first plot's axes are the specified case at 45/45 on 200 x 110
    // units; the third plot's ratio differs, the second's repeats the first's.
    p.plot(geometry::Figure::Ellipse, 45, 45, 0.55);
    p.plot(geometry::Figure::Hyperbola, 30, 60, 0.55);
    p.plot(geometry::Figure::Parabola, 30, 60, 0.6);
    p.program->editor().setOptions({legend, names});
    testsupport::settle();
    const output::Source source = p.f4.figureSource();
    const QSizeF area = source.size;
    QTemporaryDir dir;
    const QString path = dir.filePath(format == output::Format::Svg ? QStringLiteral("f.svg")
                                                                    : QStringLiteral("f.pdf"));
    QCOMPARE(output::save(path, format, source), QString());

    if (format == output::Format::Svg) {
        const Svg svg = readSvg(path);
        QVERIFY(svg.wellFormed);
        // The drawing area's size at 96 dpi: its logical pixels as the view
        // box, the same in millimetres as its size.
        QCOMPARE(svg.viewBox, QStringLiteral("0 0 %1 %2").arg(area.width()).arg(area.height()));
        QVERIFY2(svg.width.endsWith(QStringLiteral("mm")) && svg.height.endsWith(QStringLiteral("mm")),
                 qPrintable(svg.width));
        QVERIFY(std::abs(svg.width.chopped(2).toDouble() - area.width() * 25.4 / 96.0) < 0.01);
        QVERIFY(std::abs(svg.height.chopped(2).toDouble() - area.height() * 25.4 / 96.0) < 0.01);
        // The first plot's three axes end where the window draws them: at
        // (110, 0) and (110, 55), (71.11, 171.67) and (226.67, 16.11) units.
        const auto px = [&](double x, double y) {
            return QPointF(x / 200.0 * area.width(), y / 110.0 * area.height());
        };
        const QPointF origin = px(110, 55);
        QVERIFY(hasLine(svg.lines, QLineF(px(110, 0), origin), 0.05));
        // The two that run past the edges are cut there (to within the
        // border the vector drawing keeps), along the same lines.
        QVERIFY(hasRay(svg.lines, origin, px(71.1091, 171.673), area));
        QVERIFY(hasRay(svg.lines, origin, px(226.673, 16.1091), area));
        // Dots of the window's two pen widths and no other.
        QVERIFY(svg.dots > 1000);
        QCOMPARE(svg.dotWidths, (std::set<int>{2, 4}));
        // The names exactly when shown, the legend's rows exactly when shown.
        for (const char *name : output::kAxisNames)
            QCOMPARE(svg.texts.contains(QString::fromLatin1(name)), names);
        bool rows = false;
        for (const QString &t : svg.texts)
            rows = rows || t.startsWith(QStringLiteral("Ellisse"));
        QCOMPARE(rows, legend);
        return;
    }

    // The PDF page, laid out as pagesOf says.
    const std::vector<output::PagePlan> plans = output::pagesOf(printable(), source);
    QCOMPARE(plans.size(), std::size_t(1));
    const output::PagePlan &plan = plans.front();
    const std::vector<Word> words = pdfWords(path);
    QVERIFY(!words.empty());
    const QRectF page(0, 0, 297.0 / 25.4 * 72.0, 210.0 / 25.4 * 72.0);
    const QRectF inside = page.adjusted(kMarginPoints, kMarginPoints, -kMarginPoints, -kMarginPoints);
    // The title inside the printable area, above the figure.
    const std::vector<Word> title = wordsOf(words, QStringLiteral("assonometria"));
    QCOMPARE(title.size(), std::size_t(1));
    QVERIFY(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(title[0].box));
    QVERIFY(title[0].box.bottom() < inPoints(plan.figure).top());
    QVERIFY2(std::abs(title[0].box.top() - inPoints(plan.title).top()) < 3.0,
             qPrintable(QString::number(title[0].box.top())));
    // The figure's frame spans most of the width under the title.
    QVERIFY(plan.figure.width() > 0.8 * printable().width());
    QVERIFY(plan.figure.top() > plan.title.bottom());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  path, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage picture(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!picture.isNull());
    const QRectF frame = inPoints(plan.figure);
    const auto dark = [&](QPointF at) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(picture.pixel(int(at.x()) + dx, int(at.y()) + dy)) < 200)
                    return true;
        return false;
    };
    QVERIFY(dark(QPointF(frame.left() + frame.width() * 0.1, frame.top())));
    QVERIFY(dark(QPointF(frame.left() + frame.width() * 0.1, frame.bottom())));
    QVERIFY(dark(QPointF(frame.left(), frame.top() + frame.height() * 0.8)));
    QVERIFY(dark(QPointF(frame.right(), frame.top() + frame.height() * 0.8)));
    // Inside the frame, clear of the drawing: white paper.
    QCOMPARE(picture.pixel(int(frame.left() + 8), int(frame.top() + 8)) | 0xff000000u, qRgb(255, 255, 255));

    // The legend's rows, always, in the box the layout gives them, in order.
    QCOMPARE(plan.rows.first, std::size_t(0));
    QCOMPARE(plan.rows.count, std::size_t(3));
    const QRectF legendBox = inPoints(plan.legend);
    const QStringList firsts{QStringLiteral("Ellisse"), QStringLiteral("Iperbole"), QStringLiteral("Parabola")};
    double lastTop = 0.0;
    for (const QString &f : firsts) {
        const std::vector<Word> row = wordsOf(words, f);
        QCOMPARE(row.size(), std::size_t(1));
        QVERIFY2(legendBox.adjusted(-1, -1, 1, 1).contains(row[0].box), qPrintable(f));
        QVERIFY(row[0].box.top() > lastTop);
        lastTop = row[0].box.top();
    }
    // The ratio line where the layout puts it, each ratio once.
    const QString ratios = QStringLiteral("%1; %2").arg(numbers::numberToText(0.55), numbers::numberToText(0.6));
    QCOMPARE(plan.ratioText, QStringLiteral("Rapporto altezza/larghezza dello schermo (Incr): ") + ratios);
    const std::vector<Word> incr = wordsOf(words, QStringLiteral("(Incr):"));
    QCOMPARE(incr.size(), std::size_t(1));
    QVERIFY(std::abs(incr[0].box.top() - inPoints(plan.ratio).top()) < 3.0);
    QVERIFY(incr[0].box.top() > legendBox.bottom());
    QVERIFY(inside.contains(incr[0].box));
    QString line;
    for (const Word &w : words)
        if (std::abs(w.box.top() - incr[0].box.top()) < 1.0)
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
    QCOMPARE(line, plan.ratioText);
    // The names exactly when shown, inside the frame, at least 8 pt.
    for (const char *name : output::kAxisNames) {
        const std::vector<Word> found = wordsOf(words, QString::fromLatin1(name));
        QCOMPARE(found.size(), names ? std::size_t(1) : std::size_t(0));
        if (names) {
            QVERIFY(frame.contains(found[0].box));
            QVERIFY2(found[0].box.height() >= 8.0, qPrintable(QString::number(found[0].box.height())));
        }
    }
}

// Whatever the number of plots, the figure keeps the same large frame on
// the first page, and the legend's rows follow it in order, continuing on
// pages of their own, each inside its page; the ratio line after the last.
void TestExportContent::pageKeepsItsFigure_data()
{
    QTest::addColumn<int>("plots");
    for (int n : {1, 20, 40, 1840})
        QTest::addRow("%d plots", n) << n;
}

void TestExportContent::pageKeepsItsFigure()
{
    QFETCH(int, plots);
    std::vector<lesson::Plot> all;
    for (int i = 0; i < plots; ++i)
        all.push_back(lesson::Plot{geometry::Figure(i % 3), 30.0 + i, 15, 30, 45, 45, std::int16_t(1 + i % 7), 0.55});
    output::Source source;
    source.plots = all;
    source.size = QSizeF(1920, 1056);
    source.overlay = output::overlayOf(all, false, false, source.size);
    const QRectF page = printable();
    const std::vector<output::PagePlan> plans = output::pagesOf(page, source);
    QVERIFY(!plans.empty());

    // The figure: most of the page's width, its proportions kept, under
    // the title, the same at every count as with a single row.
    const QRectF figure = plans.front().figure;
    QVERIFY(figure.width() > 0.8 * page.width());
    QVERIFY(std::abs(figure.height() / figure.width() - 1056.0 / 1920.0) < 1e-9);
    QVERIFY(figure.height() > 0.6 * page.height());
    output::Source one = source;
    one.plots = std::span(all).first(1);
    one.overlay = output::overlayOf(one.plots, false, false, source.size);
    QCOMPARE(output::pagesOf(page, one).front().figure, figure);
    QVERIFY(figure.top() >= plans.front().title.bottom());

    std::size_t next = 0;
    int full = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const output::PagePlan &plan = plans[i];
        if (i > 0) {
            QVERIFY(plan.title.isNull());
            QVERIFY(plan.figure.isNull());
        }
        if (!plan.legend.isNull()) {
            QCOMPARE(plan.rows.first, next);
            QVERIFY(plan.rows.count > 0);
            QVERIFY(!plan.rows.saysEarlier());
            QVERIFY2(page.contains(plan.legend), qPrintable(QStringLiteral("page %1").arg(i)));
            QVERIFY(i > 0 || plan.legend.top() >= figure.bottom());
            // Full to one row: a page the rows continue after could not
            // have taken the next one too.
            if (plan.rows.first + plan.rows.count + 1 < all.size()) {
                const output::LegendRows more{plan.rows.first, plan.rows.count + 1, false, false, plan.rows.wrap};
                QVERIFY2(output::legendHeight(all, more, plan.legendPixelsPerPoint) > page.bottom() - plan.legend.top(),
                         qPrintable(QStringLiteral("page %1").arg(i)));
                ++full;
            }
            next += plan.rows.count;
            QCOMPARE(plan.rows.note, next == all.size());
        }
        QCOMPARE(plan.ratio.isNull(), i + 1 != plans.size());
    }
    QCOMPARE(next, all.size());
    QVERIFY(full >= int(plans.size()) - 2);
    QVERIFY(page.contains(plans.back().ratio));
    if (plots >= 40)
        QVERIFY(plans.size() > 1);
    if (plots == 1)
        QCOMPARE(plans.size(), std::size_t(1));

    // Printed, the PDF has as many pages.
    if (plots <= 40 && have("pdfinfo")) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.pdf"));
        {
            QPdfWriter pdf(path);
            pdf.setPageLayout(output::pageLayout());
            QVERIFY(output::printPage(pdf, source));
        }
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(60000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(plans.size()))),
                 qPrintable(text));
    }
}

// A legend row wider than the page (an A4 page holds the widest rows a
// lesson makes, so a narrower page): every row whole on the page, its type
// smaller than the page's own, no smaller than 6 points, the box inside the
// page; where even 6 points is too wide, the rows go on further lines,
// broken between their values. Printed, each row's text is there in full.
void TestExportContent::pageShrinksWideRows_data()
{
    QTest::addColumn<bool>("evenAtTheLeast");
    QTest::addRow("rows fit at a smaller type") << false;
    QTest::addRow("rows wider than the page at 6 points") << true;
}

void TestExportContent::pageShrinksWideRows()
{
    QFETCH(bool, evenAtTheLeast);
    std::vector<lesson::Plot> all;
    for (int i = 0; i < 3; ++i)
        all.push_back(lesson::Plot{geometry::Figure::Hyperbola, -1.23456789012345e-100 - i, -9.87654321098765e-100,
                                   -1.11111111111111e-100, -1.23456789012345e-100, -9.87654321098765e-100,
                                   std::int16_t(1 + i), 0.55});
    output::Source source;
    source.plots = all;
    source.size = QSizeF(1920, 1056);
    source.overlay = output::overlayOf(all, false, false, source.size);
    const double pagePpp = 96.0 / 72.0;
    const double wide = output::legendWidth(source.overlay.entries, pagePpp);
    const double least = output::legendWidth(source.overlay.entries, 6.0 / 9.0 * pagePpp);
    // A page as wide as the rows at 7.5 points, or as 60 % of them at 6
    // points, in millimetres.
    const double roomMm = (evenAtTheLeast ? 0.6 * least : (wide + least) / 2.0) / 96.0 * 25.4;
    const QPageLayout layout(QPageSize(QSizeF(roomMm + 30.0, 297.0), QPageSize::Millimeter), QPageLayout::Portrait,
                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const QRectF page(QPointF(), layout.paintRect(QPageLayout::Inch).size() * 96.0);
    QVERIFY(wide > page.width());

    const std::vector<output::PagePlan> plans = output::pagesOf(page, source);
    QCOMPARE(plans.size(), std::size_t(1));
    const output::PagePlan &plan = plans.front();
    QCOMPARE(plan.rows.count, all.size());
    QVERIFY(page.contains(plan.legend));
    QVERIFY(plan.legendPixelsPerPoint < pagePpp);
    QVERIFY(plan.legendPixelsPerPoint >= 6.0 / 9.0 * pagePpp - 1e-9);
    QCOMPARE(plan.rows.wrap > 0.0, evenAtTheLeast);
    QVERIFY(output::legendWidth(source.overlay.entries, plan.rows, plan.legendPixelsPerPoint) <= plan.legend.width());
    QVERIFY(plan.legend.height() >= output::legendHeight(source.overlay.entries, plan.rows, plan.legendPixelsPerPoint));
    if (evenAtTheLeast) {
        // Each row on lines of whole values, its first holding the name.
        for (const lesson::Plot &p : all) {
            const QStringList lines = output::legendRowLines(p, plan.rows, plan.legendPixelsPerPoint);
            QVERIFY(lines.size() > 1);
            QVERIFY(lines.front().startsWith(QStringLiteral("Iperbole")));
            QCOMPARE(lines.join(QStringLiteral("  ")), output::legendText(p));
        }
    }

    if (!have("pdftotext"))
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setPageLayout(layout);
        QVERIFY(output::printPage(pdf, source));
    }
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(60000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput()).simplified();
    for (const lesson::Plot &p : all) {
        const QString row = output::legendText(p).simplified();
        QVERIFY2(text.contains(row), qPrintable(row + QStringLiteral(" not in: ") + text));
    }
}

// The drawing's dots and lines run to its edges and a little past them
// (a hyperbola's branches): on the page they stop at the figure's frame,
// the margin beside and under it paper, the legend's and the ratio's lines
// clear of them.
void TestExportContent::pageClipsItsFigure()
{
    if (!have("pdftoppm"))
        QSKIP("pdftoppm (poppler-utils) is needed");
    // In red, the readme's hyperbola, on a small drawing area that the page
    // scales up: what runs past an edge runs a few points past the frame.
    const std::vector<lesson::Plot> plots{
        lesson::Plot{geometry::Figure::Hyperbola, 25, 12.5, 30, 45, 45, std::int16_t(12), 0.55}};
    output::Source source;
    source.plots = plots;
    source.size = QSizeF(400, 220);
    source.overlay = output::overlayOf(plots, false, false, source.size);
    const std::vector<output::PagePlan> plans = output::pagesOf(printable(), source);
    QCOMPARE(plans.size(), std::size_t(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setPageLayout(output::pageLayout());
        QVERIFY(output::printPage(pdf, source));
    }
    constexpr int kDpi = 150;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  path, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage picture = QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    const double toPixels = kDpi / 72.0;
    const QRectF frame(inPoints(plans.front().figure).topLeft() * toPixels,
                       inPoints(plans.front().figure).size() * toPixels);
    const QRectF legend(inPoints(plans.front().legend).topLeft() * toPixels,
                        inPoints(plans.front().legend).size() * toPixels);
    // Ink: anything darker than the paper, however blended with it.
    const auto inkIn = [&](const QRectF &r) {
        int n = 0;
        for (int y = std::max(0, int(r.top())); y < std::min(picture.height(), int(r.bottom())); ++y)
            for (int x = std::max(0, int(r.left())); x < std::min(picture.width(), int(r.right())); ++x) {
                const QRgb c = picture.pixel(x, y);
                n += std::min({qRed(c), qGreen(c), qBlue(c)}) < 200 ? 1 : 0;
            }
        return n;
    };
    // Bands along the frame, clear of its own line: the dots and the axis
    // lines reach the left and the bottom edge inside it...
    const double band = 10.0, off = 3.0;
    QVERIFY(inkIn(QRectF(frame.left() + off, frame.top() + off, band, frame.height() - 2 * off)) > 0);
    QVERIFY(inkIn(QRectF(frame.left() + off, frame.bottom() - off - band, frame.width() - 2 * off, band)) > 0);
    // ... and nothing of them is outside it: not beside it, not over it,
    // not between it and the legend.
    QCOMPARE(inkIn(QRectF(frame.left() - off - band, frame.top() - off - band, band, frame.height() + 2 * band)), 0);
    QCOMPARE(inkIn(QRectF(frame.right() + off, frame.top() - off - band, band, frame.height() + 2 * band)), 0);
    QCOMPARE(inkIn(QRectF(frame.left(), frame.top() - off - band, frame.width(), band)), 0);
    QCOMPARE(inkIn(QRectF(frame.left(), frame.bottom() + off, frame.width(), legend.top() - frame.bottom() - off - 1)),
             0);
}

// The legend's box is as wide as its widest row, the first among them:
// in the window's corner and on paper, a first row longer than the others
// is written whole, not cut short with an ellipsis.
void TestExportContent::legendAsWideAsItsFirstRow_data()
{
    QTest::addColumn<bool>("window");
    QTest::addRow("window") << true;
    QTest::addRow("svg") << false;
}

void TestExportContent::legendAsWideAsItsFirstRow()
{
    QFETCH(bool, window);
    const double digits = 0.123456789012345;
    const std::vector<lesson::Plot> plots{lesson::Plot{geometry::Figure::Ellipse, 20 + digits, 12 + digits, 30 + digits,
                                                       45 + digits, 45 + digits, std::int16_t(1), 0.55},
                                          lesson::Plot{geometry::Figure::Parabola, 20, 12, 30, 45, 45, std::int16_t(2),
                                                       0.55},
                                          lesson::Plot{geometry::Figure::Parabola, 21, 12, 30, 45, 45, std::int16_t(3),
                                                       0.55}};
    output::Source source;
    source.plots = plots;
    source.size = QSizeF(1200, 660);
    source.overlay = output::overlayOf(plots, true, false, source.size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.svg"));
    if (window) {
        // What the window paints over its drawing, as an SVG picture.
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(source.size.toSize());
        svg.setViewBox(QRectF(QPointF(), source.size));
        QPainter painter(&svg);
        output::paintOverlay(painter, source.size, source.overlay, 96.0 / 72.0);
    } else {
        QCOMPARE(output::save(path, output::Format::Svg, source), QString());
    }
    const Svg svg = readSvg(path);
    QVERIFY(svg.wellFormed);
    const QString texts = svg.texts.join(QStringLiteral(" ")).simplified().remove(QLatin1Char(' '));
    for (const lesson::Plot &p : plots)
        QVERIFY2(texts.contains(output::legendText(p).remove(QLatin1Char(' '))), qPrintable(output::legendText(p)));
    QVERIFY2(!texts.contains(QChar(0x2026)), qPrintable(texts));
}

QTEST_MAIN(TestExportContent)
#include "tst_exportcontent.moc"
