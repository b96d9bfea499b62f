#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

// The file and print dialogs, each through one function with a seam for
// tests, like the message box: no test waits on a modal dialog.
namespace ui {

// The size a figure is saved at, asked beside the file's name: a width in
// the unit of the chosen type.
struct SizeChoice
{
    QString unit;     // "pixel", "cm"
    double value = 0; // proposed
    double minimum = 1;
    double maximum = 100000;
    int decimals = 0;
};

struct SaveRequest
{
    QString title;
    QString folder;       // where the dialog starts
    QString fileName;     // the name it proposes
    QStringList filters;  // "PNG (*.png)", ...
    QStringList suffixes; // the suffix of each filter, without the dot
    int selectedFilter = 0;
    // The size asked with each filter, in the filters' order; none asks
    // for no size.
    QList<SizeChoice> sizes;
    // Which of the sizes the name as it is typed asks for, with the filter
    // chosen (their indices): the width field shows its unit. None: the
    // chosen filter's.
    std::function<int(const QString &name, int filter)> sizeOfName;
};

struct SaveAnswer
{
    QString path;
    int filter = 0; // the filter chosen
    // The width given, in the unit of the size shown at the end (the name's,
    // where sizeOfName is given); 0 when none was asked.
    double width = 0;
};

// Asks for the name of a file to save: Qt's file dialog, modal, with the
// filters and, under them, the width of the figure for the chosen filter.
// A name typed without a suffix takes the chosen filter's, and choosing
// another filter changes the proposed name's suffix. A name too long for
// the folder's file system is refused with a message; an existing file is
// replaced only when askReplace says so. Nothing when the user cancels.
std::optional<SaveAnswer> askSavePath(const SaveRequest &request, QWidget *parent = nullptr);

struct OpenRequest
{
    QString title;
    QString folder;      // where the dialog starts
    QStringList filters; // "Lezione (*.cono)", ...
};

// Asks for the name of an existing file to open: Qt's file dialog, modal,
// with the filters. Nothing when the user cancels.
std::optional<QString> askOpenPath(const OpenRequest &request, QWidget *parent = nullptr);
// Asks whether an existing file is to be replaced ("Sì", "No").
bool askReplace(const QString &path, QWidget *parent = nullptr);

// The problem, if any, with a name for a new file: too long for the file
// system of its folder. An empty text when there is none.
QString nameProblem(const QString &path);

// Asks the user where and how to print, with Qt's print dialog; true to go
// on and print.
bool askPrint(QPrinter &printer, const QString &title, QWidget *parent = nullptr);

// Test seams: while a handler is installed, the function hands it the
// request and returns its answer instead of opening the dialog.
using SaveHandler = std::function<std::optional<SaveAnswer>(const SaveRequest &)>;
void setSaveHandler(SaveHandler handler);
using OpenHandler = std::function<std::optional<QString>(const OpenRequest &)>;
void setOpenHandler(OpenHandler handler);
using PrintHandler = std::function<bool(QPrinter &)>;
void setPrintHandler(PrintHandler handler);
using ReplaceHandler = std::function<bool(const QString &path)>;
void setReplaceHandler(ReplaceHandler handler);

} // namespace ui
