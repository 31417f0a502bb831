#include "core/program/ProgramData.h"
#include "core/program/InstallLayout.h"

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

TEST(ProgramData, TheShippedFilesAreBesideTheProgramOrInTheSharedFolder)
{
    struct Case
    {
        const char *name;
        bool besideExecutable; // the shape library beside the executable
        bool sharedFolder; // <prefix>/share/gridwright exists
        const char *expected; // relative to the prefix
    };
    const Case cases[] = {
        {"build tree or portable copy", true, false, "bin"},
        {"installed", false, true, "share/gridwright"},
        {"a portable copy inside an installation", true, true, "bin"},
        {"nothing found: beside the executable", false, false, "bin"},
    };
    for (const Case &c : cases) {
        QTemporaryDir prefix;
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        if (c.besideExecutable)
            test::writeFile(bin + QStringLiteral("/GWFLAY.DAT"), "shapes");
        if (c.sharedFolder)
            QDir().mkpath(prefix.filePath(QLatin1String(InstallLayout::SharedFolder)));
        EXPECT_EQ(InstallLayout::programFolderFor(bin + QStringLiteral("/")),
            QDir::cleanPath(prefix.filePath(QLatin1String(c.expected))))
            << c.name;
    }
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
