// Deletes one record of a record file and is killed part-way: the crash test
// of RecordFile::remove starts it and looks at the file it leaves.
//
//   record_delete_child FILE RECORD_SIZE RECORD KILL_AFTER_BYTES
//
// The process kills itself (SIGKILL, as a crash or a power loss would end it)
// when it is about to write past KILL_AFTER_BYTES bytes or, having written
// exactly that many, to put the new file in place; a negative number lets
// the delete finish.
#include "core/io/FileWriteHook.h"
#include "core/io/RecordFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

class KillAfter : public gw::FileWriteHook
{
public:
    explicit KillAfter(qint64 bytes)
        : m_left(bytes)
    {
    }
    qint64 allowWrite(qint64 size, int &) override
    {
        if (m_left <= 0)
            std::raise(SIGKILL);
        const qint64 allowed = std::min(size, m_left);
        m_left -= allowed;
        return allowed;
    }
    bool allowCommit(int &) override
    {
        if (m_left <= 0)
            std::raise(SIGKILL);
        return true;
    }

private:
    qint64 m_left;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("usage: record_delete_child FILE RECORD_SIZE RECORD KILL_AFTER_BYTES\n", stderr);
        return 2;
    }
    const qint64 killAfter = args[4].toLongLong();
    KillAfter hook(killAfter);
    if (killAfter >= 0)
        gw::FileWriteHook::install(&hook);
    const auto removed = gw::RecordFile(args[1], args[2].toLongLong()).remove(args[3].toLongLong());
    if (!removed) {
        std::fprintf(stderr, "%s\n", qPrintable(removed.error().message));
        return 1;
    }
    return 0;
}
