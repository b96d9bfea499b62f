/*
 * Asks for a path to save to, a path to open, a printer's settings, or leave to replace a file.
 * Each of these questions holds a DialogGuard, hands over to its installed handler if there is
 * one, and otherwise runs a real dialog. Saving takes the longest path: SaveDialog checks the name
 * through nameProblem() and askReplace() before it closes, while lambdas in askSavePath() keep the
 * width box and the suffix in step with the typed name and the chosen filter.
 */
#include "ui/dialogs.h"

#include <QCoreApplication>

#include "ui/dialogguard.h"

#include "ui/messagebox.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include <unistd.h>

namespace ui {

namespace {

// This slot and the three after it are created at first use and stay empty until a setter assigns
// through the reference.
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

ReplaceHandler &replaceHandler()
{
    static ReplaceHandler handler;
    return handler;
}

// Qt's file dialog, with the program's own checks of the name the user
// confirms: the name is refused with a message where it is too long (Qt's
// only greys out its button), and an existing file is replaced only after
// the program's own question.
class SaveDialog final : public QFileDialog
{
public:
    SaveDialog(QWidget *parent, const QString &title, const QString &folder)
        : QFileDialog(parent, title, folder)
    {
        // nameEdit() and the added width row rely on the widgets and layout of Qt's own dialog,
        // which a native one does not offer. Qt's overwrite question is off because refused() asks
        // already; otherwise the user would be asked twice.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    // The name the user typed, before Qt adds the default suffix to it.
    QLineEdit *nameEdit() const { return findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        const QFileInfo info(files.constFirst());
        // A folder skips the checks and goes to Qt's accept(), which opens it. For a refused name,
        // returning without that call keeps the dialog open for another try.
        if (!info.isDir()) {
            if (refused(info.absoluteFilePath()))
                return;
        }
        QFileDialog::accept();
    }

    // Enter, with a name Qt's dialog takes without a word but will not
    // accept.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == nameEdit()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const QStringList files = selectedFiles();
                const QString problem = files.isEmpty() ? QString() : nameProblem(files.constFirst());
                if (!problem.isEmpty()) {
                    messageBox(problem, this);
                    // The key stops here, so Qt does not handle the same Enter after the message.
                    return true;
                }
            }
        }
        return QFileDialog::eventFilter(watched, event);
    }

private:
    bool refused(const QString &path)
    {
        const QString problem = nameProblem(path);
        if (!problem.isEmpty()) {
            messageBox(problem, this);
            return true;
        }
        // The question comes up only for an existing file; answering no counts as a refusal.
        return QFileInfo::exists(path) && !askReplace(path, this);
    }
};

} // namespace

QString nameProblem(const QString &path)
{
    const QFileInfo info(path);
    // A file that exists already has a name its file system took, so its length needs no check.
    if (info.exists())
        return {};
    // The limit is that of the file system holding the folder. pathconf() gives -1 when it fails,
    // for instance for a missing folder, or when there is no limit; 255 then stands in.
    long longest = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = 255;
    // The length counts encoded bytes: in UTF-8, 130 times "è" makes 260 bytes and exceeds a limit
    // of 255.
    if (QFile::encodeName(info.fileName()).size() <= longest)
        return {};
    return QCoreApplication::translate("Dialogs", "Il nome del file è troppo lungo: al massimo %1 caratteri.")
        .arg(longest);
}

bool askReplace(const QString &path, QWidget *parent)
{
    const DialogGuard open(parent);
    if (const ReplaceHandler &handler = replaceHandler())
        return handler(path);
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(),
                    QCoreApplication::translate("Dialogs", "Il file «%1» esiste già.\nSostituirlo?")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // The file name is part of the message, and markup in it must not be read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("Dialogs", "&Sì"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("Dialogs", "&No"));
    // Enter alone therefore replaces nothing.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<SaveAnswer> askSavePath(const SaveRequest &request, QWidget *parent)
{
    // Declared before the dialog, the guard is destroyed after it, so the window counts as having
    // a dialog open until the dialog is gone. It covers a handler's run as well.
    const DialogGuard open(parent);
    if (const SaveHandler &handler = saveHandler())
        return handler(request);

    SaveDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // With three filters, a request for index 7 selects index 2, and a negative one selects index
    // 0.
    const int selected = std::clamp(request.selectedFilter, 0, int(request.filters.size()) - 1);
    dialog.selectNameFilter(request.filters.value(selected));
    dialog.setDefaultSuffix(request.suffixes.value(selected));
    dialog.selectFile(request.fileName);
    if (QLineEdit *edit = dialog.nameEdit())
        edit->installEventFilter(&dialog);

    // The width, in the chosen type's unit, each type keeping its own.
    QList<SizeChoice> sizes = request.sizes;
    QDoubleSpinBox *width = nullptr;
    int shown = selected;
    if (!sizes.isEmpty()) {
        // If the layout is not a grid, width stays null: the dialog works without the row, and the
        // answer's width is 0.
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
            const int row = grid->rowCount();
            auto *label = new QLabel(QCoreApplication::translate("Dialogs", "&Larghezza:"), &dialog);
            width = new QDoubleSpinBox(&dialog);
            width->setObjectName(QStringLiteral("widthBox"));
            label->setBuddy(width);
            grid->addWidget(label, row, 0);
            grid->addWidget(width, row, 1);
        }
    }
    const auto showSize = [&](int index) {
        if (!width)
            return;
        const SizeChoice size = sizes.value(index);
        width->setEnabled(!size.unit.isEmpty());
        // The spin box rounds and clamps to the settings it has at that moment, so decimals and
        // range must be in place before the value.
        width->setDecimals(size.decimals);
        width->setRange(size.minimum, size.maximum);
        width->setSuffix(QLatin1Char(' ') + size.unit);
        width->setValue(size.value);
        shown = index;
    };
    // The size for the name as typed and the filter chosen; each size keeps
    // the value last given to it.
    int filterShown = selected;
    // Saves the box's value under the old index before showing the new one. If 120 is typed at
    // index 0 and the name then leads to index 1, sizes[0] keeps 120 and shows it again on return.
    // The bounds check covers an index of -1, from a filter not found in the request.
    const auto follow = [&] {
        QLineEdit *edit = dialog.nameEdit();
        const int index = request.sizeOfName && edit ? request.sizeOfName(edit->text(), filterShown) : filterShown;
        if (index == shown)
            return;
        if (width && shown >= 0 && shown < sizes.size())
            sizes[shown].value = width->value();
        showSize(index);
    };
    // follow() does nothing while the index stays the same, so the first size must be shown
    // directly; follow() then switches if the proposed name calls for another.
    showSize(selected);
    follow();
    if (QLineEdit *edit = dialog.nameEdit())
        QObject::connect(edit, &QLineEdit::textChanged, &dialog, follow);

    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        const int index = int(request.filters.indexOf(filter));
        // Must be set before follow(), which reads it.
        filterShown = index;
        follow();
        const QString suffix = request.suffixes.value(index);
        if (suffix.isEmpty())
            return;
        dialog.setDefaultSuffix(suffix);
        // The proposed name follows the type, where it carries one of ours.
        const QFileInfo name(dialog.selectedFiles().value(0));
        // With the suffixes "png" and "svg", choosing the second turns "a.b.png" into "a.b.svg",
        // since only the part after the last dot is exchanged. A name ending in ".v2" stays as
        // typed.
        if (request.suffixes.contains(name.suffix().toLower()))
            dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const int filter = int(request.filters.indexOf(dialog.selectedNameFilter()));
    // A width of 0 tells the caller that the chosen type has none to set.
    const double chosenWidth = width && width->isEnabled() ? width->value() : 0.0;
    return SaveAnswer{dialog.selectedFiles().constFirst(), filter, chosenWidth};
}

std::optional<QString> askOpenPath(const OpenRequest &request, QWidget *parent)
{
    const DialogGuard open(parent);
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
    const DialogGuard open(parent);
    if (const PrintHandler &handler = printHandler())
        return handler(printer);
    // The dialog works on the caller's printer, so accepted settings are found there and only the
    // decision is returned.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

// For this setter and the three below, an empty handler brings the real dialog back.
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

void setReplaceHandler(ReplaceHandler handler)
{
    replaceHandler() = std::move(handler);
}

} // namespace ui
