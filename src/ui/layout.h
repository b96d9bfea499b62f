#pragma once

#include "typefaces/typefaces.h"

#include <QHash>
#include <QKeySequence>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>

class QAction;
class QMenu;

// Window layouts as tables: every place and size is in twips (1/1440 inch),
// converted to logical pixels at the screen's logical resolution, so that
// 15 twips make a pixel at 96 dots per inch.
namespace ui::layout {

inline constexpr double kTwipsPerInch = 1440.0;

int twipsToPixels(int twips, double logicalDpi);
QRect twipsToPixels(int left, int top, int width, int height, double logicalDpi);

// The logical resolution used for every layout of the program.
double layoutDpi();

enum class Kind {
    Label,
    PushButton,
    TextBox,
    Frame,
    OptionButton,
    HScrollBar,
    DocumentPanel,
};

using typefaces::Typeface;

struct FontSetting
{
    Typeface face = Typeface::MsSansSerif;
    double pointSize = 8.25;
    bool bold = false;
};

struct ScrollSetting
{
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

// One control of a window's layout table.
struct ControlLayout
{
    const char *name;
    Kind kind;
    const char *caption;             // caption or initial text, UTF-8
    int left, top, width, height;    // twips, from the client area or the frame
    const char *container = nullptr; // the frame holding the control
    std::optional<FontSetting> font = {};
    std::optional<QRgb> textColour = {};
    bool visible = true;
    ScrollSetting scroll = {};
    // What assistive technology (a screen reader) reads for the control.
    // Without a name, a control with a caption is named after its caption,
    // its runs of blanks squeezed to one; a text box is named after the
    // label that labels it (below). The description says what a control
    // shows or is for, where its name alone does not.
    const char *accessibleName = nullptr;
    const char *accessibleDescription = nullptr;
    // For a label: the control it stands beside and names. When several
    // labels name the same control, the control takes the name of the one
    // that is shown, and follows it when the window switches labels.
    const char *labelFor = nullptr;
};

// One item of a window's context menu. Its shortcut works in the whole
// window, with the menu open or not. An item without a name is a separator;
// one with items is a submenu of them, under its caption.
struct MenuItemLayout
{
    const char *name;
    const char *caption = nullptr; // UTF-8
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    bool checkable = false; // a check item, off at first
    const char *accessibleDescription = nullptr;
    // Keys of its own, the same on every platform: portable key texts
    // separated by "; ", the first shown in the menu ("Ctrl+Shift+Z;
    // Ctrl+Y"); with a standard shortcut too, only where the platform
    // binds no key to it.
    const char *keys = nullptr;
    // Greyed out at first; the window turns it on when it can do its work.
    bool disabled = false;
    const MenuItemLayout *items = nullptr; // a submenu's items, in order
    int itemCount = 0;
};

struct WindowLayout
{
    const char *caption;
    int clientWidth, clientHeight; // twips, at normal (restored) size
    bool maximised;
    std::span<const ControlLayout> controls;
    std::span<const char *const> focusOrder; // first has the focus at first show
    // What the window is for, read by assistive technology together with
    // its caption.
    const char *accessibleDescription = nullptr;
    // The context menu, in order; none when empty.
    std::span<const MenuItemLayout> contextMenu = {};
};

// The controls of one window, by name, and its context menu.
class Controls
{
public:
    QWidget *widget(const QString &name) const { return m_byName.value(name); }

    template<typename T>
    T *get(const char *name) const
    {
        return qobject_cast<T *>(widget(QString::fromLatin1(name)));
    }

    QAction *action(const char *name) const { return m_actions.value(QString::fromLatin1(name)); }
    QMenu *contextMenu() const { return m_menu; }
    // A submenu of the context menu, by its item's name.
    QMenu *menu(const char *name) const { return m_menus.value(QString::fromLatin1(name)); }

    void add(const QString &name, QWidget *widget) { m_byName.insert(name, widget); }
    void addAction(const QString &name, QAction *action) { m_actions.insert(name, action); }
    void setContextMenu(QMenu *menu) { m_menu = menu; }
    void addMenu(const QString &name, QMenu *menu) { m_menus.insert(name, menu); }

private:
    QHash<QString, QWidget *> m_byName;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QMenu *m_menu = nullptr;
};

// Creates the controls of the table as children of the window (or of their
// frame), places them, and sets captions, fonts, colours, visibility, the
// names and descriptions for assistive technology and the keyboard focus
// order. The window's own caption, size and description are set too, and
// its context menu made, its items' shortcuts added to the window.
Controls build(QWidget *window, const WindowLayout &table);

} // namespace ui::layout
