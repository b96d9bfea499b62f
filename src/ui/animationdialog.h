#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The dialog that asks for an animation: which value, from where to where,
// in how many frames over how long, and whether to show it in the window
// or save it. One function with a seam for tests, as the file dialogs.
namespace ui {

struct AnimationRequest
{
    // The values that can run, by name ("q", "m", ..., "alfa", "beta"),
    // and the one proposed.
    QStringList values;
    int value = 0;
    // The start and end proposed for each value, in the values' order.
    QList<double> from, to;
    int frames = 36;
    double seconds = 3.0;
    int mostFrames = 1000;
    double mostSeconds = 600.0;
};

struct AnimationAnswer
{
    int value = 0;
    double from = 0.0, to = 0.0;
    int frames = 0;
    double seconds = 0.0;
    // "Salva...": saved to a file the user names next; else shown in the
    // window ("Mostra").
    bool save = false;
};

// Asks, modal: "Anima", the value's list, "Da", "A", "Fotogrammi",
// "Durata (s)", and "Mostra", "Salva..." and "Annulla". Nothing when the
// user cancels.
std::optional<AnimationAnswer> askAnimation(const AnimationRequest &request, QWidget *parent = nullptr);

// Test seam: while a handler is installed, askAnimation hands it the
// request and returns its answer instead of opening the dialog.
using AnimationHandler = std::function<std::optional<AnimationAnswer>(const AnimationRequest &)>;
void setAnimationHandler(AnimationHandler handler);

} // namespace ui
