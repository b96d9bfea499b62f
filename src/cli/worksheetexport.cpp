/*
 * Reads a lesson, lays it out as a worksheet and saves that as a PDF, stopping at the first step
 * that fails and returning its error text with kFailed.
 */
#include "cli/worksheetexport.h"

#include "lesson/lessonfile.h"
#include "worksheet/worksheet.h"

#include <QCoreApplication>
#include <QDir>

namespace cli {

Outcome exportWorksheet(const WorksheetRequest &request)
{
    const lesson::ReadResult read = lesson::readLessonFile(request.lessonPath);
    // Returning here keeps the target untouched and the dereference below valid.
    if (!read.lesson)
        return {kFailed, QStringLiteral("cono-assonometria: ") + read.error, 0};
    const QString error = worksheet::savePdf(request.target, worksheet::sheetOf(*read.lesson), request.options);
    // An empty text is savePdf's success.
    if (!error.isEmpty())
        return {kFailed,
                QCoreApplication::translate("Export", "cono-assonometria: «%1»: %2")
                    .arg(QDir::toNativeSeparators(request.target), error),
                0};
    return {};
}

} // namespace cli
