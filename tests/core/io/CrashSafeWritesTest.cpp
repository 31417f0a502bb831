#include "core/io/RecordFile.h"
#include "core/puzzle/PuzzleRecord.h"

#include "RecordPattern.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace gw {
namespace {

constexpr qint64 RecordSize = PuzzleRecord::Size;

QByteArray patterned(unsigned seed)
{
    std::vector<std::uint8_t> record(static_cast<std::size_t>(RecordSize));
    test::recordPattern(record, seed);
    return test::toByteArray(record);
}

QByteArray records(unsigned firstSeed, int count)
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += patterned(firstSeed + unsigned(n));
    return bytes;
}

// Runs the child that changes a record file (see RecordWriteChild.cpp);
// returns its exit code, or -1 when it was killed.
int runChild(const QStringList &args, const QByteArray &fileSizeLimit = {})
{
    QProcess child;
    if (!fileSizeLimit.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FILE_SIZE_LIMIT"), QString::fromLatin1(fileSizeLimit));
        child.setProcessEnvironment(env);
    }
    child.start(QStringLiteral(GW_WRITE_CHILD_PATH), args);
    EXPECT_TRUE(child.waitForFinished(60000));
    if (child.exitCode() != 0 && child.exitStatus() != QProcess::CrashExit)
        ADD_FAILURE() << child.readAllStandardError().toStdString();
    return child.exitStatus() == QProcess::CrashExit ? -1 : child.exitCode();
}

// Every change the program makes to a collection, killed at many bytes of
// what it writes (its journal included): once the file is next used, it
// holds the old records or the new ones, byte for byte, never a mix.
TEST(CrashSafeWrites, AChangeKilledAnywhereLeavesTheOldOrTheNewFile)
{
    constexpr int Count = 120;
    const QByteArray tail(100, 'x'); // a partial trailing record
    const QByteArray base = records(1, Count);
    const QByteArray source = records(500, 6);
    struct Case
    {
        const char *name;
        QString operation;
        QString argument; // "@" stands for the second file
        QByteArray before; // the collection
        QByteArray after;
        QByteArray otherBefore; // the second file (import source, export target)
        QByteArray otherAfter;
    };
    const Case cases[] = {
        {"delete", QStringLiteral("delete"), QStringLiteral("3"), base + tail,
            base.left(3 * RecordSize) + base.mid(4 * RecordSize), {}, {}},
        {"save over a puzzle", QStringLiteral("save"), QStringLiteral("5"), base + tail,
            base.left(5 * RecordSize) + patterned(1005) + base.mid(6 * RecordSize) + tail, {}, {}},
        {"append three", QStringLiteral("append"), QStringLiteral("3"), base + tail, base + records(2000, 3), {}, {}},
        {"import three from another collection", QStringLiteral("import"), QStringLiteral("@"), base,
            base + patterned(500) + patterned(502) + patterned(504), source, source},
        {"export three into a new collection", QStringLiteral("export"), QStringLiteral("@"), base, base,
            QByteArrayLiteral("an older file of that name\n"), patterned(1) + patterned(3) + patterned(5)},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Puzzles.gw3"));
        const QString other = dir.filePath(QStringLiteral("Other.gw3"));
        const QString argument = c.argument == QLatin1String("@") ? other : c.argument;
        const auto reset = [&] {
            test::writeFile(path, c.before);
            if (!c.otherBefore.isEmpty())
                test::writeFile(other, c.otherBefore);
        };
        // The journal's head, the record or records written, and points
        // spread over the largest change (the delete moves 116 records).
        // (An undo journal is an 80-byte head and the record it keeps.)
        std::vector<qint64> points{0, 1, 79, 80, 81, RecordSize - 1, RecordSize, RecordSize + 79, RecordSize + 80,
            RecordSize + 81, RecordSize + 80 + RecordSize / 2, 2 * RecordSize + 70, 3 * RecordSize + 200};
        for (int k = 1; k <= 6; ++k)
            points.push_back(qint64(Count) * RecordSize * k / 6 + k);
        std::map<std::string, int> outcomes;
        for (const qint64 point : points) {
            const std::string what = std::string(c.name) + ", killed after " + std::to_string(point) + " bytes";
            reset();
            const int code
                = runChild({c.operation, path, QString::number(RecordSize), QString::number(point), argument});
            ASSERT_TRUE(code == -1 || code == 0) << what;
            // The next program to use the file finishes or undoes the change.
            ASSERT_EQ(runChild({QStringLiteral("read"), path, QString::number(RecordSize), QStringLiteral("-1")}), 0)
                << what;
            const QByteArray now = test::readFile(path);
            const bool old = now == c.before;
            const bool done = now == c.after;
            EXPECT_TRUE(old || done) << what << ": " << now.size() << " bytes";
            if (code == 0) {
                EXPECT_TRUE(done) << what << ": finished, yet not the new file";
            }
            if (!c.otherBefore.isEmpty()) {
                const QByteArray second = test::readFile(other);
                EXPECT_TRUE(second == c.otherBefore || second == c.otherAfter) << what << ": the second file";
            }
            ++outcomes[old ? "old" : "new"];
        }
        EXPECT_GT(outcomes["old"], 0) << c.name << ": no kill left the old file";
        reset();
        EXPECT_EQ(runChild({c.operation, path, QString::number(RecordSize), QStringLiteral("-1"), argument}), 0)
            << c.name;
        EXPECT_EQ(test::readFile(path), c.after) << c.name;
        if (!c.otherBefore.isEmpty()) {
            EXPECT_EQ(test::readFile(other), c.otherAfter) << c.name;
        }
        const QStringList left
            = QDir(dir.path()).entryList({QStringLiteral("*.journal"), QStringLiteral("*.lock")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << c.name << ": " << left.join(QLatin1Char(' ')).toStdString() << " left behind";
    }
}

// Two programs appending and a third deleting at the same time: every
// writer takes its turn, so no puzzle is lost or doubled and every record
// reads back whole.
TEST(CrashSafeWrites, WritersInSeveralProgramsTakeTurns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Puzzles.gw3"));
    test::writeFile(path, records(1, 10));
    const auto start = [&](unsigned firstSeed) {
        auto *child = new QProcess;
        child->start(QStringLiteral(GW_WRITE_CHILD_PATH),
            {QStringLiteral("appendeach"), path, QString::number(RecordSize), QStringLiteral("-1"),
                QStringLiteral("25"), QString::number(firstSeed)});
        return std::unique_ptr<QProcess>(child);
    };
    auto first = start(3000);
    auto second = start(4000);
    const RecordFile file(path, RecordSize);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(file.remove(0));
    ASSERT_TRUE(first->waitForFinished(60000));
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(first->exitCode(), 0) << first->readAllStandardError().toStdString();
    EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();

    std::multiset<unsigned> seeds;
    ASSERT_TRUE(file.forEach([&](qint64 n, std::span<const std::uint8_t> bytes) {
        unsigned seed = 0;
        std::memcpy(&seed, bytes.data(), 4);
        EXPECT_EQ(test::toByteArray(bytes), patterned(seed)) << "record " << n << " is torn";
        seeds.insert(seed);
        return true;
    }));
    std::multiset<unsigned> expected;
    for (unsigned s = 6; s <= 10; ++s)
        expected.insert(s);
    for (unsigned s = 0; s < 25; ++s) {
        expected.insert(3000 + s);
        expected.insert(4000 + s);
    }
    EXPECT_EQ(seeds, expected);
}

// A journal that is torn, foreign or does not fit the file (a crash while
// it was written, or a file someone made) was never acted on: it is
// dropped, and the file is used as it is, never extended or cut.
TEST(CrashSafeWrites, AJournalThatDoesNotFitIsDroppedAndTheFileKept)
{
    const auto identity = [](const QString &path) {
        struct stat info
        {
        };
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return std::pair<quint64, quint64>(info.st_ino, info.st_dev);
    };
    // A journal head as the file layer writes it, for the file `of`.
    const auto head = [&](quint64 kind, quint64 original, quint64 where, quint64 length, const QString &of) {
        QByteArray bytes("GWJOURN1");
        bytes.resize(80, '\0');
        const auto [file, device] = identity(of);
        const std::pair<int, quint64> fields[] = {
            {8, kind}, {16, original}, {24, quint64(RecordSize)}, {32, where}, {40, length}, {64, file}, {72, device}};
        for (const auto &[at, value] : fields)
            for (int i = 0; i < 8; ++i)
                bytes[at + i] = char((value >> (8 * i)) & 0xFF);
        // The check (FNV-1a over the head but the check and progress), so
        // that only the fields make it unfit.
        quint64 check = 0xcbf29ce484222325ULL;
        for (int i = 0; i < 80; ++i) {
            if (i >= 48 && i < 64)
                continue;
            check ^= quint8(bytes[i]);
            check *= 0x100000001b3ULL;
        }
        for (int i = 0; i < 8; ++i)
            bytes[48 + i] = char((check >> (8 * i)) & 0xFF);
        return bytes;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Puzzles.gw3"));
    const QString elsewhere = dir.filePath(QStringLiteral("Elsewhere.gw3"));
    const QByteArray before = records(1, 3);
    test::writeFile(path, before);
    test::writeFile(elsewhere, before);
    const struct
    {
        const char *name;
        QByteArray journal;
    } journals[] = {
        {"empty", {}},
        {"torn head", QByteArrayLiteral("GWJOUR")},
        {"not a journal", QByteArray(200, 'z')},
        {"undo written for another file", head(1, RecordSize, 0, 0, elsewhere)},
        {"undo that claims a larger file", head(1, quint64(1) << 40, 0, 0, path)},
        {"undo whose bytes are missing", head(1, 3 * RecordSize, 0, RecordSize, path)},
        {"delete of a record past the end", head(2, 3 * RecordSize, 7, 3, path)},
        {"delete of more records than there are", head(2, 9 * RecordSize, 1, 9, path)},
        {"unknown kind", head(7, 3 * RecordSize, 0, 0, path)},
    };
    for (const auto &j : journals) {
        const RecordFile file(path, RecordSize);
        test::writeFile(file.journalPath(), j.journal);
        const auto count = file.count();
        ASSERT_TRUE(count) << j.name;
        EXPECT_EQ(*count, 3) << j.name;
        EXPECT_EQ(test::readFile(path), before) << j.name;
        EXPECT_FALSE(QFileInfo::exists(file.journalPath())) << j.name;
    }
}

// Another program holding the file longer than a writer waits: the write
// says so and changes nothing. A write past the file size limit fails with
// the system's reason instead of ending the program, and what it added is
// cut off again.
TEST(CrashSafeWrites, ABusyFileAndASizeLimitAreReportedAndChangeNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Puzzles.gw3"));
    const QByteArray before = records(1, 3);
    test::writeFile(path, before);
    const RecordFile file(path, RecordSize);
    {
        QLockFile other(file.lockPath());
        ASSERT_TRUE(other.tryLock(0));
        RecordFile::setLockWait(200);
        std::vector<std::uint8_t> record(static_cast<std::size_t>(RecordSize));
        test::recordPattern(record, 9);
        const auto written = file.write(1, record, RecordFile::Create::No);
        RecordFile::setLockWait(10000);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().message, RecordFile::busyMessage());
        EXPECT_EQ(test::readFile(path), before);
    }
    // Room for one more record and a half: the second of three does not fit.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FILE_SIZE_LIMIT"), QString::number(before.size() + RecordSize + RecordSize / 2));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(GW_WRITE_CHILD_PATH),
        {QStringLiteral("append"), path, QString::number(RecordSize), QStringLiteral("-1"), QStringLiteral("3")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "the size limit ended the program";
    EXPECT_EQ(child.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardError()).trimmed(), QStringLiteral("File too large"));
    EXPECT_EQ(test::readFile(path), before) << "the records appended before the limit are cut off again";
    EXPECT_FALSE(QFileInfo::exists(file.journalPath()));
}

} // namespace
} // namespace gw
