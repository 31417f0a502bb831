/*
 * Holds the installed hook in one process-wide atomic pointer, so it can be set and read from any
 * thread without a lock.
 */
#include "core/io/FileWriteHook.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace gw {

namespace {

std::atomic<FileWriteHook *> g_hook{nullptr};

} // namespace

void FileWriteHook::install(FileWriteHook *hook) { g_hook.store(hook); }

FileWriteHook *FileWriteHook::installed() { return g_hook.load(); }

QString FileWriteHook::systemMessage(int systemError)
{
    // Zero reads as EIO, so a failure always carries an error text.
    return QString::fromLocal8Bit(std::strerror(systemError != 0 ? systemError : EIO));
}

} // namespace gw
