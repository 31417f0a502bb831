#pragma once

#include <QString>

namespace gw::InstallLayout {

// The folder of the files that come with the program (samples, libraries,
// pictures, help, templates, player files, sounds) for an executable in
// `executableFolder`. In the build tree and in a portable copy they lie
// beside the executable; an installed program (executables in <prefix>/bin)
// finds them in <prefix>/share/gridwright. No trailing separator.
QString programFolderFor(const QString &executableFolder);

// The relative place of the shipped files under an install prefix.
inline constexpr const char *SharedFolder = "share/gridwright";

} // namespace gw::InstallLayout
