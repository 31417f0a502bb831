// Changes a record file the way the program does and is killed part-way:
// the crash tests of the record file start it and look at what it leaves.
//
//   record_write_child OPERATION FILE RECORD_SIZE KILL_AFTER_BYTES [ARGUMENT]
//
//   delete N       deletes record N
//   save N         writes record N over with the pattern of seed 1000 + N
//   append K       appends K records at once, seeds 2000..2000+K-1
//   appendeach K   appends K records one at a time, seeds ARGUMENT2 + i
//                  (given as a fifth argument; for two writers at once)
//   import SOURCE  appends records 0, 2 and 4 of the collection SOURCE
//   export TARGET  writes records 0, 2 and 4 into a new collection TARGET
//   read           reads the file once (which finishes a change a crash left)
//
// The process kills itself (SIGKILL, as a crash would end it) when it is
// about to write past KILL_AFTER_BYTES bytes or, having written exactly that
// many, to put a new file in place; a negative number lets it finish. With
// the environment variable FILE_SIZE_LIMIT set, files may grow to at most
// that many bytes (`ulimit -f`), and the program ignores the signal that
// limit sends, as the programs do.
#include "core/collection/PuzzleTransfer.h"
#include "core/io/FileSizeLimit.h"
#include "core/io/FileWriteHook.h"
#include "core/io/RecordFile.h"

#include "RecordPattern.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/resource.h>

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
    gw::letOversizedWritesFail();
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fputs("usage: record_write_child OPERATION FILE RECORD_SIZE KILL_AFTER_BYTES [ARGUMENT]\n", stderr);
        return 2;
    }
    if (const QByteArray limit = qgetenv("FILE_SIZE_LIMIT"); !limit.isEmpty()) {
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit.toULongLong();
        setrlimit(RLIMIT_FSIZE, &r);
    }
    const QString operation = args[1];
    const QString file = args[2];
    const qint64 recordSize = args[3].toLongLong();
    const qint64 killAfter = args[4].toLongLong();
    const QString argument = args.value(5);
    KillAfter hook(killAfter);
    if (killAfter >= 0)
        gw::FileWriteHook::install(&hook);

    const gw::RecordFile records(file, recordSize);
    std::vector<std::uint8_t> record(static_cast<std::size_t>(recordSize));
    gw::FileStatus done;
    if (operation == QLatin1String("delete")) {
        done = records.remove(argument.toLongLong());
    } else if (operation == QLatin1String("save")) {
        const qint64 n = argument.toLongLong();
        gw::test::recordPattern(record, unsigned(1000 + n));
        auto written = records.write(n, record, gw::RecordFile::Create::No);
        done = written ? gw::FileStatus{} : tl::unexpected(written.error());
    } else if (operation == QLatin1String("append")) {
        auto added = records.appendAll(argument.toLongLong(), [](qint64 i, std::span<std::uint8_t> out) {
            gw::test::recordPattern(out, unsigned(2000 + i));
            return gw::FileStatus{};
        });
        done = added ? gw::FileStatus{} : tl::unexpected(added.error());
    } else if (operation == QLatin1String("appendeach")) {
        const unsigned first = args.value(6).toUInt();
        for (qint64 i = 0; done && i < argument.toLongLong(); ++i) {
            gw::test::recordPattern(record, first + unsigned(i));
            auto added = records.append(record, gw::RecordFile::Create::Yes);
            done = added ? gw::FileStatus{} : tl::unexpected(added.error());
        }
    } else if (operation == QLatin1String("import")) {
        done = gw::PuzzleTransfer::importRecords(argument, {0, 2, 4}, file);
    } else if (operation == QLatin1String("export")) {
        done = gw::PuzzleTransfer::exportRecords(file, {0, 2, 4}, argument);
    } else if (operation == QLatin1String("read")) {
        auto count = records.count();
        done = count ? gw::FileStatus{} : tl::unexpected(count.error());
    } else {
        std::fputs("unknown operation\n", stderr);
        return 2;
    }
    if (!done) {
        std::fprintf(stderr, "%s\n", qPrintable(done.error().message));
        return 1;
    }
    return 0;
}
