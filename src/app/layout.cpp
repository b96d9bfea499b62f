/*
 * Turns a window's table of controls, measured in twips, into live Qt widgets sized for the
 * primary screen. build() makes one pass over the table, creating, placing and styling each
 * control and registering it by name, then a second over the focus order, which looks those names
 * up. The resolution is read once per build, so all the controls of a window share one scale.
 */
#include "app/layout.h"

#include "app/controls.h"
#include "docs/documentpanel.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include <cmath>
#include <limits>

namespace app::layout {

// Rounds to the nearest pixel: with 1440 twips to the inch, 2895 twips at 96 dpi give 193 pixels.
int twipsToPixels(int twips, double logicalDpi)
{
    return int(std::lround(twips * logicalDpi / kTwipsPerInch));
}

// Position and size are rounded separately, so a right edge can be a pixel off the converted sum:
// at 96 dpi, left 8 and width 8 give 1 + 1, while 16 twips give 1.
QRect twipsToPixels(int left, int top, int width, int height, double logicalDpi)
{
    return QRect(twipsToPixels(left, logicalDpi), twipsToPixels(top, logicalDpi),
                 twipsToPixels(width, logicalDpi), twipsToPixels(height, logicalDpi));
}

double layoutDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInch();
    return 96.0;
}

namespace {

QWidget *create(const ControlSpec &spec, QWidget *parent)
{
    const QString caption = QString::fromUtf8(spec.caption ? spec.caption : "");
    switch (spec.kind) {
    case Kind::Label: {
        auto *label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case Kind::PushButton:
        return new WrappingButton(caption, parent);
    case Kind::TextBox: {
        auto *edit = new QLineEdit(caption, parent);
        // The boxes have no length limit: a pasted text is kept whole.
        edit->setMaxLength(std::numeric_limits<int>::max());
        return edit;
    }
    case Kind::Frame:
        return new QGroupBox(caption, parent);
    case Kind::OptionButton: {
        auto *option = new OptionButton(caption, parent);
        // Exclusive among siblings only, so the options of one frame form a group of their own.
        option->setAutoExclusive(true);
        return option;
    }
    case Kind::HScrollBar: {
        auto *bar = new QScrollBar(Qt::Horizontal, parent);
        // The range must precede the value: setValue() clamps to the current range, 0 to 99 in a
        // new bar, so 150 would become 99.
        bar->setRange(spec.scroll.minimum, spec.scroll.maximum);
        bar->setValue(spec.scroll.value);
        bar->setSingleStep(spec.scroll.smallChange);
        bar->setPageStep(spec.scroll.largeChange);
        // A change is reported once, when the value is committed, never
        // while the thumb is being dragged.
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case Kind::DocumentPanel:
        return new docs::DocumentPanel(parent);
    }
    return nullptr;
}

} // namespace

Controls build(QWidget *window, const WindowSpec &spec)
{
    const double dpi = layoutDpi();
    Controls controls;

    window->setWindowTitle(QString::fromUtf8(spec.caption));
    window->resize(twipsToPixels(spec.clientWidth, dpi), twipsToPixels(spec.clientHeight, dpi));

    for (const ControlSpec &c : spec.controls) {
        QWidget *parent = window;
        if (c.container) {
            // Finds only controls already created in this loop, which is why table order matters.
            parent = controls.widget(QString::fromLatin1(c.container));
            Q_ASSERT_X(parent, "layout::build", "a frame must come before its controls");
            if (!parent)
                parent = window;
        }
        QWidget *w = create(c, parent);
        w->setObjectName(QString::fromLatin1(c.name));
        // Coordinates count from the parent, so those of a control in a frame start at the frame's
        // corner.
        w->setGeometry(twipsToPixels(c.left, c.top, c.width, c.height, dpi));
        if (c.font)
            w->setFont(typefaceFont(c.font->face, c.font->pointSize, c.font->bold));
        // Different widgets draw their text with different palette roles, so the colour is set for
        // all three.
        if (c.textColour) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgb(*c.textColour));
            palette.setColor(QPalette::Text, QColor::fromRgb(*c.textColour));
            palette.setColor(QPalette::ButtonText, QColor::fromRgb(*c.textColour));
            w->setPalette(palette);
        }
        // An explicit hide() keeps the control hidden when its window is shown later.
        if (!c.visible)
            w->hide();
        controls.add(w->objectName(), w);
    }

    QWidget *previous = nullptr;
    for (const char *name : spec.focusOrder) {
        QWidget *w = controls.widget(QString::fromLatin1(name));
        Q_ASSERT_X(w, "layout::build", "focus order names a control of the table");
        if (!w)
            continue;
        // Each call links one pair, so the chain follows the list; a name not found is skipped
        // without breaking it.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    if (!spec.focusOrder.empty()) {
        if (QWidget *first = controls.widget(QString::fromLatin1(spec.focusOrder.front())))
            first->setFocus(Qt::OtherFocusReason);
    }
    return controls;
}

} // namespace app::layout
