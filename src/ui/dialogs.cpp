#include "ui/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace ui {

namespace {

SaveHandler &saveHandler()
{
    static SaveHandler handler;
    return handler;
}

OpenHandler &openHandler()
{
    static OpenHandler handler;
    return handler;
}

PrintHandler &printHandler()
{
    static PrintHandler handler;
    return handler;
}

} // namespace

std::optional<SaveAnswer> askSavePath(const SaveRequest &request, QWidget *parent)
{
    if (const SaveHandler &handler = saveHandler())
        return handler(request);

    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    const int selected = std::clamp(request.selectedFilter, 0, int(request.filters.size()) - 1);
    dialog.selectNameFilter(request.filters.value(selected));
    dialog.setDefaultSuffix(request.suffixes.value(selected));
    dialog.selectFile(request.fileName);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString &filter) {
        const QString suffix = request.suffixes.value(int(request.filters.indexOf(filter)));
        if (suffix.isEmpty())
            return;
        dialog.setDefaultSuffix(suffix);
        // The proposed name follows the type, where it carries one of ours.
        const QFileInfo name(dialog.selectedFiles().value(0));
        if (request.suffixes.contains(name.suffix().toLower()))
            dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveAnswer{dialog.selectedFiles().constFirst(), int(request.filters.indexOf(dialog.selectedNameFilter()))};
}

std::optional<QString> askOpenPath(const OpenRequest &request, QWidget *parent)
{
    if (const OpenHandler &handler = openHandler())
        return handler(request);

    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool askPrint(QPrinter &printer, const QString &title, QWidget *parent)
{
    if (const PrintHandler &handler = printHandler())
        return handler(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

void setSaveHandler(SaveHandler handler)
{
    saveHandler() = std::move(handler);
}

void setOpenHandler(OpenHandler handler)
{
    openHandler() = std::move(handler);
}

void setPrintHandler(PrintHandler handler)
{
    printHandler() = std::move(handler);
}

} // namespace ui
