#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

namespace ui {

// Gives a text box its background and, with it, a text colour that reads on
// it: black on a light background, white on a dark one. The desktop's palette
// may have light text for its own dark boxes; on the program's white or red
// box it would not show.
void setBackground(QWidget *box, QRgb background);

// Breaks a caption into lines no wider than the width, at runs of blanks.
// Blank runs inside a line stay as they are; those where a line breaks, and
// those at either end of a line, go. A word wider than the width stands
// alone on its line.
QStringList wrapCaption(const QString &caption, const QFontMetricsF &metrics, qreal width);

// One line of text laid out once, painted as QPainter::drawText paints it
// centred in a rectangle on a single line (Qt::AlignHCenter |
// Qt::AlignVCenter | Qt::TextSingleLine), pixel for pixel, without laying it
// out again at every paint. The font is taken for the paint device it is
// painted on.
class CentredLine
{
public:
    CentredLine(const QString &text, const QFont &font, const QPaintDevice *device);
    void paint(QPainter &painter, const QRectF &rect) const;

private:
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_width = 0, m_height = 0, m_advance = 0;
};

// A push button whose caption wraps at blanks to the button's width and is
// centred, line by line, as the windows' long captions expect.
class WrappingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter, like Space, presses the button that has the focus; no button is
    // pressed by Enter typed elsewhere.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The caption's lines, for the caption, font and width they were
    // wrapped for: a button repaints at every press, release and hover,
    // and measuring its words again each time was most of it.
    struct Wrapped
    {
        QString caption;
        QFont font;
        int dpi = 0;
        qreal width = -1;
        std::vector<CentredLine> lines;
    };
    const std::vector<CentredLine> &linesFor(const QString &caption, qreal width);
    Wrapped m_wrapped;
};

// An option button with its caption at the left and the selection circle at
// the right edge.
class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

// A horizontal scroll bar on which the Left and Right keys move the thumb
// the way they point. (Qt's scroll bars invert their controls so that the
// mouse wheel scrolls the usual way, and with that take Left and Right the
// wrong way round.) Up and Down, Page Up and Page Down, Home and End are
// Qt's: back, forward, a page back, a page forward, minimum, maximum.
// While it has the keyboard focus it is framed by the style's focus mark,
// which the styles do not draw on scroll bars themselves.
class HorizontalScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit HorizontalScrollBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
