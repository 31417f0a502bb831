/*
 * Implements the list, export and import actions of the shape and page layout library commands as
 * one template, instantiated for ShapesFile and PageLayoutFile. execute picks the library file
 * from --library or the data folder. It then matches the action word together with the number of
 * remaining arguments and whether --out is set; any other combination gets the usage text.
 * Overloaded helpers give each record type its own entry text, exchange writer and import path.
 * importFailure turns either library's error kinds into the LibraryKind messages.
 */
#include "tools/cli/LibraryCommand.h"

#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayoutFile.h"
#include "core/shapes/ShapeLibrary.h"
#include "core/shapes/ShapesFile.h"
#include "tools/cli/CommandSupport.h"

#include <QFileInfo>

#include <type_traits>

namespace gw {

namespace {

// These overloads let execute format and export either record type through one call, resolved by
// Record; a new library type needs its own pair.
QString entryText(const ShapeRecord &shape) { return shapeEntryText(shape); }
QString entryText(const PageLayout &layout) { return layoutEntryText(layout, false); }

FileStatus exportFile(const QString &path, const ShapeRecord &shape) { return ShapesFile::exportLay(path, shape); }
FileStatus exportFile(const QString &path, const PageLayout &layout) { return PageLayoutFile::exportPag(path, layout); }

// The record an import added and its entry text, or the message for why
// nothing was added.
struct Imported
{
    qint64 record = -1;
    QString text;
};

// Error is either library's import error type. Read and add failures get their detail appended to
// the kind's message, while a corrupt file gets the fixed message alone.
template <typename Error> QString importFailure(const Error &error, const LibraryKind &kind)
{
    switch (error.kind) {
    case Error::Kind::Corrupt:
        return kind.corrupt;
    case Error::Kind::Read:
        return kind.importError + error.message;
    case Error::Kind::Add:
        return kind.addError + error.message;
    }
    // Reached only for a kind value outside the three cases, which is then reported as corrupt.
    return kind.corrupt;
}

// The windows' import: a shape or a layout gets a name no entry of the
// library has.
tl::expected<Imported, QString> importInto(
    const ShapesFile &, const QString &library, const QString &file, const LibraryKind &kind)
{
    // The existing entry names are gathered first so that importLay can give the imported shape a
    // name none of them has.
    const ShapeLibrary shapes(library);
    QStringList entries;
    for (const ShapeEntry &e : shapes.list().entries)
        entries.append(e.text);
    const auto imported = shapes.importLay(file, entries);
    if (!imported)
        return tl::unexpected(importFailure(imported.error(), kind));
    return Imported{imported->record, shapeEntryText(imported->shape)};
}

tl::expected<Imported, QString> importInto(
    const PageLayoutFile &layouts, const QString &library, const QString &file, const LibraryKind &kind)
{
    // Any read failure, not only a missing file, yields an empty name list, so the import still
    // proceeds.
    const auto all = layouts.readAll();
    const QStringList entries
        = all ? entryTexts(layoutEntries(*all, -1)) : QStringList(); // a missing library has no names yet
    const auto record = importLayout(file, library, entries);
    if (!record)
        return tl::unexpected(importFailure(record.error(), kind));
    // The added record is read back for its entry text; if that read fails, the record number is
    // still reported, with empty text.
    const auto layout = layouts.read(*record);
    return Imported{*record, layout ? layoutEntryText(*layout, false) : QString()};
}

} // namespace

template <typename Library>
LibraryCommand<Library>::LibraryCommand(LibraryKind kind, QString description, QStringList details)
    : Command(QLatin1String(kind.command), std::move(description),
        QStringLiteral("%1 list|export N --out FILE.%2|import FILE.%2 [--library FILE]")
            .arg(QLatin1String(kind.command), QLatin1String(kind.extension)),
        {QStringLiteral("%1 list [--library FILE]").arg(QLatin1String(kind.command)),
            QStringLiteral("%1 export N --out FILE.%2 [--library FILE]")
                .arg(QLatin1String(kind.command), QLatin1String(kind.extension)),
            QStringLiteral("%1 import FILE.%2 [--library FILE]")
                .arg(QLatin1String(kind.command), QLatin1String(kind.extension))},
        std::move(details))
    , m_kind(std::move(kind))
{
    const QString extension = QLatin1String(m_kind.extension);
    addArgument(QStringLiteral("list|export|import"), QStringLiteral("what is done"), Completion::Words,
        {QStringLiteral("list"), QStringLiteral("export"), QStringLiteral("import")});
    addArgument(QStringLiteral("N|FILE.") + extension,
        QStringLiteral("the record exported (counted from 0), or the .%1 file imported").arg(extension),
        Completion::Files, {}, true);
    addOption(QStringLiteral("out"), QStringLiteral("the .%1 file export writes").arg(extension),
        QStringLiteral("FILE.") + extension, Completion::Files);
    addOption(QStringLiteral("library"),
        QStringLiteral("the library (%1 in the data folder unless given)").arg(QLatin1String(m_kind.fileName)),
        QStringLiteral("FILE"), Completion::Files);
}

template <typename Library> int LibraryCommand<Library>::execute(const QCommandLineParser &o, CommandContext &context)
{
    using Record = typename Library::RecordType;
    const QString action = o.positionalArguments().first();
    const QStringList positional = o.positionalArguments().mid(1);
    const bool hasOut = o.isSet(QStringLiteral("out"));

    // settings stays null when --library is given; list relies on that to mark a default only in
    // the data folder's library.
    std::unique_ptr<AppSettings> settings;
    QString path;
    if (o.isSet(QStringLiteral("library"))) {
        path = o.value(QStringLiteral("library"));
    } else {
        settings = programSettings(context);
        path = settings->dataFolder() + QLatin1String(m_kind.fileName);
    }
    const Library library(path);
    // A library file that does not exist lists as empty instead of failing; export and import go
    // through count and importInto instead.
    const auto readAll = [&]() -> FileResult<std::vector<Record>> {
        if (!QFileInfo::exists(path))
            return std::vector<Record>{};
        return library.readAll();
    };

    if (action == QLatin1String("list") && positional.isEmpty() && !hasOut) {
        const auto records = readAll();
        if (!records)
            return fail(context, QStringLiteral("cannot read %1: %2").arg(path, records.error().message));
        // The default layout is the one new puzzles get: "Default Page" of
        // the data folder's library, or record 0 when there is no such record.
        qint64 marked = -1;
        // Only the layout instantiation compiles this block. E.g. with 5 records, defaultPage 3
        // marks record 3, defaultPage 7 or -1 marks record 0, and an empty library marks none.
        if constexpr (std::is_same_v<Record, PageLayout>) {
            if (settings && !records->empty()) {
                const qint64 n = settings->settings.pageLayouts.defaultPage;
                marked = n >= 0 && n < qint64(records->size()) ? n : 0;
            }
        }
        qint64 n = 0;
        for (const Record &r : *records) {
            context.out << n << '\t' << entryText(r) << (n == marked ? "\tdefault" : "") << '\n';
            ++n;
        }
        return 0;
    }

    if (action == QLatin1String("export") && positional.size() == 1 && hasOut) {
        // The number must parse and be non-negative; its upper bound is checked against the count
        // before anything is read.
        const auto n = commandLineNumber(positional.first());
        if (!n || *n < 0)
            return usageError(
                context, QStringLiteral("record number %1 is not a number from 0").arg(positional.first()));
        const auto count = library.count();
        if (!count)
            return fail(context, QStringLiteral("cannot read %1: %2").arg(path, count.error().message));
        // E.g. a library of 4 records accepts 0 to 3, and 4 is refused here rather than inside
        // read.
        if (*n >= *count)
            return fail(
                context, QStringLiteral("%1 holds %2 records; there is no record %3").arg(path).arg(*count).arg(*n));
        const auto record = library.read(*n);
        if (!record)
            return fail(context, QStringLiteral("cannot read %1: %2").arg(path, record.error().message));
        const QString out = o.value(QStringLiteral("out"));
        if (auto ok = exportFile(out, *record); !ok)
            return fail(context, m_kind.exportError + ok.error().message);
        context.out << out << '\n';
        return 0;
    }

    if (action == QLatin1String("import") && positional.size() == 1 && !hasOut) {
        // importInto is chosen by the Library type; path is the library file the record is added
        // to.
        const auto imported = importInto(library, path, positional.first(), m_kind);
        if (!imported)
            return fail(context, imported.error());
        context.out << imported->record << '\t' << imported->text << '\n';
        return 0;
    }
    // Mismatched shapes, such as export without --out or import with it, fall through to here.
    return usage(context);
}

// Explicit instantiations for both library types, since the member definitions live in this file
// rather than in the header.
template class LibraryCommand<ShapesFile>;
template class LibraryCommand<PageLayoutFile>;

} // namespace gw
