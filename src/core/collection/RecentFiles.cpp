/*
 * Keeps exactly five recent-file places, padded with empty strings, and rotates them when another
 * file is opened.
 */
#include "core/collection/RecentFiles.h"

namespace gw {

RecentFiles::RecentFiles(const QStringList &places)
    : m_places(places.mid(0, Places))
{
    while (m_places.size() < Places)
        m_places.append(QString());
}

QStringList RecentFiles::menuEntries() const
{
    QStringList out;
    for (const QString &p : m_places) {
        if (!p.trimmed().isEmpty())
            out.append(p);
    }
    return out;
}

void RecentFiles::update(const QString &previous, const QString &opened)
{
    const qsizetype found = m_places.indexOf(opened);
    if (found >= 0) {
        // Removing `opened` and padding at the end keeps five places before the prepend and
        // removeLast shift everything down.
        m_places.removeAt(found);
        m_places.append(QString());
    }
    m_places.prepend(previous);
    m_places.removeLast();
}

} // namespace gw
