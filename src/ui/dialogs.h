#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

// The file and print dialogs, each through one function with a seam for
// tests, like the message box: no test waits on a modal dialog.
namespace ui {

struct SaveRequest
{
    QString title;
    QString folder;            // where the dialog starts
    QString fileName;          // the name it proposes
    QStringList filters;       // "PNG (*.png)", ...
    QStringList suffixes;      // the suffix of each filter, without the dot
    int selectedFilter = 0;
};

struct SaveAnswer
{
    QString path;
    int filter = 0; // the filter chosen
};

// Asks for the name of a file to save: Qt's file dialog, modal, with the
// filters. A name typed without a suffix takes the chosen filter's, and
// choosing another filter changes the proposed name's suffix. Nothing when
// the user cancels.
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

} // namespace ui
