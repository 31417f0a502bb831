#pragma once

#include "core/config/StandardFolders.h"

#include <QString>

namespace gw {

// Paths in settings are stored in a portable form: a leading standard folder
// is written as its placeholder ("[My Documents]/...") and expanded again
// when read. In the portable location the root of the program's folder tree
// is written as "[ExeDrive]/" instead.
class PrefPathCodec
{
public:
    PrefPathCodec(StandardFolders folders, QString exeDrive, bool portable);

    QString encode(const QString &path) const;
    QString decode(const QString &stored) const;

    // Replaces every %NAME% by the environment variable's value (unknown
    // names are left as they are).
    static QString expandEnvironment(const QString &text);

private:
    StandardFolders m_folders;
    QString m_exeDrive;
    bool m_portable;
};

} // namespace gw
