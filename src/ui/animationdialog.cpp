/*
 * Asks the user for the settings of an animation and returns them, or nothing on cancel.
 * askAnimation() first looks in the shared slot that setAnimationHandler() fills and, if a handler
 * is there, passes it the request. Otherwise it builds a modal dialog from the request, runs it
 * and reads the widgets back into the answer.
 */
#include "ui/animationdialog.h"

#include "ui/dialogguard.h"
#include "ui/messagebox.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace ui {

namespace {

// Created at the first call and empty until a handler is set; the returned reference serves both
// for reading and for assigning.
AnimationHandler &handlerSlot()
{
    static AnimationHandler handler;
    return handler;
}

QDoubleSpinBox *numberBox(double value, double minimum, double maximum, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    // Decimals and range go in before the value, because the spin box rounds and clamps a value as
    // it is set: under its default upper limit of 99.99, a start of 500 would be cut.
    box->setDecimals(2);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

std::optional<AnimationAnswer> askAnimation(const AnimationRequest &request, QWidget *parent)
{
    const DialogGuard open(parent);
    if (const AnimationHandler &handler = handlerSlot())
        return handler(request);

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Anima"));
    auto *form = new QFormLayout(&dialog);
    auto *value = new QComboBox(&dialog);
    value->addItems(request.values);
    value->setCurrentIndex(request.value);
    auto *from = numberBox(request.from.value(request.value), -1e6, 1e6, &dialog);
    auto *to = numberBox(request.to.value(request.value), -1e6, 1e6, &dialog);
    auto *frames = new QSpinBox(&dialog);
    frames->setRange(2, request.mostFrames);
    frames->setValue(request.frames);
    auto *seconds = numberBox(request.seconds, 0.01, request.mostSeconds, &dialog);
    form->addRow(QStringLiteral("Valore"), value);
    form->addRow(QStringLiteral("Da"), from);
    form->addRow(QStringLiteral("A"), to);
    form->addRow(QStringLiteral("Fotogrammi"), frames);
    form->addRow(QStringLiteral("Durata (s)"), seconds);
    // Another value proposes its own start and end.
    QObject::connect(value, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        // This overwrites whatever was typed for the previous value. A list with no entry at the
        // index gives 0.
        from->setValue(request.from.value(index));
        to->setValue(request.to.value(index));
    });
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *show = buttons->addButton(QStringLiteral("Mostra"), QDialogButtonBox::AcceptRole);
    QPushButton *save = buttons->addButton(QStringLiteral("Salva..."), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    show->setDefault(true);
    bool saving = false;
    // Both buttons accept, so this flag alone tells them apart. accept() merely ends the loop
    // inside exec(), which returns after the click has reached all its slots, so the order of the
    // two slots does not matter.
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] { saving = true; });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    AnimationAnswer answer;
    answer.value = value->currentIndex();
    answer.from = from->value();
    answer.to = to->value();
    answer.frames = frames->value();
    answer.seconds = seconds->value();
    answer.save = saving;
    return answer;
}

void setAnimationHandler(AnimationHandler handler)
{
    // An empty handler brings the dialog back.
    handlerSlot() = std::move(handler);
}

} // namespace ui
