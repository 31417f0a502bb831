#include "core/io/WriteRule.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace gw {
namespace {

// Names of one file and of two: letter case counts (two files on Linux),
// links lead to the file they name, paths that do not exist are compared as
// clean absolute paths.
TEST(WriteRule, SameFileComparesFilesNotSpellings)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    test::writeFile(dir.filePath(QStringLiteral("Puzzles.gw3")), "mine");
    test::writeFile(dir.filePath(QStringLiteral("puzzles.gw3")), "another file");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Puzzles.gw3")), dir.filePath(QStringLiteral("link.gw3"))));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("folder-link"))));
#ifdef Q_OS_UNIX
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("Puzzles.gw3"))).constData(),
                  QFile::encodeName(dir.filePath(QStringLiteral("hard.gw3"))).constData()),
        0);
#endif
    const struct
    {
        const char *a;
        const char *b;
        bool same;
    } cases[] = {
        {"Puzzles.gw3", "Puzzles.gw3", true},
        {"Puzzles.gw3", "sub/../Puzzles.gw3", true},
        {"Puzzles.gw3", "./Puzzles.gw3", true},
        {"Puzzles.gw3", "puzzles.gw3", false},
        {"Puzzles.gw3", "PUZZLES.GW3", false}, // missing: another name
        {"link.gw3", "Puzzles.gw3", true},
        {"folder-link/Puzzles.gw3", "Puzzles.gw3", true},
#ifdef Q_OS_UNIX
        {"hard.gw3", "Puzzles.gw3", true},
#endif
        {"new.gw3", "sub/../new.gw3", true},
        {"new.gw3", "New.gw3", false},
        {"Puzzles.gw3", "", false},
    };
    for (const auto &c : cases) {
        const QString a = dir.filePath(QString::fromLatin1(c.a));
        const QString b = *c.b ? dir.filePath(QString::fromLatin1(c.b)) : QString();
        EXPECT_EQ(WriteRule::sameFile(a, b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(WriteRule::sameFile(b, a), c.same) << c.b << " / " << c.a;
    }
}

} // namespace
} // namespace gw
