#pragma once

#include "core/io/TaggedFile.h"
#include "core/io/TypedRecordFile.h"
#include "core/layout/PageLayout.h"

namespace gw {

// The page layout library ("GWFPAGE.DAT"): a headerless sequence of page
// layout blocks; a layout's record number is its position from 0.
class PageLayoutFile : public TypedRecordFile<PageLayout>
{
public:
    static constexpr const char *FileName = "GWFPAGE.DAT";

    using TypedRecordFile::TypedRecordFile;

    // .PAG exchange files: "PAG1.0" and one layout block.
    static ImportResult<PageLayout> importPag(const QString &path);
    static FileStatus exportPag(const QString &path, const PageLayout &layout);
};

// The layout a new puzzle gets: record n of the library when it is below the
// number of records, else record 0; the built-in default layout when the
// library is empty, absent or unreadable.
PageLayout loadPageLayout(const QString &libraryPath, qint64 n);

} // namespace gw
