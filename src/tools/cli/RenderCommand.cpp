/*
 * Implements the render subcommand, which draws a puzzle page into a PNG, JPEG or BMP picture, or
 * into an SVG or PDF file through VectorPageExport. All options are validated before the puzzle is
 * read: the output extension, the ranges of --width, --dpi and --quality, and the
 * --partial-answers list. The print job is then built from the record and the answer-key, skeleton
 * and partial options are applied. The vector writer or a DocumentWriter at the chosen resolution
 * then saves the page. The output path goes to standard output and overflow warnings to the error
 * stream.
 */
#include "tools/cli/RenderCommand.h"

#include "core/render/DocumentWriter.h"
#include "core/render/VectorPageExport.h"
#include "tools/cli/CommandSupport.h"

#include <QFileInfo>

#include <cmath>

namespace gw {

RenderCommand::RenderCommand()
    : Command(QStringLiteral("render"), QStringLiteral("Draws the page of a puzzle into a picture, SVG or PDF file."),
        QStringLiteral("render COLLECTION N --out FILE [--width PX] [--dpi N] [--answer-key] "
                       "[--partial-answers WORDS] [--partial-letters LETTERS] [--skeleton] [--quality Q]"),
        {QStringLiteral(
             "render COLLECTION N --out FILE [--width PX] [--dpi N] [--answer-key] [--partial-answers WORDS]"),
            QStringLiteral("       [--partial-letters LETTERS] [--skeleton] [--quality Q]")},
        {QStringLiteral("Draws the page of puzzle N into FILE: .png, .jpg, .bmp, .svg or .pdf. A picture is 640"),
            QStringLiteral("pixels wide unless --width says otherwise, or the page at N dots to the inch with --dpi"),
            QStringLiteral("(which also sets the resolution of a vector page). --partial-answers shows the letters of"),
            QStringLiteral("the words given, separated by commas; --partial-letters every square of those letters.")})
{
    using C = Completion;
    addCollectionArgument(true);
    addOption(QStringLiteral("out"), QStringLiteral("the file written: .png, .jpg, .bmp, .svg or .pdf"),
        QStringLiteral("FILE"), C::Files);
    addOption(
        QStringLiteral("width"), QStringLiteral("the picture's width in pixels, 16 to 20000"), QStringLiteral("PX"));
    addOption(QStringLiteral("dpi"), QStringLiteral("the page at N dots to the inch, 10 to 1200"), QStringLiteral("N"));
    addOption(QStringLiteral("answer-key"), QStringLiteral("the answer key instead of the puzzle"));
    addOption(QStringLiteral("partial-answers"), QStringLiteral("the letters of these words, separated by commas"),
        QStringLiteral("WORDS"));
    addOption(
        QStringLiteral("partial-letters"), QStringLiteral("every square of these letters"), QStringLiteral("LETTERS"));
    addOption(QStringLiteral("skeleton"), QStringLiteral("the squares without their fill"));
    addOption(QStringLiteral("quality"), QStringLiteral("the JPEG quality, 1 to 100"), QStringLiteral("Q"));
}

int RenderCommand::execute(const QCommandLineParser &o, CommandContext &context)
{
    const QStringList args = o.positionalArguments();
    if (!o.isSet(QStringLiteral("out")))
        return usage(context);
    const QString out = o.value(QStringLiteral("out"));
    // The suffix is lowered, so OUT.PNG counts as a PNG.
    const QString format = QFileInfo(out).suffix().toLower();
    // Vector formats are recognised by VectorPageExport from the whole path; raster formats are
    // recognised here by the lowered suffix.
    const bool vector = VectorPageExport::handles(out);
    if (!vector && format != QLatin1String("png") && format != QLatin1String("jpg") && format != QLatin1String("bmp"))
        return usageError(context,
            QStringLiteral("%1: the picture format follows the extension: .png, .jpg, .bmp, .svg or .pdf").arg(out));
    // A number option within its range, or the message for a wrong one.
    const auto ranged = [&](const char *name, long long low, long long high, std::optional<int> &into) {
        const QString option = QLatin1String(name);
        // An unset option leaves into empty and is accepted.
        if (!o.isSet(option))
            return true;
        const auto n = commandLineNumber(o.value(option));
        // Bounds are inclusive and checked on the long long before the cast to int: --width 16 and
        // 20000 pass, 15 fails.
        if (!n || *n < low || *n > high)
            return false;
        into = int(*n);
        return true;
    };
    std::optional<int> width;
    if (!ranged("width", 16, 20000, width))
        return usageError(context, QStringLiteral("--width must be a number from 16 to 20000"));
    std::optional<int> dpi;
    if (!ranged("dpi", 10, 1200, dpi))
        return usageError(context, QStringLiteral("--dpi must be a number from 10 to 1200"));
    std::optional<int> quality;
    if (!ranged("quality", 1, 100, quality))
        return usageError(context, QStringLiteral("--quality must be a number from 1 to 100"));
    QStringList partialWords;
    if (o.isSet(QStringLiteral("partial-answers"))) {
        // Empty pieces are dropped, e.g. "cat, ,dog," gives cat and dog, while a value of only
        // commas is refused below.
        for (const QString &word : o.value(QStringLiteral("partial-answers")).split(QLatin1Char(','))) {
            if (!word.trimmed().isEmpty())
                partialWords.append(word.trimmed());
        }
        if (partialWords.isEmpty())
            return usageError(context, QStringLiteral("--partial-answers needs words separated by commas"));
    }
    // The puzzle is read only after every option has passed, so a bad option never opens the
    // collection.
    PuzzleRecord record;
    if (const int refused = readPrintable(context, args[0], args[1], record))
        return refused;

    PrintJob job = commandLineJob(record, args[0]);
    job.options.answerKey = o.isSet(QStringLiteral("answer-key"));
    // Without --skeleton, useBoxes keeps whatever value commandLineJob gave it.
    if (o.isSet(QStringLiteral("skeleton")))
        job.options.useBoxes = false;
    if (o.isSet(QStringLiteral("partial-letters"))) {
        job.options.partialLetters = true;
        // Only the first 25 characters of the given letters are kept.
        job.options.letters = o.value(QStringLiteral("partial-letters")).left(25);
    }
    if (!partialWords.isEmpty()) {
        // The words shown, as the partial-answer chooser marks them: every
        // entry whose word is one of them, letter case aside.
        job.options.partialAnswer = true;
        for (const QString &word : partialWords) {
            bool found = false;
            // Word indices run from 1 to usedWordCount, while partialSelection counts from 0,
            // hence i - 1.
            for (int i = 1; i <= record.usedWordCount(); ++i) {
                // Every matching entry is marked, so a word used twice is shown in both places; a
                // word that matches no entry stops the command.
                if (record.word(i).trimmed().compare(word, Qt::CaseInsensitive) == 0) {
                    job.partialSelection[std::size_t(i - 1)] = true;
                    found = true;
                }
            }
            if (!found)
                return fail(context, QStringLiteral("%1 is not a word of the puzzle").arg(word));
        }
    }
    FileStatus saved;
    if (vector) {
        // Without --dpi, the vector page uses VectorPageExport::Dpi.
        saved = VectorPageExport::write(out, job, dpi.value_or(VectorPageExport::Dpi));
    } else {
        // At --dpi the page is that many pixels to the inch, lines and fonts
        // keeping their size on paper; --width alone draws at 96 to the inch.
        DocumentWriter writer(dpi.value_or(96), dpi.value_or(96));
        job.attachTo(writer);
        // E.g. --dpi 300 on a page 8.5 inches wide gives 2550 pixels; --width overrides this when
        // both are given, and with neither the width is 640.
        const int pixels = width.value_or(
            dpi ? int(std::lround(PaperSpec::of(record.pageLayout()).pageInches().width() * *dpi)) : 640);
        if (format == QLatin1String("png"))
            saved = writer.savePng(pixels, out);
        else if (format == QLatin1String("jpg"))
            saved = writer.saveJpeg(pixels, quality.value_or(100), out);
        else
            saved = writer.saveBitmap(pixels, out);
    }
    if (!saved)
        return fail(context, QStringLiteral("cannot write %1: %2").arg(out, saved.error().message));
    context.out << out << '\n';
    for (const QString &warning : job.result().overflowWarnings())
        context.err << warning << '\n';
    return 0;
}

} // namespace gw
