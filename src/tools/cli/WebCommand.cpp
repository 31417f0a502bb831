/*
 * Implements the web subcommand. It reads one puzzle from a collection and fills a WebPage::Job
 * from three sources: the program's default settings, the puzzle's title and the command's
 * options. WebPage then plans the files before writing them. Planning comes first so that
 * replacing existing files can be refused unless --yes is given; only after that does
 * WebPage::write run. A DocumentWriter attached to the puzzle's print job supplies the JPEG of the
 * printed page on demand. Written files are then listed on standard output, and pictures left out
 * and overflow warnings on standard error.
 */
#include "tools/cli/WebCommand.h"

#include "core/config/AppSettings.h"
#include "core/render/DocumentWriter.h"
#include "core/render/LayoutImage.h"
#include "core/web/WebPage.h"
#include "tools/cli/CommandSupport.h"

#include <QDir>
#include <QFileInfo>

namespace gw {

namespace {

// A page's file name from a puzzle's title: without the characters a file
// name or a page's address must not hold. The printable page has a name of
// its own, so the two kinds of page of one puzzle live side by side.
QString pageNameOf(const QString &title, bool printable)
{
    QString name = title;
    static const QString refused = QStringLiteral("\"#*/<>?|\\:");
    // Control characters below 0x20 go along with the listed ones, e.g. "Who? Me/You" becomes "Who
    // MeYou".
    name.removeIf([](QChar c) { return refused.contains(c) || c.unicode() < 0x20; });
    // Trimming runs after removal, so spaces left at either end by removed characters also go;
    // leading dots are then stripped, e.g. "..Trip" gives "Trip".
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // A title with nothing left (empty, or only refused characters, spaces and dots) falls back to
    // "puzzle", giving "puzzle.htm" or "puzzle (printable).htm".
    return (name.isEmpty() ? QStringLiteral("puzzle") : name)
        + (printable ? QStringLiteral(" (printable).htm") : QStringLiteral(".htm"));
}

} // namespace

// Passes the command's name, summary, usage line, wrapped usage lines and help paragraphs to the
// Command base, then registers the arguments and options that execute reads back from the parser.
WebCommand::WebCommand()
    : Command(QStringLiteral("web"), QStringLiteral("Writes a playable or printable web page of a puzzle."),
        QStringLiteral("web COLLECTION N --out FOLDER [--template FILE] [--printable] [--yes] "
                       "[--check] [--reveal] [--timer] [--full]"),
        {QStringLiteral("web COLLECTION N --out FOLDER [--template FILE] [--printable] [--yes]"),
            QStringLiteral("    [--check] [--reveal] [--timer] [--full]")},
        {QStringLiteral("Writes a web page of puzzle N into FOLDER, named after its title: a playable page (the"),
            QStringLiteral("play file, the player, its files, the sounds and the layout's pictures beside it) or"),
            QStringLiteral("with --printable a page \"TITLE (printable).htm\" showing the printed page as a JPEG"),
            QStringLiteral("picture. The page's title is the puzzle's; the other page options are the program's"),
            QStringLiteral("defaults, except that a playable page offers checking and revealing letters and words"),
            QStringLiteral("with --check, giving up (every answer shown) with --reveal, a timer with --timer, and all"),
            QStringLiteral("three with --full. The template is the one that"),
            QStringLiteral("comes with the program unless --template names another. Every file written is listed,"),
            QStringLiteral("one a line, the page first. A file already in FOLDER that is not the page's own is"),
            QStringLiteral("replaced only with --yes; the collection itself never is.")})
{
    using C = Completion;
    addCollectionArgument(true);
    // Although declared as an option, --out is required in practice: execute returns the usage
    // result when it is missing.
    addOption(QStringLiteral("out"), QStringLiteral("the folder the page is written into"), QStringLiteral("FOLDER"),
        C::Folders);
    addOption(QStringLiteral("template"), QStringLiteral("the page template (the program's unless given)"),
        QStringLiteral("FILE"), C::Files);
    // The options declared without a value name are flags; execute only tests isSet on them.
    addOption(QStringLiteral("printable"), QStringLiteral("the printable page instead of the playable one"));
    addOption(QStringLiteral("yes"), QStringLiteral("replace files in FOLDER that are not the page's own"));
    addOption(QStringLiteral("check"), QStringLiteral("the page offers checking and revealing letters and words"));
    addOption(QStringLiteral("reveal"), QStringLiteral("the page offers giving up"));
    addOption(QStringLiteral("timer"), QStringLiteral("the page has a timer"));
    // --full is not exclusive with the three flags it covers; execute ORs it into each of them.
    addOption(QStringLiteral("full"), QStringLiteral("checking, giving up and the timer"));
}

int WebCommand::execute(const QCommandLineParser &o, CommandContext &context)
{
    const QStringList args = o.positionalArguments();
    // Without --out there is nowhere to write, so the command returns the usage result before
    // reading anything.
    if (!o.isSet(QStringLiteral("out")))
        return usage(context);
    const QString out = o.value(QStringLiteral("out"));
    PuzzleRecord record;
    // Any nonzero result from readPrintable ends the command with that code; only on zero does it
    // go on with record.
    if (const int refused = readPrintable(context, args[0], args[1], record))
        return refused;

    const ConfigEnvironment env = context.environment();
    const AppSettings settings(env);
    const Settings &defaults = settings.defaults();
    const bool printable = o.isSet(QStringLiteral("printable"));
    // The program folder is absolute and ends with a slash so that the template file names below
    // can be appended directly.
    const QString programFolder = QDir(env.programFolder).absolutePath() + QLatin1Char('/');

    WebPage::Job job;
    job.kind = printable ? WebPage::Kind::Printable : WebPage::Kind::Playable;
    // The page options start as the program defaults. Only the title comes from the puzzle, and
    // only when it is non-blank after trimming, so a blank title keeps the default web title.
    job.html = defaults.html;
    if (const QString title = record.title().trimmed(); !title.isEmpty())
        job.html.webTitle = title;
    const bool full = o.isSet(QStringLiteral("full"));
    // Each feature is on when its own flag or --full is given, e.g. --check alone turns on only
    // the check button.
    job.html.showCheckPuzzleButton = full || o.isSet(QStringLiteral("check"));
    job.html.showIGiveUpButton = full || o.isSet(QStringLiteral("reveal"));
    job.html.showGameTimer = full || o.isSet(QStringLiteral("timer"));
    job.puzzleOptions = defaults.puzzleOptions;
    job.jpegQuality = defaults.graphics.jpegQuality;
    job.programFolder = programFolder;
    // The data folder is the collection file's own folder, made absolute and ending with a slash
    // like the program folder.
    job.dataFolder = QFileInfo(args[0]).absolutePath() + QLatin1Char('/');
    job.programName = env.programName;
    // A given --template is used as typed; otherwise the template in the program folder that
    // matches the page kind.
    job.templateFile = o.isSet(QStringLiteral("template"))
        ? o.value(QStringLiteral("template"))
        : programFolder + (printable ? WebPage::PrintableTemplateName : WebPage::PlayableTemplateName);
    // The page name comes from the raw title cleaned by pageNameOf and is made absolute inside the
    // --out folder.
    job.pageFile = QDir(out).absoluteFilePath(pageNameOf(record.title(), printable));
    // Stops before planning when the page path is the template itself, so the page's file cannot
    // be the one it is built from.
    if (WebPage::isTemplateFile(job.pageFile, {job.templateFile}))
        return fail(context, QStringLiteral("%1 is the template; choose another folder").arg(job.pageFile));

    // The print job built from the record supplies the across and down labels copied into the page
    // job.
    PrintJob printJob = commandLineJob(record, args[0]);
    job.record = record;
    job.acrossLabel = printJob.acrossLabel;
    job.downLabel = printJob.downLabel;
    job.collectionFile = args[0];
    // A command line asks nothing: a missing picture is left out and said.
    job.isPicture = LayoutImage::isPicture;
    DocumentWriter writer;
    // The writer is attached to the print job before any picture is requested. The lambda captures
    // writer by reference, so it is valid only while this function runs, which covers both plan
    // and write.
    printJob.attachTo(writer);
    job.renderPicture = [&writer](int width, int quality) { return writer.jpegBytes(width, quality); };
    // Planning reports failures and lists the existing files the page would replace, all before
    // anything is written.
    const auto plan = WebPage::plan(job);
    if (!plan)
        return fail(context, oneLine(plan.error().text));
    // Existing files to replace stop the command unless --yes is given; the refusal names them and
    // points at the flag.
    if (!plan->replaces.isEmpty() && !o.isSet(QStringLiteral("yes")))
        return fail(context,
            oneLine(WebPage::replaceRefusal(plan->replaces, job.programName).text)
                + QStringLiteral(" (--yes replaces them)"));
    // Writing uses the same job together with the accepted plan.
    const auto made = WebPage::write(job, *plan);
    if (!made)
        return fail(context, oneLine(made.error().text));
    // What was written, one file a line, the page first.
    for (const QString &file : made->files)
        context.out << file << '\n';
    // Pictures left out do not fail the command: each is named on standard error and the exit code
    // stays 0.
    for (const QString &left : made->picturesLeftOut)
        context.err << "gridwright-cli: picture not copied: " << left << '\n';
    // Overflow warnings from the print job's result come last, also without changing the exit
    // code.
    for (const QString &warning : printJob.result().overflowWarnings())
        context.err << warning << '\n';
    return 0;
}

} // namespace gw
