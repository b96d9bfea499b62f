/*
 * Asks the user for a section plane in a modal dialog, or gets the answer from an installed
 * handler without showing any window. The result has three outcomes: nullopt when the dialog is
 * not accepted, a SectionAnswer with no plane when the section is to go, and one holding a plane
 * to set. The caller applies the answer, as nothing here changes the lesson.
 */
#include "plot/sectiondialog.h"

#include "ui/dialogguard.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace plotwindow {

namespace {

// The one handler shared by both functions below, built on first use. It starts as an empty
// std::function, which tests false, so the dialog is shown until a handler is set; setting an
// empty one brings the dialog back.
SectionHandler &handler()
{
    static SectionHandler h;
    return h;
}

} // namespace

void setSectionHandler(SectionHandler h)
{
    handler() = std::move(h);
}

std::optional<SectionAnswer> askSection(QWidget *parent, const std::optional<lesson::SectionPlane> &current,
                                        const lesson::SectionPlane &proposal)
{
    if (handler())
        return handler()(current, proposal);
    const lesson::SectionPlane shown = current.value_or(proposal);
    ui::DialogGuard guard(parent);
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("Section", "Sezione"));
    auto *form = new QFormLayout(&dialog);
    auto *height = new QDoubleSpinBox(&dialog);
    height->setObjectName(QStringLiteral("sectionHeight"));
    height->setDecimals(2);
    // The range comes before the value: a spin box starts at 0 to 99.99, and a negative height set
    // first would be clamped to 0.
    height->setRange(-lesson::kSectionMaxHeight, lesson::kSectionMaxHeight);
    height->setValue(shown.h);
    form->addRow(QCoreApplication::translate("Section", "Quota h del piano sull'asse z:"), height);
    auto *angle = new QDoubleSpinBox(&dialog);
    angle->setObjectName(QStringLiteral("sectionAngle"));
    angle->setDecimals(1);
    angle->setRange(-lesson::kSectionMaxAngle, lesson::kSectionMaxAngle);
    angle->setSuffix(QStringLiteral("°"));
    angle->setValue(shown.theta);
    form->addRow(QCoreApplication::translate("Section", "Inclinazione θ:"), angle);
    auto *axes = new QHBoxLayout;
    // The two buttons exclude each other without a QButtonGroup because they share the dialog as
    // parent.
    auto *aboutY = new QRadioButton(QCoreApplication::translate("Section", "intorno a una parallela all'asse y"),
                                    &dialog);
    auto *aboutX = new QRadioButton(QCoreApplication::translate("Section", "intorno a una parallela all'asse x"),
                                    &dialog);
    (shown.aboutX ? aboutX : aboutY)->setChecked(true);
    axes->addWidget(aboutY);
    axes->addWidget(aboutX);
    form->addRow(QCoreApplication::translate("Section", "Asse della rotazione:"), axes);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Section", "Annulla"));
    bool remove = false;
    if (current) {
        QPushButton *removeButton = buttons->addButton(QCoreApplication::translate("Section", "Togli la sezione"),
                                                       QDialogButtonBox::ResetRole);
        // A button with ResetRole sends neither accepted nor rejected, so it closes the dialog
        // itself; the flag tells this acceptance from OK.
        QObject::connect(removeButton, &QPushButton::clicked, &dialog, [&] {
            remove = true;
            dialog.accept();
        });
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Tested before the fields are read, so whatever height and angle they hold are ignored on
    // removal.
    if (remove)
        return SectionAnswer{};
    return SectionAnswer{lesson::SectionPlane{height->value(), angle->value(), aboutX->isChecked()}};
}

} // namespace plotwindow
