#include "ui/common/HelpPages.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// The help pages as they are kept with the sources and as the build copies
// them beside the program.
const QString kSourceHelp = QStringLiteral(GW_HELP_SOURCE);
const QString kBuiltHelp = QStringLiteral(GW_HELP_BUILT);

// Every file below a folder, by its path relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList pagesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

// The local targets a page refers to (links, pictures, style sheets), as
// written, without web addresses.
QStringList localReferences(const QString &page)
{
    static const QRegularExpression reference(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList targets;
    const QString text = QString::fromUtf8(test::readFile(page));
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (!scheme.match(target).hasMatch())
            targets << target;
    }
    return targets;
}

TEST(HelpPagesTest, EveryKeywordOfTheProgramHasItsPage)
{
    // The program folder whose "help" folder is the one in the sources.
    const QString sourceProgram = QFileInfo(kSourceHelp).absolutePath();
    const QString builtProgram = QFileInfo(kBuiltHelp).absolutePath();
    QSet<QString> seen;
    for (const QString &keyword : HelpPages::allKeywords()) {
        EXPECT_TRUE(QFileInfo::exists(HelpPages::pagePath(sourceProgram, keyword))) << qPrintable(keyword);
        EXPECT_TRUE(QFileInfo::exists(HelpPages::pagePath(builtProgram, keyword))) << qPrintable(keyword);
        // Two spellings of one page would be two topics for one window.
        EXPECT_FALSE(seen.contains(keyword.toLower())) << qPrintable(keyword);
        seen.insert(keyword.toLower());
    }
    EXPECT_EQ(HelpPages::keyword(HelpTopic::Contents), HelpPages::Contents);

    // The build copies every file of the help, pictures included.
    EXPECT_EQ(filesBelow(kBuiltHelp), filesBelow(kSourceHelp));
}

TEST(HelpPagesTest, TheContentsLeadToEveryPageAndEveryReferenceResolves)
{
    const QDir help(kSourceHelp);
    QStringList linkedFromContents;
    for (const QString &target : localReferences(help.filePath(QStringLiteral("Contents.htm"))))
        linkedFromContents << target.section(QLatin1Char('#'), 0, 0);
    for (const QString &page : pagesIn(kSourceHelp)) {
        if (page != QStringLiteral("Contents.htm")) {
            EXPECT_TRUE(linkedFromContents.contains(page)) << "Contents.htm does not link " << qPrintable(page);
        }

        for (const QString &target : localReferences(help.filePath(page))) {
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString anchor = target.section(QLatin1Char('#'), 1);
            const QString path = file.isEmpty() ? help.filePath(page) : help.filePath(file);
            ASSERT_TRUE(QFileInfo(path).isFile()) << qPrintable(page) << " refers to " << qPrintable(target);
            if (!anchor.isEmpty()) {
                const QByteArray text = test::readFile(path);
                EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(anchor).toUtf8()))
                    << qPrintable(page) << " refers to " << qPrintable(target);
            }
        }
    }
}

TEST(HelpPagesTest, AMissingOrUnreadablePageIsReportedWithItsNameAndFolder)
{
    test::ScriptedUiServices ui;
    QTemporaryDir program;
    const QString help = program.filePath(QStringLiteral("help"));
    ASSERT_TRUE(QDir().mkpath(help + QStringLiteral("/Printing.htm")));
    const QString folder = QDir::toNativeSeparators(help);

    HelpPages::show(nullptr, program.path(), QStringLiteral("Puzzle_Preview"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().caption, QStringLiteral("Help Error"));
    EXPECT_EQ(ui.messages.back().text,
        QStringLiteral("Could not locate the file \"Puzzle_Preview.htm\" in the folder \"%1\".\r\n"
                       "Help cannot be displayed.")
            .arg(folder));

    // A page that is there but cannot be read: the system says why.
    HelpPages::show(nullptr, program.path(), QStringLiteral("Printing"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages.back().text.startsWith(
        QStringLiteral("Could not read the file \"Printing.htm\" in the folder \"%1\": ").arg(folder)))
        << qPrintable(ui.messages.back().text);
    EXPECT_FALSE(ui.messages.back().text.contains(QStringLiteral(": \r\n")));
    EXPECT_TRUE(ui.openedUrls.empty());
}

} // namespace
} // namespace gw
