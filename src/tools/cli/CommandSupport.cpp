/*
 * Shared helpers for the commands: reading one puzzle of a collection for output with the tool's
 * error lines and exit codes, loading the program's settings, flattening multi-line messages onto
 * one line, and building a print job that also looks for pictures beside the collection.
 */
#include "tools/cli/CommandSupport.h"

#include "core/puzzle/PuzzleCollectionFile.h"
#include "tools/cli/Command.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace gw {

int readPrintable(CommandContext &context, const QString &collectionFile, const QString &number, PuzzleRecord &record)
{
    // A free-function counterpart of Command::fail and usageError, with the exit code passed in.
    const auto fail = [&](const QString &message, int code) {
        context.err << "gridwright-cli: " << message << '\n';
        return code;
    };
    const auto n = commandLineNumber(number);
    // A negative number such as "-1" reaches here as a positional word and is refused with code 2.
    if (!n || *n < 0)
        return fail(QStringLiteral("record number %1 is not a number from 0").arg(number), 2);
    const PuzzleCollectionFile collection(collectionFile);
    const auto count = collection.count();
    if (!count)
        return fail(QStringLiteral("cannot read %1: %2").arg(collectionFile, count.error().message), 1);
    // The count is read first so that an out-of-range number gets its own message; for example,
    // with 5 puzzles, N = 5 is refused.
    if (*n >= *count)
        return fail(
            QStringLiteral("%1 holds %2 puzzles; there is no record %3").arg(collectionFile).arg(*count).arg(*n), 1);
    const auto read = collection.read(*n);
    if (!read)
        return fail(QStringLiteral("cannot read %1: %2").arg(collectionFile, read.error().message), 1);
    if (!read->canBeOutput())
        return fail(QStringLiteral("A puzzle has never been generated for this word/clue list. Please create the "
                                   "puzzle first"),
            1);
    // record is written only on success, so it stays untouched whenever a non-zero code is
    // returned.
    record = *read;
    return 0;
}

std::unique_ptr<AppSettings> programSettings(const CommandContext &context)
{
    auto settings = std::make_unique<AppSettings>(context.environment());
    // Only these two groups are loaded; other groups keep whatever AppSettings starts with.
    settings->load(SettingsGroup::FilePaths);
    settings->load(SettingsGroup::PageLayouts);
    return settings;
}

QString oneLine(const QString &text)
{
    // Runs of CR and LF are split on and empty pieces dropped, so "a\r\n\r\nb" becomes "a b".
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return text.split(breaks, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

PrintJob commandLineJob(const PuzzleRecord &record, const QString &collectionFile)
{
    PrintJob job = PrintJob::fromLayout(record);
    // The absolute folder of the collection file is where pictures are looked for.
    job.pictureFolder = QFileInfo(collectionFile).absolutePath();
    return job;
}

} // namespace gw
