#pragma once

#include <QString>

namespace gw {

struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// The version of this build of the program.
ProgramVersion currentProgramVersion();

// " v " + major + "." + minor, then one letter for release 1..24 ("a".."k",
// "m", "n", "p".."z"; "l" and "o" are skipped) or "." + release from 25 on.
QString versionLabel(const ProgramVersion &version);

} // namespace gw
