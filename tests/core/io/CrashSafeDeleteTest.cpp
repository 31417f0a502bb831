#include "core/io/RecordFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace gw {
namespace {

// A delete killed at any byte it writes, or just before the new file takes
// the old one's place, leaves the old records or the new ones, never a
// duplicated or a lost record. The child process deletes record 3 of a
// 500-record file (the collection's record size) and kills itself after a
// given number of written bytes.
TEST(CrashSafeDelete, KilledAnywhereLeavesTheOldOrTheNewRecords)
{
    constexpr qint64 RecordSize = 69623;
    constexpr int Records = 500;
    constexpr int Removed = 3;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Puzzles.gw3"));

    std::vector<std::uint8_t> record(RecordSize);
    QByteArray before;
    QByteArray after;
    for (int n = 0; n < Records; ++n) {
        test::fillPattern(record, unsigned(n) + 1);
        before += test::toByteArray(record);
        if (n != Removed)
            after += test::toByteArray(record);
    }
    before += QByteArray(100, 'x'); // a partial trailing record, dropped by a delete
    test::writeFile(path, before);

    const auto runChild = [&](qint64 killAfter) {
        QProcess child;
        child.start(QStringLiteral(GW_DELETE_CHILD_PATH),
            {path, QString::number(RecordSize), QString::number(Removed), QString::number(killAfter)});
        EXPECT_TRUE(child.waitForFinished(30000));
        return child.exitStatus() == QProcess::CrashExit ? -1 : child.exitCode();
    };

    // Points spread over the whole rewrite, the first and the last byte, and
    // the moment before the new file is put in place.
    const qint64 total = qint64(Records - 1) * RecordSize;
    std::vector<qint64> points{0, 1, RecordSize - 1, RecordSize, RecordSize * Removed + 7};
    for (int k = 1; k < 4; ++k)
        points.push_back(total * k / 4 + k);
    points.push_back(total - 1);
    points.push_back(total);

    for (const qint64 point : points) {
        EXPECT_EQ(runChild(point), -1) << "killed after " << point << " bytes";
        const QByteArray now = test::readFile(path);
        EXPECT_TRUE(now == before || now == after) << "killed after " << point << " bytes: " << now.size() << " bytes";
        EXPECT_EQ(now, before) << "a delete killed before it completes changes nothing";
    }
    EXPECT_EQ(runChild(-1), 0);
    EXPECT_EQ(test::readFile(path), after);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Puzzles.gw3")})
        << "no temporary file is left behind";
}

} // namespace
} // namespace gw
