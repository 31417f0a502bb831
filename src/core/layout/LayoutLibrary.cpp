/*
 * Turns the library's layouts into sorted list entries, splits an entry's text back into name and
 * paper columns, finds the record a layout matches, and appends copied or imported layouts. Each
 * entry carries its record number, which is the layout's position in the vector given to
 * layoutEntries, so sorting never loses the link to the record. Copy and import both pass the name
 * through copiedLayoutName before PageLayoutFile appends the layout.
 */
#include "core/layout/LayoutLibrary.h"

#include "core/layout/PageLayoutFile.h"
#include "core/text/Cp1252.h"
#include "core/text/FormatNumber.h"
#include "core/text/UniqueName.h"

#include <algorithm>

namespace gw {

namespace {

// The two leading blanks are part of the marker; entryColumns strips exactly this string, so the
// text added here and the text removed there stay the same.
const QString kDefaultMarker = QStringLiteral("  <<DEFAULT>>");
const QString kCustomPaper = QStringLiteral("Custom");

} // namespace

QString layoutEntryText(const PageLayout &layout, bool isDefault)
{
    QString text = layout.layoutName() + QLatin1String(" (") + layout.paperName();
    // The comparison is exact and case-sensitive, so only a paper named exactly "Custom" shows its
    // size.
    if (layout.paperName() == kCustomPaper) {
        // The inch marks are written whatever the layout's unit.
        text += QLatin1Char(' ') + formatNumber(layout.pageWidth()) + QLatin1String("\" x ")
            + formatNumber(layout.pageHeight()) + QLatin1Char('"');
    }
    text += QLatin1Char(')');
    if (isDefault)
        text += kDefaultMarker;
    return text;
}

std::vector<LayoutEntry> layoutEntries(const std::vector<PageLayout> &layouts, qint64 defaultRecord)
{
    std::vector<LayoutEntry> entries;
    entries.reserve(layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // The default is found by position, so a defaultRecord of -1 or one past the end marks no
        // entry.
        const bool isDefault = qint64(i) == defaultRecord;
        entries.push_back({layoutEntryText(layouts[i], isDefault), qint64(i), isDefault});
    }
    // Equal texts keep file order, so the entry of the lower record comes first.
    std::stable_sort(entries.begin(), entries.end(), [](const LayoutEntry &a, const LayoutEntry &b) {
        // Texts are ordered without regard to case; texts that differ only in case fall back to
        // the case-sensitive QString comparison, so their order does not depend on file order.
        const int c = Cp1252::compareIgnoreCase(a.text, b.text);
        return c != 0 ? c < 0 : a.text < b.text;
    });
    return entries;
}

QStringList entryTexts(const std::vector<LayoutEntry> &entries)
{
    QStringList texts;
    texts.reserve(qsizetype(entries.size()));
    for (const LayoutEntry &e : entries)
        texts << e.text;
    return texts;
}

EntryColumns entryColumns(const LayoutEntry &entry)
{
    QString text = entry.text;
    // The marker is removed only from the default entry, since only that entry had it appended.
    if (entry.isDefault && text.endsWith(kDefaultMarker))
        text.chop(kDefaultMarker.size());
    // The last "(" is used so that a name with parentheses stays whole: "A (b) (Letter)" splits at
    // index 6 into the name "A (b)" and the paper "Letter". With no "(", the whole text becomes
    // the name.
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return {text, QString()};
    QString name = text.left(open);
    if (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    QString paper = text.mid(open + 1);
    if (paper.endsWith(QLatin1Char(')')))
        paper.chop(1);
    return {name, paper};
}

qint64 matchingRecord(const std::vector<PageLayout> &layouts, const PageLayout &target)
{
    qint64 found = -1;
    // Every record is scanned without stopping, so when several match, the last one wins.
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const PageLayout &l = layouts[i];
        if (l.layoutName() == target.layoutName() && l.pageWidth() == target.pageWidth()
            && l.pageHeight() == target.pageHeight())
            found = qint64(i);
    }
    return found;
}

int entryPosition(const std::vector<LayoutEntry> &entries, qint64 record)
{
    const auto it
        = std::find_if(entries.begin(), entries.end(), [record](const LayoutEntry &e) { return e.record == record; });
    return it == entries.end() ? -1 : int(it - entries.begin());
}

QString copiedLayoutName(const QString &name, const QStringList &entries)
{
    // Made unique first, then cut: a number that does not fit is cut off.
    return makeUniqueName(name, entries).left(PageLayoutFormat::LayoutNameCap);
}

FileResult<qint64> appendCopy(const QString &libraryPath, PageLayout layout, const QStringList &entries)
{
    layout.setLayoutName(copiedLayoutName(layout.layoutName(), entries));
    return PageLayoutFile(libraryPath).append(layout);
}

tl::expected<qint64, LayoutImportError> importLayout(
    const QString &pagPath, const QString &libraryPath, const QStringList &entries)
{
    auto layout = PageLayoutFile::importPag(pagPath);
    if (!layout) {
        // Only an I/O failure is reported as Read; any other import error is treated as a file
        // that is not a valid layout.
        const bool io = layout.error().kind == ImportError::Kind::Io;
        return tl::unexpected(LayoutImportError{
            io ? LayoutImportError::Kind::Read : LayoutImportError::Kind::Corrupt, layout.error().message});
    }
    layout->setLayoutName(copiedLayoutName(layout->layoutName(), entries));
    const auto added = PageLayoutFile(libraryPath).append(*layout);
    if (!added)
        return tl::unexpected(LayoutImportError{LayoutImportError::Kind::Add, added.error().message});
    return *added;
}

} // namespace gw
