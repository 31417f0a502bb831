/*
 * Moves page layouts in and out of .PAG exchange files, and picks a new puzzle's layout from the
 * library, falling back to the built-in default.
 */
#include "core/layout/PageLayoutFile.h"

namespace gw {

ImportResult<PageLayout> PageLayoutFile::importPag(const QString &path)
{
    return TaggedFile::readRecord<PageLayout>(path, "PAG");
}

FileStatus PageLayoutFile::exportPag(const QString &path, const PageLayout &layout)
{
    return TaggedFile::write(path, "PAG1.0", layout.bytes());
}

PageLayout loadPageLayout(const QString &libraryPath, qint64 n)
{
    const PageLayoutFile file(libraryPath);
    const auto count = file.count();
    if (!count || *count <= 0)
        return PageLayout::builtInDefault();
    // An out-of-range n, negative included, falls back to record 0, which exists because count is
    // positive here.
    const auto layout = file.read(n >= 0 && n < *count ? n : 0);
    return layout ? *layout : PageLayout::builtInDefault();
}

} // namespace gw
