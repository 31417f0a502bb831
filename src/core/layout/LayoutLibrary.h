#pragma once

#include "core/io/FileError.h"
#include "core/io/TaggedFile.h"
#include "core/layout/PageLayout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace gw {

// The rules of the page layout library's list and commands, apart from any
// window: the entry texts and their order, the default marker, which entry
// a puzzle's or print's layout matches, and the commands that add a layout
// to the library (copy, import, extract from a puzzle).

// One entry of the library's list: its text and the record it stands for.
struct LayoutEntry
{
    QString text;
    qint64 record = 0;
    bool isDefault = false;

    friend bool operator==(const LayoutEntry &, const LayoutEntry &) = default;
};

// The text of a layout's entry: the name and the paper in parentheses, a
// custom paper with its size in whole units and inch marks, and the
// default marker after two blanks for the default layout.
QString layoutEntryText(const PageLayout &layout, bool isDefault);

// The entries of the library's layouts (record number = position), sorted
// by text without regard to case; the one whose record number is
// `defaultRecord` carries the marker.
std::vector<LayoutEntry> layoutEntries(const std::vector<PageLayout> &layouts, qint64 defaultRecord);

// The texts of the entries, in list order (what copy names are checked
// against).
QStringList entryTexts(const std::vector<LayoutEntry> &entries);

// The two columns an entry is drawn in: the name (the text before the last
// "(", less the blank before it) and the paper (inside the parentheses). The
// marker is not part of either.
struct EntryColumns
{
    QString name;
    QString paper;
};
EntryColumns entryColumns(const LayoutEntry &entry);

// The record a puzzle's or print's layout matches: the last one with the
// same name (case counts) and the same page width and height; -1 for none.
qint64 matchingRecord(const std::vector<PageLayout> &layouts, const PageLayout &target);

// The position in `entries` of the entry for `record`; -1 for none.
int entryPosition(const std::vector<LayoutEntry> &entries, qint64 record);

// The name a copied or extracted layout gets: unique among the entry texts,
// then cut to the name field (so a full-length name keeps its 20 characters).
QString copiedLayoutName(const QString &name, const QStringList &entries);

// Appends a copy of `layout` under a name unique among `entries`; returns
// the new record number.
FileResult<qint64> appendCopy(const QString &libraryPath, PageLayout layout, const QStringList &entries);

// Why an import failed: the file is not a layout file, reading it failed,
// or adding the layout to the library failed.
struct LayoutImportError
{
    enum class Kind { Corrupt, Read, Add };
    Kind kind = Kind::Corrupt;
    QString message; // the system's text for Read and Add
};

// Reads a .PAG file and appends its layout under a name unique among the
// library's `entries` (a name the library has gets " (1)", as a copy does);
// returns the new record number. A damaged file changes nothing.
tl::expected<qint64, LayoutImportError> importLayout(
    const QString &pagPath, const QString &libraryPath, const QStringList &entries);

} // namespace gw
