/*
 * Connects the shape windows to the shapes file. list reads every record, builds "WxH name"
 * entries with their record numbers, notes the first record with the same shape as a given one,
 * and sorts the entries. replace and exportLay work on record numbers from that listing.
 * shapeCopyName and importLay give an added shape a name whose list text differs from the given
 * entries.
 */
#include "core/shapes/ShapeLibrary.h"

#include "core/text/Cp1252.h"
#include "core/text/FormatNumber.h"
#include "core/text/UniqueName.h"

#include <algorithm>

namespace gw {

namespace {

QString sizeText(const ShapeRecord &shape)
{
    return formatNumber(shape.width()) + QLatin1Char('x') + formatNumber(shape.height());
}

} // namespace

QString shapeEntryText(const ShapeRecord &shape) { return sizeText(shape) + QLatin1Char(' ') + shape.name(); }

QString shapeCopyName(const ShapeRecord &shape, const QStringList &entries)
{
    const QString prefix = sizeText(shape) + QLatin1Char(' ');
    // The name field bounds the numbered name, so " (n)" is never cut off.
    QString name = makeUniqueName(prefix + shape.name(), entries, prefix.size() + ShapeRecordFormat::NameCap);
    name.remove(prefix);
    return name.left(ShapeRecordFormat::NameCap);
}

ShapeLibrary::ShapeLibrary(const QString &path)
    : m_file(path)
{
}

ShapeLibrary ShapeLibrary::inFolder(const QString &dataFolder)
{
    return ShapeLibrary(dataFolder + QLatin1String(ShapesFile::FileName));
}

ShapeLibrary::Listing ShapeLibrary::list(const ShapeRecord *lookFor) const
{
    Listing out;
    auto all = m_file.readAll();
    // When the read fails, the listing has no entries and readFailed is set.
    if (!all) {
        out.readFailed = true;
        return out;
    }
    for (std::size_t n = 0; n < all->size(); ++n) {
        const ShapeRecord &shape = (*all)[n];
        out.entries.push_back({shapeEntryText(shape), qint64(n)});
        // Only the first match counts; firstEqual stays -1 when nothing matches or no shape is
        // given.
        if (lookFor && out.firstEqual < 0 && shape.sameShape(*lookFor))
            out.firstEqual = qint64(n);
    }
    // Case-blind Cp1252 order with ties broken by exact text, so "Star" sorts before "star";
    // identical texts keep their record order.
    std::stable_sort(out.entries.begin(), out.entries.end(), [](const ShapeEntry &a, const ShapeEntry &b) {
        const int c = Cp1252::compareIgnoreCase(a.text, b.text);
        return c != 0 ? c < 0 : a.text < b.text;
    });
    return out;
}

FileStatus ShapeLibrary::replace(qint64 record, const ShapeRecord &shape) const
{
    return m_file.overwrite(record, shape);
}

tl::expected<ShapeLibrary::Imported, ShapeImportError> ShapeLibrary::importLay(
    const QString &file, const QStringList &entries) const
{
    auto read = ShapesFile::importLay(file);
    if (!read) {
        // Corrupt files and read failures stay separate kinds, and the system message is passed
        // on.
        const bool corrupt = read.error().kind == ImportError::Kind::Corrupt;
        return tl::unexpected(ShapeImportError{
            corrupt ? ShapeImportError::Kind::Corrupt : ShapeImportError::Kind::Read, read.error().message});
    }
    // A size no shape can have ("200x-3") would be listed and offered to
    // puzzles like any other.
    if (!read->hasValidSize())
        return tl::unexpected(ShapeImportError{ShapeImportError::Kind::Corrupt, {}});
    // The name is made unique before appending, so the stored record carries it; the record number
    // stays -1 until the append succeeds.
    Imported out{*read, -1};
    out.shape.setName(shapeCopyName(out.shape, entries));
    auto added = m_file.append(out.shape);
    if (!added)
        return tl::unexpected(ShapeImportError{ShapeImportError::Kind::Add, added.error().message});
    out.record = *added;
    return out;
}

FileResult<ShapeRecord> ShapeLibrary::exportLay(qint64 record, const QString &file) const
{
    auto shape = m_file.read(record);
    if (!shape)
        return shape;
    // A failed read is returned as it is, and no file is written.
    if (auto ok = ShapesFile::exportLay(file, *shape); !ok)
        return tl::unexpected(ok.error());
    return shape;
}

} // namespace gw
