/*
 * Turns a window's layout table into child widgets, sized in logical pixels and captioned in the
 * language the program speaks. build() goes through the table in order and records each control by
 * name in a Controls, through which the later steps find frames, labels and focus stops. Linking
 * the labels and setting the tab order therefore wait until the controls exist. The widgets belong
 * to the window through Qt's parent tree, while Controls holds plain pointers, good only as long
 * as the window lives.
 */
#include "ui/layout.h"

#include "ui/controls.h"
#include "docs/documentpanel.h"

#include <QCoreApplication>
#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <cmath>
#include <limits>
#include <vector>

namespace ui::layout {

// Rounds to the nearest pixel, halves away from zero: at 96 dots per inch 100 twips are 6.67, so 7
// pixels.
int twipsToPixels(int twips, double logicalDpi)
{
    return int(std::lround(twips * logicalDpi / kTwipsPerInch));
}

// Each of the four is rounded on its own, so edges that meet in twips may differ by a pixel: at 96
// dots per inch, left 100 and width 100 give 7 + 7 = 14, while a neighbour at left 200 starts at
// 13.
QRect twipsToPixels(int left, int top, int width, int height, double logicalDpi)
{
    return QRect(twipsToPixels(left, logicalDpi), twipsToPixels(top, logicalDpi), twipsToPixels(width, logicalDpi),
                 twipsToPixels(height, logicalDpi));
}

double layoutDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInch();
    return 96.0;
}

namespace {

// A text of a layout table as the user reads it: the tables hold the Italian
// (UTF-8, marked with QT_TRANSLATE_NOOP in the "Layout" context) and the
// language the program speaks translates it here.
QString layoutText(const char *text)
{
    // A null text, as for a control without a caption, gives an empty string and is never passed
    // to the translator.
    return text ? QCoreApplication::translate("Layout", text) : QString();
}

QWidget *create(const ControlLayout &control, QWidget *parent, double dpi)
{
    const QString caption = layoutText(control.caption);
    switch (control.kind) {
    case Kind::Label: {
        auto *label = new QLabel(caption, parent);
        // Without this QLabel guesses the format, and a caption that looks like markup would be
        // rendered as rich text.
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
        // Auto-exclusive buttons exclude one another among those with the same parent, so the
        // options of one frame are a group apart from those of another.
        option->setAutoExclusive(true);
        return option;
    }
    case Kind::HScrollBar: {
        auto *bar = new HorizontalScrollBar(parent);
        // The range comes before the value, which is clamped to it: against Qt's default maximum
        // of 99, a value of 500 would be cut to 99.
        bar->setRange(control.scroll.minimum, control.scroll.maximum);
        bar->setValue(control.scroll.value);
        bar->setSingleStep(control.scroll.smallChange);
        bar->setPageStep(control.scroll.largeChange);
        // A change is reported once, when the value is committed, never
        // while the thumb is being dragged.
        bar->setTracking(false);
        // Lets both the Tab key and a click give the bar the focus, so that it can be worked from
        // the keyboard.
        bar->setFocusPolicy(Qt::StrongFocus);
        return bar;
    }
    case Kind::DocumentPanel:
        return new docs::DocumentPanel(dpi, parent);
    }
    // Reached only by a kind without a case above; build() uses the result at once, so a new Kind
    // needs its case here.
    return nullptr;
}

// What assistive technology reads for a caption: its runs of blanks, which
// only place the words on the button or label, squeezed to one.
QString spokenCaption(const QString &caption)
{
    return caption.simplified();
}

// Gives a control the name of the label beside it that is shown, and
// follows the labels as the window shows and hides them.
class LabelledName : public QObject
{
public:
    // The control is the parent, so this object goes when the control does and needs no other
    // owner. The labels are held by QPointer because they may be destroyed first.
    LabelledName(QWidget *control, const std::vector<QLabel *> &labels)
        : QObject(control)
        , m_control(control)
        , m_labels(labels.begin(), labels.end())
    {
        for (QLabel *label : labels)
            label->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // These two events tell of the label's own show() or hide(), and come even while the
        // window itself is not on screen.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            update();
        // The event is only watched; false lets the label handle it as usual.
        return false;
    }

private:
    void update()
    {
        // The first label shown, else the first one; labels already gone
        // (the window is being taken down) count for nothing.
        const QLabel *shown = nullptr;
        for (const QPointer<QLabel> &label : m_labels) {
            // With the first label hidden and the next two shown, the first is taken, the second
            // replaces it, and the third changes nothing because the choice is no longer hidden.
            // isHidden() is asked, not isVisible(), which is false for every label until the
            // window is shown.
            if (label && (!shown || (shown->isHidden() && !label->isHidden())))
                shown = label;
        }
        if (!shown)
            return;
        const QString name = spokenCaption(shown->text());
        if (m_control->accessibleName() != name)
            m_control->setAccessibleName(name);
    }

    QWidget *m_control;
    std::vector<QPointer<QLabel>> m_labels;
};

void describe(QWidget *w, const ControlLayout &c)
{
    // A name in the table wins over the caption. A text box's caption is its initial content, so
    // it never serves as a name.
    if (c.accessibleName) {
        w->setAccessibleName(layoutText(c.accessibleName));
    } else if (c.caption && c.kind != Kind::TextBox) {
        const QString caption = layoutText(c.caption);
        // A caption that squeezing leaves unchanged gets no name of its own, since Qt already
        // reads the widget's text.
        if (spokenCaption(caption) != caption)
            w->setAccessibleName(spokenCaption(caption));
    }
    if (c.accessibleDescription)
        w->setAccessibleDescription(layoutText(c.accessibleDescription));
}

// Links every label to the control it names: the label becomes the
// control's buddy (its accessible label) and, unless the table names the
// control itself, the control is named after the label that is shown.
void linkLabels(const WindowLayout &table, const Controls &controls)
{
    for (const ControlLayout &c : table.controls) {
        Q_ASSERT_X(!c.labelFor || (controls.get<QLabel>(c.name) && controls.widget(QString::fromLatin1(c.labelFor))),
                   "layout::build", "labelFor links a label to a control of the table");
    }
    for (const ControlLayout &target : table.controls) {
        // Gathered from the target's side because several labels may name one control. They keep
        // the table's order, which decides whose text is used when none is shown.
        std::vector<QLabel *> labels;
        for (const ControlLayout &c : table.controls) {
            if (c.labelFor && qstrcmp(c.labelFor, target.name) == 0) {
                if (auto *label = controls.get<QLabel>(c.name))
                    labels.push_back(label);
            }
        }
        if (labels.empty())
            continue;
        QWidget *control = controls.widget(QString::fromLatin1(target.name));
        for (QLabel *label : labels)
            label->setBuddy(control);
        if (!target.accessibleName)
            new LabelledName(control, labels);
    }
}

} // namespace

namespace {

// Fills a menu and, by recursion, its submenus. The same window is passed down at each level, so
// actions from submenus are registered with it too.
void addMenuItems(QWidget *window, QMenu *menu, std::span<const MenuItemLayout> items, Controls &controls)
{
    for (const MenuItemLayout &item : items) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        if (item.items) {
            QMenu *sub = menu->addMenu(layoutText(item.caption));
            sub->setObjectName(QString::fromLatin1(item.name));
            sub->menuAction()->setObjectName(QString::fromLatin1(item.name));
            if (item.accessibleDescription)
                sub->menuAction()->setStatusTip(layoutText(item.accessibleDescription));
            addMenuItems(window, sub, std::span(item.items, size_t(item.itemCount)), controls);
            controls.addMenu(sub->objectName(), sub);
            continue;
        }
        auto *action = new QAction(layoutText(item.caption), window);
        action->setObjectName(QString::fromLatin1(item.name));
        // keyBindings() is empty where the platform has no key for the standard shortcut. The
        // item's own keys are then used: "Ctrl+Shift+Z; Ctrl+Y" gives the action two shortcuts.
        if (item.shortcut != QKeySequence::UnknownKey && !QKeySequence::keyBindings(item.shortcut).isEmpty()) {
            action->setShortcuts(item.shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        } else if (item.keys) {
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.keys)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setCheckable(item.checkable);
        action->setEnabled(!item.disabled);
        if (item.accessibleDescription)
            action->setStatusTip(layoutText(item.accessibleDescription));
        // Added to the window as well as to the menu: a window shortcut works through the widget
        // that holds the action, even with the menu closed.
        window->addAction(action);
        menu->addAction(action);
        controls.addAction(action->objectName(), action);
    }
}

} // namespace

Controls build(QWidget *window, const WindowLayout &table)
{
    const double dpi = layoutDpi();
    Controls controls;

    window->setWindowTitle(layoutText(table.caption));
    if (table.accessibleDescription)
        window->setAccessibleDescription(layoutText(table.accessibleDescription));
    window->resize(twipsToPixels(table.clientWidth, dpi), twipsToPixels(table.clientHeight, dpi));

    for (const ControlLayout &c : table.controls) {
        QWidget *parent = window;
        if (c.container) {
            // Finds only controls already made, hence a frame's place before its contents. Where
            // asserts are compiled out, a control whose frame is not found goes straight into the
            // window.
            parent = controls.widget(QString::fromLatin1(c.container));
            Q_ASSERT_X(parent, "layout::build", "a frame must come before its controls");
            if (!parent)
                parent = window;
        }
        QWidget *w = create(c, parent, dpi);
        w->setObjectName(QString::fromLatin1(c.name));
        w->setGeometry(twipsToPixels(c.left, c.top, c.width, c.height, dpi));
        if (c.font)
            w->setFont(typefaces::font(c.font->face, c.font->pointSize, c.font->bold));
        if (c.textColour) {
            // Qt's widgets take their text colour from different roles: a label from WindowText, a
            // text box from Text, a button from ButtonText. Setting all three serves whichever
            // kind this is.
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgb(*c.textColour));
            palette.setColor(QPalette::Text, QColor::fromRgb(*c.textColour));
            palette.setColor(QPalette::ButtonText, QColor::fromRgb(*c.textColour));
            w->setPalette(palette);
        }
        // An explicit hide() keeps the control hidden when the window is shown. It must come
        // before linkLabels(), which picks each control's first name by which labels are hidden.
        if (!c.visible)
            w->hide();
        describe(w, c);
        // A repeated name would replace the earlier entry, so names must be unique within a table.
        controls.add(w->objectName(), w);
    }
    linkLabels(table, controls);

    QWidget *previous = nullptr;
    for (const char *name : table.focusOrder) {
        QWidget *w = controls.widget(QString::fromLatin1(name));
        Q_ASSERT_X(w, "layout::build", "focus order names a control of the table");
        if (!w)
            continue;
        // Chains the controls in pairs: for A, B, C the calls are (A, B) and then (B, C). A name
        // that is not found is skipped and the chain closes over it.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    if (!table.focusOrder.empty()) {
        // The window is not shown yet; Qt remembers this control and gives it the focus when the
        // window becomes active.
        if (QWidget *first = controls.widget(QString::fromLatin1(table.focusOrder.front())))
            first->setFocus(Qt::OtherFocusReason);
    }

    if (!table.contextMenu.empty()) {
        auto *menu = new QMenu(window);
        addMenuItems(window, menu, table.contextMenu, controls);
        controls.setContextMenu(menu);
    }
    return controls;
}

} // namespace ui::layout
