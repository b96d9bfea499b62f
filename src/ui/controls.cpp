/*
 * Gives three widgets their own painting or key handling, and offers helpers for box colours and
 * wrapped captions. WrappingButton::paintEvent() lets the style draw the button without its
 * caption, then paints the caption itself: linesFor() wraps it through wrapCaption() and keeps the
 * lines as CentredLine objects until caption, font, resolution or width changes. OptionButton
 * places its circle and label itself. HorizontalScrollBar takes over two keys and adds a focus
 * frame to what QScrollBar paints.
 */
#include "ui/controls.h"

#include "common/colours.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

void setBackground(QWidget *box, QRgb background)
{
    // At equal contrast black is taken.
    const QColor text = common::contrast(background, common::kBlack) >= common::contrast(background, common::kWhite)
                            ? QColor(Qt::black)
                            : QColor(Qt::white);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(background));
    palette.setColor(QPalette::Text, text);
    box->setPalette(palette);
}

// Works in two passes: words with the blanks before them, then lines filled as far as they go.
// With room for six characters of equal width, "ab  cd ef" gives "ab  cd" and "ef". An empty
// caption, or one of blanks alone, gives no lines.
QStringList wrapCaption(const QString &caption, const QFontMetricsF &metrics, qreal width)
{
    // Split into words, remembering the blanks that precede each one.
    struct Word
    {
        QString blanksBefore;
        QString text;
    };
    QList<Word> words;
    QString blanks;
    QString word;
    for (const QChar c : caption) {
        if (c == QLatin1Char(' ')) {
            if (!word.isEmpty()) {
                words.append({blanks, word});
                blanks.clear();
                word.clear();
            }
            blanks += c;
        } else {
            word += c;
        }
    }
    // The loop closes a word only at a blank, so a last word without one after it is added here.
    if (!word.isEmpty())
        words.append({blanks, word});

    QStringList lines;
    QString line;
    for (const Word &w : std::as_const(words)) {
        if (line.isEmpty()) {
            line = w.text;
            continue;
        }
        const QString candidate = line + w.blanksBefore + w.text;
        if (metrics.horizontalAdvance(candidate) <= width) {
            line = candidate;
        } else {
            lines.append(line);
            line = w.text;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // A push button inside a QDialog starts as an automatic default, which Enter typed in another
    // field could press. Both settings are off, and keyPressEvent() handles Enter for the focused
    // button.
    setAutoDefault(false);
    setDefault(false);
}

void WrappingButton::keyPressEvent(QKeyEvent *event)
{
    // Repeats from a key held down go to QPushButton instead, so they do not start further clicks
    // here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && !event->isAutoRepeat()) {
        event->accept();
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The caption is copied first; with the text cleared, the style draws the button alone.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetricsF metrics(font());
    const std::vector<CentredLine> &lines = linesFor(caption, contents.width() - 4);
    const qreal lineHeight = metrics.lineSpacing();
    // Centres the block of lines: contents 40 high and two lines of 15 leave 10, so the first
    // starts 5 below the top. A block that is too tall sticks out equally above and below.
    qreal y = contents.top() + (contents.height() - lineHeight * lines.size()) / 2.0;
    if (option.state & QStyle::State_Sunken) {
        y += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    }
    painter.setFont(font());
    // The layouts are given no colour of their own, so they are drawn in this pen.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    for (const CentredLine &line : lines) {
        line.paint(painter, QRectF(contents.left(), y, contents.width(), lineHeight));
        y += lineHeight;
    }
}

const std::vector<CentredLine> &WrappingButton::linesFor(const QString &caption, qreal width)
{
    // The resolution belongs to the key because the layouts are measured for this widget as their
    // device. The returned reference points into the cache, so its contents change at the next
    // call with another key.
    if (m_wrapped.width != width || m_wrapped.caption != caption || m_wrapped.font != font()
        || m_wrapped.dpi != logicalDpiY()) {
        m_wrapped.caption = caption;
        m_wrapped.font = font();
        m_wrapped.dpi = logicalDpiY();
        m_wrapped.width = width;
        m_wrapped.lines.clear();
        for (const QString &line : wrapCaption(caption, QFontMetricsF(m_wrapped.font), width))
            m_wrapped.lines.emplace_back(line, m_wrapped.font, this);
    }
    return m_wrapped.lines;
}

CentredLine::CentredLine(const QString &text, const QFont &font, const QPaintDevice *device)
    : m_layout(std::make_unique<QTextLayout>(text, font, device))
{
    // As QPainter lays out a line it is to centre: left to right, trailing
    // blanks included, as wide as it wants, its height the line's ascent
    // and descent.
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid()) {
        // Only one line is created, and paint() draws only that one, so it gets a width far beyond
        // any ordinary caption and does not break.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0.0, 0.0));
        m_height = line.ascent() + line.descent();
        m_width = line.naturalTextWidth();
        m_advance = line.horizontalAdvance();
    }
    m_layout->endLayout();
}

void CentredLine::paint(QPainter &painter, const QRectF &rect) const
{
    if (m_layout->lineCount() == 0)
        return;
    const qreal yoff = (rect.height() - m_height) / 2;
    const qreal xoff = (rect.width() - m_width) / 2;
    // In a rectangle 100 wide, text 120 wide has an offset of -10 and runs out at both sides, so
    // it is clipped. The painter's state is saved only in that case, and a clip already set stays
    // in force through the intersection.
    const bool clip = !rect.contains(QRectF(rect.x() + xoff, rect.y() + yoff, m_width, m_height));
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    m_layout->lineAt(0).draw(&painter, QPointF(rect.x() + (rect.width() - m_advance) / 2, rect.y() + yoff));
    if (clip)
        painter.restore();
}

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    const int indicatorWidth = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this);
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this);
    // In a widget 120 wide, a circle 16 wide starts at 103, which leaves one pixel free at the
    // right; the label below then gets a width of 99.
    const QRect indicator(width() - indicatorWidth - 1, (height() - indicatorHeight) / 2, indicatorWidth,
                          indicatorHeight);

    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatorOption);

    const QRect label(0, 0, indicator.left() - 4, height());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(label, Qt::AlignLeft | Qt::AlignVCenter, text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    // The whole widget takes the click, because QRadioButton's own test follows the style's places
    // for circle and text, which paintEvent() does not use.
    return rect().contains(pos);
}

HorizontalScrollBar::HorizontalScrollBar(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
}

void HorizontalScrollBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // The maximum stands at the right, unless the layout runs right to
        // left or the appearance is inverted.
        const bool maximumAtRight = isRightToLeft() == invertedAppearance();
        // Left to right and not inverted, the maximum is at the right, so Right adds a step and
        // Left subtracts one. With just one of the two reversed, the maximum is at the left and
        // Left adds.
        const bool towardsMaximum = (event->key() == Qt::Key_Right) == maximumAtRight;
        triggerAction(towardsMaximum ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}

void HorizontalScrollBar::paintEvent(QPaintEvent *event)
{
    // The bar is painted first so that the focus frame lies on top of it.
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The bar has the focus as soon as its window opens, before any key
    // has been pressed: mark it from the start.
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace ui
