#pragma once

#include <QtGlobal>

// Every limit on a lesson, in one place; docs/lesson-format.md gives them
// and docs/lesson.schema.json states those a schema can.
namespace lesson::limits {

// The plots a lesson holds at most, on the plot window and in a file: each
// is drawn again at every change of the whole drawing.
inline constexpr int kPlots = 100000;

// The size of a lesson's file at most: a lesson of kPlots plots without
// text, as the program writes it, stays below (19 MB with whole numbers,
// 27 MB with every number in full); a lesson whose text takes it past is
// not saved, since it would not open.
inline constexpr qint64 kFileBytes = 32 * 1024 * 1024;

// The text a lesson carries, in characters (Unicode code points, as JSON
// Schema's maxLength counts them): its title, a line over the lesson; each
// plot's caption, a sentence or two under its figure; and each plot's
// exercise, a few paragraphs for the student.
inline constexpr int kTitleCharacters = 200;
inline constexpr int kCaptionCharacters = 500;
inline constexpr int kExerciseCharacters = 4000;

// The steps the undo history keeps at most: past it the oldest goes. Each
// step holds at most a lesson's plots and their texts, twice for a lesson
// opened; kUndoBytes bounds their memory as well.
inline constexpr int kUndoSteps = 1000;

// The memory the undo history's plots and texts take at most: a step that
// would take it past lets go of the oldest steps, which can no longer be
// undone. About 5 lessons opened of kPlots plots without text (each step
// holds the lesson before and the lesson opened); thousands of ordinary
// ones.
inline constexpr qint64 kUndoBytes = qint64(64) << 20;

// How deep objects and lists may nest in a lesson's file: a lesson itself
// needs 3 levels (the lesson, its list of plots, a plot); the rest is room
// for keys a later version may add.
inline constexpr int kDepth = 64;

// The palette a plot's colour indexes: 0 to kPaletteSize - 1.
inline constexpr int kPaletteSize = 16;

} // namespace lesson::limits
