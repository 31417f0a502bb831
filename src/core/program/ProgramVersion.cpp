/*
 * Builds the version from build-time constants and formats it as a short label.
 */
#include "core/program/ProgramVersion.h"

namespace gw {

ProgramVersion currentProgramVersion()
{
    return {GW_VERSION_MAJOR, GW_VERSION_MINOR, GW_VERSION_RELEASE, GW_VERSION_BUILD};
}

QString versionLabel(const ProgramVersion &version)
{
    QString label = QStringLiteral(" v %1.%2").arg(version.major).arg(version.minor);
    const int r = version.release;
    // Release 0 or below adds nothing. For example 3.1 with release 13 gives " v 3.1n", and with
    // release 30 gives " v 3.1.30".
    if (r >= 1 && r <= 11)
        label += QChar(u'a' + (r - 1));
    else if (r >= 12 && r <= 13)
        label += QChar(u'm' + (r - 12));
    else if (r >= 14 && r <= 24)
        label += QChar(u'p' + (r - 14));
    else if (r >= 25)
        label += QStringLiteral(".%1").arg(r);
    return label;
}

} // namespace gw
