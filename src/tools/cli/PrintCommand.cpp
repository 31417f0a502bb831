/*
 * Implements the print subcommand, which reads the puzzle through readPrintable and draws its page
 * with a DocumentWriter onto a QPrinterDevice wrapping a high-resolution QPrinter. The target is a
 * named printer, the default printer, or a PDF file; --printer and --pdf exclude each other. With
 * neither option and no default printer, the output falls back to COLLECTION-N.pdf in the current
 * folder. PDF output goes to a temporary .part file, which is renamed over the target only after
 * drawing succeeds, keeping the target's permissions.
 */
#include "tools/cli/PrintCommand.h"

#include "core/io/WriteRule.h"
#include "core/render/DocumentWriter.h"
#include "print/QPrinterDevice.h"
#include "tools/cli/CommandSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace gw {

PrintCommand::PrintCommand()
    : Command(QStringLiteral("print"), QStringLiteral("Prints the page of a puzzle, or prints it into a PDF file."),
        QStringLiteral("print COLLECTION N [--printer NAME | --pdf FILE] [--answer-key]"),
        {QStringLiteral("print COLLECTION N [--printer NAME | --pdf FILE] [--answer-key]")},
        {QStringLiteral("Prints the page of puzzle N on the printer NAME or the default printer, or into the PDF"),
            QStringLiteral("file FILE; without a printer into COLLECTION-N.pdf in the current folder.")})
{
    addCollectionArgument(true);
    addOption(QStringLiteral("printer"), QStringLiteral("the printer (the default printer unless given)"),
        QStringLiteral("NAME"));
    addOption(QStringLiteral("pdf"), QStringLiteral("the PDF file printed into instead of a printer"),
        QStringLiteral("FILE"), Completion::Files);
    addOption(QStringLiteral("answer-key"), QStringLiteral("the answer key instead of the puzzle"));
}

int PrintCommand::execute(const QCommandLineParser &o, CommandContext &context)
{
    const QStringList args = o.positionalArguments();
    const bool named = o.isSet(QStringLiteral("printer"));
    std::optional<QString> pdf;
    if (o.isSet(QStringLiteral("pdf")))
        pdf = o.value(QStringLiteral("pdf"));
    // Two destinations at once cannot both be honoured, so the usage text is shown.
    if (named && pdf)
        return usage(context);
    PuzzleRecord record;
    // A nonzero value from readPrintable is passed on as the command's result.
    if (const int refused = readPrintable(context, args[0], args[1], record))
        return refused;

    QPrinter printer(QPrinter::HighResolution);
    if (named) {
        const QString printerName = o.value(QStringLiteral("printer"));
        // The name is checked against installed printers, so an unknown name fails before anything
        // is drawn.
        if (!QPrinterInfo::availablePrinterNames().contains(printerName))
            return fail(context, QStringLiteral("there is no printer named %1").arg(printerName));
        printer.setPrinterName(printerName);
    } else if (!pdf) {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (!standard.isNull())
            printer.setPrinterName(standard.printerName());
        else
            pdf = QStringLiteral("%1-%2.pdf").arg(QFileInfo(args[0]).completeBaseName(), args[1]);
    }
    // A PDF is printed into a new file beside the one named and takes its
    // place only once the page is complete, so a failed print leaves an
    // existing file as it was; the collection itself is never the target.
    std::optional<QTemporaryFile> part;
    if (pdf) {
        if (WriteRule::sameFile(*pdf, args[0]))
            return fail(context, QStringLiteral("cannot write %1: %2").arg(*pdf, WriteRule::openCollectionMessage()));
        // QTemporaryFile replaces XXXXXX to make the name unique; the file is placed in the PDF's
        // own folder so the final rename stays on one file system.
        part.emplace(QFileInfo(*pdf).absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
        if (!part->open())
            return fail(context, QStringLiteral("cannot write %1: %2").arg(*pdf, part->errorString()));
        // Only the unique name is needed from here on; QPrinter writes the file's content itself.
        part->close();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(part->fileName());
    }

    PrintJob job = commandLineJob(record, args[0]);
    job.options.answerKey = o.isSet(QStringLiteral("answer-key"));
    printer.setDocName(record.title()); // the title of a PDF
    QPrinterDevice device(printer);
    DocumentWriter writer;
    writer.setPrintDevice(&device);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    job.attachTo(writer);
    writer.execute();
    // On failure the .part file is still set to auto-remove, so it is deleted when part goes out
    // of scope.
    if (writer.aborted() || printer.printerState() == QPrinter::Error)
        return fail(context,
            pdf ? QStringLiteral("cannot write %1").arg(*pdf)
                : QStringLiteral("printer %1 did not take the page").arg(printer.printerName()));
    if (part) {
        // QPrinter writes the file when the page ends; it is complete here.
        // It takes the permissions of the file it replaces, or the ones a
        // new file gets.
        struct stat existing
        {
        };
        const QByteArray target = QFile::encodeName(*pdf);
        mode_t mode = 0;
        if (::stat(target.constData(), &existing) == 0) {
            // Only the permission bits are kept, e.g. an existing file with mode 0640 gives 0640.
            mode = existing.st_mode & 07777;
        } else {
            // The umask can only be read by setting it, so it is set to 0 and restored at once; a
            // umask of 022 gives 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::chmod(QFile::encodeName(part->fileName()).constData(), mode);
        // A POSIX rename replaces the target in one step, so the path holds either the old PDF or
        // the complete new one.
        if (std::rename(QFile::encodeName(part->fileName()).constData(), QFile::encodeName(*pdf).constData()) != 0)
            return fail(
                context, QStringLiteral("cannot write %1: %2").arg(*pdf, QString::fromLocal8Bit(std::strerror(errno))));
        // Auto-removal is turned off only after the rename, because the temporary name no longer
        // exists.
        part->setAutoRemove(false);
    }
    context.out << (pdf ? *pdf : QStringLiteral("printed on %1").arg(printer.printerName())) << '\n';
    for (const QString &warning : job.result().overflowWarnings())
        context.err << warning << '\n';
    return 0;
}

} // namespace gw
