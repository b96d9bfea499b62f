/*
 * Asks for the handout's options in a modal dialog built on the stack and returns them as a new
 * choice, or nothing when it is cancelled. The controls start from the proposed choice and are
 * read back only after the dialog has been accepted. An installed handler takes the dialog's
 * place, still under the DialogGuard, and its answer is returned unchanged.
 */
#include "ui/worksheetdialog.h"

#include "ui/dialogguard.h"


#include <QCoreApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

namespace {

WorksheetHandler &worksheetHandler()
{
    static WorksheetHandler handler;
    return handler;
}

constexpr int kPerPage[] = {1, 2, 4, 6};

} // namespace

std::optional<WorksheetChoice> askWorksheet(const WorksheetChoice &proposed, QWidget *parent)
{
    const DialogGuard open(parent);
    if (const WorksheetHandler &handler = worksheetHandler())
        return handler(proposed);

    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "Foglio di lavoro"));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto *form = new QFormLayout;
    auto *perPage = new QComboBox;
    for (const int n : kPerPage) {
        perPage->addItem(QString::number(n), n);
        // The first item added becomes current by itself, so a proposed count that is not listed
        // leaves 1 selected.
        if (n == proposed.perPage)
            perPage->setCurrentIndex(perPage->count() - 1);
    }
    form->addRow(QCoreApplication::translate("Dialogs", "&Figure per pagina:"), perPage);
    auto *portrait = new QRadioButton(QCoreApplication::translate("Dialogs", "&Verticale"));
    auto *landscape = new QRadioButton(QCoreApplication::translate("Dialogs", "&Orizzontale"));
    (proposed.landscape ? landscape : portrait)->setChecked(true);
    auto *orientation = new QVBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    form->addRow(QCoreApplication::translate("Dialogs", "Pagina:"), orientation);
    auto *solutions = new QCheckBox(
        QCoreApplication::translate("Dialogs", "Con le &soluzioni (i valori nella legenda)"));
    solutions->setChecked(proposed.solutions);
    form->addRow(solutions);

    auto *buttons = new QDialogButtonBox;
    QPushButton *save = buttons->addButton(QCoreApplication::translate("Dialogs", "Salva &PDF..."),
                                           QDialogButtonBox::AcceptRole);
    QPushButton *print = buttons->addButton(QCoreApplication::translate("Dialogs", "S&tampa..."),
                                            QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("Dialogs", "Annulla"), QDialogButtonBox::RejectRole);
    save->setDefault(true);
    // Both buttons accept the dialog, so its result cannot tell them apart; this variable does.
    bool printing = proposed.print;
    // The order in which the click's slots run does not matter: accept() only ends the dialog's
    // loop, and exec() returns after they have all run.
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] { printing = false; });
    QObject::connect(print, &QPushButton::clicked, &dialog, [&] { printing = true; });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The controls were made without a parent; laying them out here makes them children of the
    // dialog, which deletes them when it goes out of scope.
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    WorksheetChoice choice;
    choice.perPage = perPage->currentData().toInt();
    choice.landscape = landscape->isChecked();
    choice.solutions = solutions->isChecked();
    choice.print = printing;
    return choice;
}

void setWorksheetHandler(WorksheetHandler handler)
{
    worksheetHandler() = std::move(handler);
}

} // namespace ui
