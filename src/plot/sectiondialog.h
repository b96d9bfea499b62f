#pragma once

#include "lesson/sectionplane.h"

#include <functional>
#include <optional>

class QWidget;

// "Sezione...": the plane that cuts the last plot's cone, asked of the user
// in a small dialog over the plot window: its height h on the z axis, its
// tilt theta in degrees and the axis the tilt turns about (y or x). OK sets
// it, "Togli la sezione" takes it away, Annulla leaves it as it was.
namespace plotwindow {

struct SectionAnswer
{
    // Nothing: take the section away.
    std::optional<lesson::SectionPlane> plane;
};

// The dialog opened on the plane given (or, with none, on the proposal):
// nothing when the user cancels.
std::optional<SectionAnswer> askSection(QWidget *parent, const std::optional<lesson::SectionPlane> &current,
                                        const lesson::SectionPlane &proposal);

// In place of the dialog, for tests: the handler answers it.
using SectionHandler = std::function<std::optional<SectionAnswer>(const std::optional<lesson::SectionPlane> &,
                                                                  const lesson::SectionPlane &)>;
void setSectionHandler(SectionHandler handler);

} // namespace plotwindow
