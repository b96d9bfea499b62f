#pragma once

#include <QString>

namespace lesson {

// What a step says beside its plot: plain text, possibly of several
// lines, empty when it says nothing (at most limits::kCaptionCharacters
// and limits::kExerciseCharacters characters, no NUL).
struct StepText
{
    // A sentence or two under the figure.
    QString caption;
    // What the student is asked about the figure.
    QString exercise;

    bool operator==(const StepText &) const = default;
};

} // namespace lesson
