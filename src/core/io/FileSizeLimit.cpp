/*
 * Ignores SIGXFSZ on Unix systems that define it; elsewhere does nothing.
 */
#include "core/io/FileSizeLimit.h"

#include <QtGlobal>

#include <csignal>

namespace gw {

void letOversizedWritesFail()
{
#if defined(Q_OS_UNIX) && defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace gw
