#pragma once

#include <QString>

namespace gw {

// The system folders that settings refer to, each an absolute path without a
// trailing separator. Taken from QStandardPaths and the XDG variables, so
// tests can point HOME and XDG_* at temporary folders.
struct StandardFolders
{
    QString documents;
    QString commonDocuments;
    QString desktop;
    QString temp;
    QString programFiles; // the installation prefix
    QString commonProgramFiles; // shared files of the installation prefix
    QString roamingAppData; // XDG_CONFIG_HOME
    QString localAppData; // XDG_DATA_HOME
    QString commonAppData; // the first of XDG_CONFIG_DIRS

    static StandardFolders fromSystem(const QString &programFolder);
};

} // namespace gw
