#include "core/program/ProgramData.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(ProgramData, SampleDataIsCopiedOnlyWhenMissing)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program/"));
    const QString data = dir.filePath(QStringLiteral("data/"));
    QDir().mkpath(program);
    for (const char *name : {"Puzzles.gw3", "GWFLAY.DAT", "GWFPAGE.DAT", "Bookcase4.jpg"})
        test::writeFile(program + QLatin1String(name), "shipped");
    QDir().mkpath(data);
    test::writeFile(data + QStringLiteral("GWFLAY.DAT"), "mine");
    ProgramData::copySampleData(program, data);
    EXPECT_EQ(test::readFile(data + QStringLiteral("Puzzles.gw3")), "shipped");
    EXPECT_EQ(test::readFile(data + QStringLiteral("GWFLAY.DAT")), "mine") << "an existing file stays";
    EXPECT_EQ(test::readFile(data + QStringLiteral("Bookcase4.jpg")), "shipped");
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Arc de Triumph.jpg"))) << "not shipped, not copied";
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("Puzzles.gw3")).isWritable());
}

TEST(ProgramData, RemovingAFolderTreeReportsTheSystemsReason)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("run/"));
    QDir().mkpath(tree + QStringLiteral("a/b"));
    test::writeFile(tree + QStringLiteral("a/b/play.gw3"), "x");
    EXPECT_TRUE(ProgramData::removeFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(ProgramData::removeFolderTree(tree)) << "a missing folder is no error";

    const auto failed = ProgramData::removeFolderTree(dir.filePath(QString(300, QLatin1Char('x'))));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, QStringLiteral("File name too long"));
}

} // namespace
} // namespace gw
