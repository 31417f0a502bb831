#pragma once

#include <QString>
#include <QStringList>

namespace gw {

// The recently used collection files: five places, most recent first, empty
// strings for free places. The open file is never among them.
class RecentFiles
{
public:
    static constexpr int Places = 5;

    RecentFiles() { m_places.fill(QString(), Places); }
    explicit RecentFiles(const QStringList &places);

    const QStringList &places() const { return m_places; }
    // The non-blank places in order: the entries of the Reopen menu.
    QStringList menuEntries() const;

    // `opened` replaces `previous` as the open file: `opened` leaves the list
    // (exact comparison), everything moves down one place and `previous`
    // takes place 1.
    void update(const QString &previous, const QString &opened);

private:
    QStringList m_places;
};

} // namespace gw
