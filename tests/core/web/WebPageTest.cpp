#include "core/web/WebPage.h"

#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include "support/FailingWrites.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace gw {
namespace {

// A program folder with the player's files and one extra winner sound, a
// data folder, a collection holding the puzzle, and a template.
struct WebFixture
{
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("program/"));
    QString data = dir.filePath(QStringLiteral("data/"));
    QString out = dir.filePath(QStringLiteral("out/"));
    QString collection = data + QStringLiteral("Puzzles.gw3");
    QString templateFile = data + QStringLiteral("page.htm");
    WebPage::Job job;

    WebFixture()
    {
        QDir().mkpath(program + QStringLiteral("Multimedia/Winner"));
        QDir().mkpath(data);
        test::writeFile(program + WebPage::PlayerScript, "player script");
        test::writeFile(program + WebPage::PlayerStyle, "player style");
        test::writeFile(program + WebPage::WinPicture, "win picture");
        test::writeFile(program + QStringLiteral("Multimedia/Winner/Congrats.wav"), "congrats");
        test::writeFile(program + QStringLiteral("Multimedia/Winner/Fanfare.wav"), "fanfare");
        const PuzzleRecord record = test::printablePuzzle();
        EXPECT_TRUE(PuzzleCollectionFile(collection).append(record));

        job.record = record;
        job.programFolder = program;
        job.dataFolder = data;
        job.templateFile = templateFile;
        job.pageFile = out + QStringLiteral("page.htm");
        job.collectionFile = collection;
        job.selectedRecord = 0;
        job.html.webTitle = QStringLiteral("Barnyard");
        job.html.playableImageWidthPixels = 640;
        job.html.imageWidthPixels = 500;
        job.html.sounds = {QStringLiteral("Congrats (built in)"), QStringLiteral("No sound"),
            QStringLiteral("Ding (built in)"), QStringLiteral("No sound")};
        job.puzzleOptions.downLabel = QStringLiteral("Down setting");
        job.downLabel = QStringLiteral("Down job");
        job.acrossLabel = QStringLiteral("Across job");
    }

    void setTemplate(const QByteArray &text) { test::writeFile(templateFile, text); }

    // Makes the page and returns its text (empty on failure, with the
    // problem in `problem`).
    QByteArray make()
    {
        const auto made = WebPage::make(job);
        if (!made) {
            problem = made.error();
            return {};
        }
        result = *made;
        return test::readFile(made->page);
    }

    WebPage::Problem problem;
    WebPage::Made result;
};

TEST(WebPage, PlayableTagsAreReplacedWithTheirValues)
{
    WebFixture f;
    f.job.html.author = QStringLiteral("Ann");
    f.job.html.showCheckPuzzleButton = true;
    f.job.html.showGameTimer = true;
    f.job.puzzleOptions.wordSepDash = true;
    f.job.puzzleOptions.wordSepOther = true;
    f.job.puzzleOptions.wordSepChar = QStringLiteral(" ");
    f.setTemplate("<!---#TITLE#--->|<!---#CROSSWORD_APPLET#--->|<!---#JARFILE#--->|<!---#WIDTH#--->|"
                  "<!---#HEIGHT#--->|<!---#FILE#--->|<!---#ACROSSLABEL#--->|<!---#DOWNLABEL#--->|"
                  "<!---#NOSOLVE#--->|<!---#NOGIVEUP#--->|<!---#NOSOUND#--->|<!---#USETIMER#--->|"
                  "<!---#SEPARATORS#--->|[<!---#SEPCHAR#--->]\r\n"
                  "<!---#PN_DOWNLABEL#--->\r\n<!---#PN_SEPCHAR#--->\r\n<!---#PN_AUTHOR#--->\r\n"
                  "<!---#PN_WINSOUND#--->\r\n<!---#PN_LOSESOUND#--->\r\n<!---#PN_USETIMER#--->\r\n"
                  "<!---#AUTHOR#--->\r\n");
    const QByteArray page = f.make();
    ASSERT_FALSE(page.isEmpty()) << f.problem.text.toStdString();
    // The built-in layout is Letter portrait: 640 / 8.5 * 11 = 828.2.
    EXPECT_EQ(page,
        "Barnyard|Crossword_Applet|crossword-player.js|640|828|page.gw3|Across job|Down setting|false|true|false|"
        "true|17|[ ]\r\n"
        "<param name = \"downlabel\" value = \"Down job\">\r\n"
        "<param name = \"sepchar\" value = \"%20\">\r\n"
        "<param name = \"author\" value = \"Ann\">\r\n"
        "<param name = \"winsound\" value = \"Congrats.wav\">\r\n"
        "<param name = \"losesound\" value = \"No_Sound\">\r\n"
        "<param name = \"usetimer\" value = \"true\">\r\n"
        "<meta name=\"author\" content=\"Ann\">\r\n");
}

TEST(WebPage, CommonTagsHeadersFontsAndGenerator)
{
    WebFixture f;
    f.job.html.firstHeader = QStringLiteral("One\r\nTwo\r\n");
    f.job.html.centerFirstHeader = true;
    f.job.html.firstHeaderFont = {QStringLiteral("Serif"), 14, 0x00336699, 1 | 2 | 4 | 8};
    f.job.html.centerPlayablePuzzle = true;
    f.setTemplate("<!---#GENERATOR#--->\n/*---#FHEADER#---*/\n<!---#FIRSTHEADER#--->\n/*---#PUZZLE#---*/\n"
                  "<!---#AUTHOR#--->\n");
    f.job.html.removeUnusedTags = false;
    const QByteArray page = f.make();
    ASSERT_FALSE(page.isEmpty()) << f.problem.text.toStdString();
    const QList<QByteArray> lines = page.split('\n');
    EXPECT_TRUE(lines[0].startsWith("<meta name=\"generator\" content=\"Gridwright v "));
    EXPECT_TRUE(lines[0].endsWith(", Quillborne Software Solutions\">"));
    EXPECT_EQ(lines[1],
        "font-family: Serif; color: #996633; font-size: 14pt; text-align: center; font-style: italic; "
        "font-weight: bold; text-decoration: underline line-through; ");
    EXPECT_EQ(lines[2], "One<br>Two<br>");
    EXPECT_EQ(lines[3], "text-align: center; ");
    // Without an author the tag stays as a comment.
    EXPECT_EQ(lines[4], "<!---#AUTHOR#--->");
}

TEST(WebPage, FontStyleColours)
{
    const struct
    {
        FontSetting font;
        bool center;
        bool knowsSystem;
        const char *expected;
    } cases[] = {
        {{QStringLiteral("Arial"), 12, 0x000000FF, 0}, false, false,
            "font-family: Arial; color: #ff0000; font-size: 12pt; "},
        {{QStringLiteral("Arial"), 9, ColorButtonText, 0}, false, true,
            "font-family: Arial; color: #0a0b0c; font-size: 9pt; "},
        {{QStringLiteral("Arial"), 9, ColorButtonText, 2}, true, false,
            "font-family: Arial; color: black; font-size: 9pt; text-align: center; text-decoration: underline; "},
        {{QStringLiteral("Arial"), 9, ColorNone, 0}, false, true, "font-family: Arial; color: black; font-size: 9pt; "},
        {{QStringLiteral("</style><b>"), 9, 0, 0}, false, false,
            "font-family: &lt;/style&gt;&lt;b&gt;; color: #000000; font-size: 9pt; "},
    };
    for (const auto &c : cases) {
        const WebPage::SystemColors system = [&](int index) -> std::optional<std::uint32_t> {
            if (c.knowsSystem && index == 0x12)
                return 0x0A0B0C;
            return std::nullopt;
        };
        EXPECT_EQ(WebPage::fontStyle(c.font, c.center, system), QByteArray(c.expected)) << c.expected;
    }
}

// A title, author, header, label or sound setting holding markup shows as
// text in every place it goes.
TEST(WebPage, EveryInsertedTextIsEscaped)
{
    const QString hostile = QStringLiteral("<img src=x onerror=alert(1)>\"'&");
    const QByteArray escaped = "&lt;img src=x onerror=alert(1)&gt;&quot;&#39;&amp;";
    WebFixture f;
    f.job.html.webTitle = hostile;
    f.job.html.author = hostile;
    f.job.html.firstHeader = hostile;
    f.job.html.secondFooter = hostile;
    f.job.acrossLabel = hostile;
    f.job.downLabel = hostile;
    f.job.puzzleOptions.downLabel = hostile;
    f.job.puzzleOptions.wordSepOther = true;
    f.job.puzzleOptions.wordSepChar = QStringLiteral("<");
    f.job.html.firstHeaderFont.name = hostile;
    f.setTemplate("<!---#TITLE#--->\n<!---#AUTHOR#--->\n<!---#PN_AUTHOR#--->\n<!---#FIRSTHEADER#--->\n"
                  "<!---#SECONDFOOTER#--->\n<!---#ACROSSLABEL#--->\n<!---#PN_ACROSSLABEL#--->\n"
                  "<!---#DOWNLABEL#--->\n<!---#PN_DOWNLABEL#--->\n/*---#FHEADER#---*/\n<!---#PN_SEPCHAR#--->\n");
    QByteArray page = f.make();
    ASSERT_FALSE(page.isEmpty()) << f.problem.text.toStdString();
    EXPECT_FALSE(page.contains("<img")) << page.toStdString();
    EXPECT_EQ(page.count(escaped), 10) << page.toStdString();
    EXPECT_TRUE(page.contains("<param name = \"sepchar\" value = \"&lt;\">"));

    // The printable page's picture text too, and characters outside ASCII
    // become references whatever the template's charset.
    f.job.kind = WebPage::Kind::Printable;
    f.job.html.webTitle = QStringLiteral("Caf\u00e9 <b>");
    f.job.savePicture = [](const QString &file, int, int) {
        test::writeFile(file, "jpeg");
        return FileStatus{};
    };
    f.setTemplate("<!---#PUZZLEFILE#--->");
    page = f.make();
    EXPECT_EQ(page, "<img src=\"page.jpg\" alt=\"Caf&#233; &lt;b&gt; puzzle\">");
}

TEST(WebPage, RemoveUnusedTagsTakesWholeLinesOnly)
{
    const struct
    {
        const char *before;
        const char *after;
    } cases[] = {
        {"a\r\n<!---#PN_AUTHOR#--->\r\nb", "a\r\nb"},
        {"a\r\n        <!---#PN_AUTHOR#--->\r\nb", "a\r\nb"},
        {"a\n   <!---#PN_AUTHOR#--->\nb", "a\nb"},
        {"a\r\n\t<!---#PN_AUTHOR#--->\r\nb", "a\r\n\t<!---#PN_AUTHOR#--->\r\nb"},
        {"a\r\nx   <!---#PN_AUTHOR#--->\r\nb", "a\r\nx<!---#PN_AUTHOR#--->\r\nb"},
        {"  <!---#FIRSTHEADER#--->\r\nb", "<!---#FIRSTHEADER#--->\r\nb"},
        // Two tags on one line: the first goes with the line break, which
        // leaves the second after the text before the line.
        {"a\r\n <!---#SEPCHAR#---> <!---#PN_SEPCHAR#--->\r\nb", "a<!---#PN_SEPCHAR#--->\r\nb"},
        // Tags the page needs are not touched.
        {"a\r\n  <!---#WIDTH#--->\r\n  <!---#JARFILE#--->", "a\r\n  <!---#WIDTH#--->\r\n  <!---#JARFILE#--->"},
        {"a\r\n  <!---#PN_WRONGSOUND#--->\r\n  <!---#SECONDFOOTER#--->\r\n", "a\r\n"},
    };
    for (const auto &c : cases) {
        QByteArray page(c.before);
        WebPage::removeUnusedTags(page);
        EXPECT_EQ(page, QByteArray(c.after)) << c.before;
    }
}

TEST(WebPage, PlayerFilesSoundsAndEmbeddedPuzzle)
{
    WebFixture f;
    f.setTemplate("<script type=\"application/octet-stream\" id=\"gw-puzzle-data\"><!---#PUZZLEDATA#---></script>"
                  "\r\n    <!---#PN_WINSOUND#--->\r\n    <!---#PN_RIGHTSOUND#--->\r\n    <!---#PN_WRONGSOUND#--->");
    const QByteArray page = f.make();
    ASSERT_FALSE(page.isEmpty()) << f.problem.text.toStdString();
    const QString out = f.out;
    for (const char *name : {"crossword-player.js", "crossword-player.css", "win.png", "Congrats.wav"})
        EXPECT_TRUE(QFileInfo::exists(out + QLatin1String(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("Ding.wav")));
    EXPECT_EQ(test::readFile(out + QStringLiteral("crossword-player.js")), "player script");
    // The built-in right-answer sound is not in the program folder: its tag
    // names it, and nothing is copied.
    EXPECT_TRUE(page.contains("<param name = \"winsound\" value = \"Congrats.wav\">"));
    EXPECT_TRUE(page.contains("<param name = \"rightsound\" value = \"Ding.wav\">"));
    EXPECT_TRUE(page.contains("<param name = \"wrongsound\" value = \"No_Sound\">"));

    const QByteArray play = test::readFile(out + QStringLiteral("page.gw3"));
    ASSERT_EQ(play.size(), PuzzleRecord::Size);
    const qsizetype from = page.indexOf("gw-puzzle-data\">") + 16;
    const QByteArray data = page.mid(from, page.indexOf("</script>") - from);
    EXPECT_FALSE(data.contains('\n'));
    const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, play);
}

TEST(WebPage, DisabledSoundsCopyNothingAndTheirTagsGo)
{
    WebFixture f;
    f.job.html.disableSoundEffects = true;
    f.setTemplate("a\r\n    <!---#PN_WINSOUND#--->\r\n    <!---#PN_NOSOUND#--->\r\n<!---#WINSOUND#--->\r\nb");
    const QByteArray page = f.make();
    EXPECT_EQ(page, "a\r\n    <param name = \"nosound\" value = \"true\">\r\nb");
    EXPECT_FALSE(QFileInfo::exists(f.out + QStringLiteral("Congrats.wav")));
    EXPECT_EQ(f.result.copied.size(), 3);

    // Kept as comments without "Remove Unused Tags".
    f.job.html.removeUnusedTags = false;
    EXPECT_TRUE(f.make().contains("<!---#WINSOUND#--->"));
}

TEST(WebPage, PrintablePageRendersThePictureAndKeepsUnusedTags)
{
    WebFixture f;
    f.job.kind = WebPage::Kind::Printable;
    f.job.pageFile = f.out + QStringLiteral("sub/printed");
    f.job.jpegQuality = 80;
    f.job.html.topHorizontalLine = true;
    f.job.html.webTitle.clear();
    QString pictureFile;
    int pictureWidth = 0;
    int pictureQuality = 0;
    f.job.savePicture = [&](const QString &file, int width, int quality) {
        pictureFile = file;
        pictureWidth = width;
        pictureQuality = quality;
        test::writeFile(file, "jpeg");
        return FileStatus{};
    };
    f.setTemplate("<title><!---#TITLE#---></title><!---#TOPHORIZONTALLINE#--->\r\n<!---#BOTTOMHORIZONTALLINE#--->\r\n"
                  "<!---#PUZZLEFILE#--->\r\n  <!---#FIRSTHEADER#--->\r\n");
    const QByteArray page = f.make();
    // An empty title leaves no comment for the browser to show as the title.
    EXPECT_EQ(page,
        "<title></title><hr>\r\n<!---#BOTTOMHORIZONTALLINE#--->\r\n<img src=\"printed.jpg\">\r\n  "
        "<!---#FIRSTHEADER#--->\r\n");
    EXPECT_EQ(f.result.page, f.out + QStringLiteral("sub/printed.htm"));
    EXPECT_EQ(pictureFile, f.out + QStringLiteral("sub/printed.jpg"));
    EXPECT_EQ(pictureWidth, 500);
    EXPECT_EQ(pictureQuality, 80);

    f.job.savePicture = [](const QString &, int, int) -> FileStatus { return fileError(QStringLiteral("Disk gone")); };
    EXPECT_TRUE(f.make().isEmpty());
    EXPECT_EQ(f.problem.caption, QStringLiteral("Gridwright Error: Create Printable Puzzle Page"));
    EXPECT_EQ(f.problem.text,
        QStringLiteral("Could not create Printable Puzzle Page due to the following error:\r\n\r\nDisk gone\r\n\r\n  ")
            + f.out + QStringLiteral("sub/printed.htm\r\n  ") + f.templateFile + QStringLiteral("\r\n"));
}

TEST(WebPage, HeightFollowsThePuzzleAsStoredInTheCollection)
{
    PageLayout letter = PageLayout::builtInDefault();
    letter.setPageWidth(8.5);
    letter.setPageHeight(11);
    EXPECT_EQ(WebPage::playableHeight(640, letter), 828);
    PageLayout broken = letter;
    broken.setPageWidth(0);
    EXPECT_EQ(WebPage::playableHeight(640, broken), 640);
    broken.setPageWidth(std::nan(""));
    EXPECT_EQ(WebPage::playableHeight(640, broken), 640);
    broken.setPageWidth(1e-300);
    EXPECT_EQ(WebPage::playableHeight(640, broken), 1000000);

    // The working record's layout differs from the stored one: the stored
    // one counts.
    WebFixture f;
    PageLayout wide = letter;
    wide.setPageWidth(10);
    wide.setPageHeight(5);
    f.job.record.setPageLayout(wide);
    f.setTemplate("<!---#HEIGHT#--->");
    EXPECT_EQ(f.make(), "828");
    f.job.selectedRecord = -1;
    EXPECT_EQ(f.make(), "320");

    f.job.selectedRecord = 0;
    f.job.collectionFile = f.data + QStringLiteral("missing.gw3");
    EXPECT_TRUE(f.make().isEmpty());
    EXPECT_EQ(f.problem.caption, QStringLiteral("Error"));
    EXPECT_TRUE(f.problem.text.startsWith(
        QStringLiteral("Could not access the word list file due to the following error:\r\nNo such file")))
        << f.problem.text.toStdString();
}

TEST(WebPage, TemplateProblems)
{
    WebFixture f;
    const QString path = f.templateFile;
    const auto problemOf = [&]() {
        const auto text = WebPage::readTemplate(path, QStringLiteral("Gridwright"));
        return text ? WebPage::Problem{} : text.error();
    };
    EXPECT_EQ(problemOf().text, QStringLiteral("Error: The template file does not exist:\r\n\r\n  ") + path);
    EXPECT_EQ(problemOf().caption, QStringLiteral("Gridwright Error: File does not exist"));

    f.setTemplate("");
    EXPECT_EQ(problemOf().text,
        QStringLiteral("Warning: The Template File is empty. The puzzle cannot be created.\r\n\r\n") + path);
    EXPECT_EQ(problemOf().caption, QStringLiteral("Template File is empty"));
    EXPECT_EQ(problemOf().icon, WebPage::Problem::Icon::Warning);

    f.setTemplate(QByteArray(200000, 'x'));
    EXPECT_TRUE(problemOf().text.isEmpty());
    f.setTemplate(QByteArray(200001, 'x'));
    EXPECT_TRUE(problemOf().text.contains(QStringLiteral("larger than 200,000 bytes")));
    // Nothing is made from it.
    EXPECT_TRUE(f.make().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.out + QStringLiteral("page.gw3")));

    QFile::remove(path);
    QDir().mkpath(path);
    EXPECT_TRUE(problemOf().text.startsWith(QStringLiteral("Error reading file\r\n\r\n  ") + path + "\r\n\r\n"));
    EXPECT_EQ(problemOf().caption, QStringLiteral("Gridwright Error reading file"));
}

// A page that cannot be written is reported with the system's reason, and
// the play file written before it stays.
TEST(WebPage, FailingPageWriteIsReported)
{
    WebFixture f;
    f.setTemplate("<!---#TITLE#--->");
    {
        test::FailingWrites full(PuzzleRecord::Size);
        EXPECT_TRUE(f.make().isEmpty());
        EXPECT_TRUE(full.failed());
    }
    EXPECT_EQ(f.problem.caption, QStringLiteral("Error saving file"));
    EXPECT_EQ(f.problem.text,
        QStringLiteral("Gridwright: Error saving file\r\n\r\n  ") + f.out
            + QStringLiteral("page.htm\r\n\r\nNo space left on device"));
    EXPECT_TRUE(QFileInfo::exists(f.out + QStringLiteral("page.gw3")));
    EXPECT_FALSE(QFileInfo::exists(f.out + QStringLiteral("page.htm")));

    // The play file itself.
    {
        test::FailingWrites full(0);
        EXPECT_TRUE(f.make().isEmpty());
    }
    EXPECT_EQ(f.problem.caption, QStringLiteral("Gridwright Export to Java Error"));
    EXPECT_TRUE(f.problem.text.contains(QStringLiteral("No space left on device")));

    // A player file missing from the program folder.
    QFile::remove(f.program + WebPage::WinPicture);
    EXPECT_TRUE(f.make().isEmpty());
    EXPECT_EQ(f.problem.caption, QStringLiteral("Gridwright Error: Create Playable Puzzle Page"));
    EXPECT_TRUE(f.problem.text.startsWith(QStringLiteral("Could not create Playable Puzzle Page due to the following "
                                                         "error:\r\n\r\nNo such file or directory\r\n\r\n  ")))
        << f.problem.text.toStdString();
}

TEST(WebPage, ChosenFileNames)
{
    EXPECT_EQ(WebPage::cleanPageName(QStringLiteral("/tmp/web/Who?.htm")), QStringLiteral("/tmp/web/Who.htm"));
    EXPECT_EQ(WebPage::cleanPageName(QStringLiteral("/tmp/a#b/\"x\"*<y>|z.htm")), QStringLiteral("/tmp/a#b/xyz.htm"));
    EXPECT_EQ(WebPage::cleanPageName(QStringLiteral("/tmp/plain.htm")), QStringLiteral("/tmp/plain.htm"));

    const QStringList templates
        = {QStringLiteral("/data/PlayableHTML_Template.htm"), QStringLiteral("/data/PrintableHTML_Template.htm")};
    EXPECT_TRUE(WebPage::isTemplateFile(QStringLiteral("/data/playablehtml_template.HTM"), templates));
    EXPECT_TRUE(WebPage::isTemplateFile(QStringLiteral("/data/../data/PrintableHTML_Template.htm"), templates));
    EXPECT_FALSE(WebPage::isTemplateFile(QStringLiteral("/data/page.htm"), templates));

    EXPECT_EQ(WebPage::withPageExtension(QStringLiteral("/a/page")), QStringLiteral("/a/page.htm"));
    EXPECT_EQ(WebPage::withPageExtension(QStringLiteral("/a/page.html")), QStringLiteral("/a/page.html"));
    EXPECT_EQ(WebPage::templatePath(QStringLiteral("T.htm"), QStringLiteral("/data/")), QStringLiteral("/data/T.htm"));
    EXPECT_EQ(WebPage::templatePath(QStringLiteral("/x/T.htm"), QStringLiteral("/data/")), QStringLiteral("/x/T.htm"));
}

TEST(WebPage, CopyTemplateFilesOnlyWhenMissing)
{
    WebFixture f;
    test::writeFile(f.program + WebPage::PlayableTemplateName, "shipped playable");
    test::writeFile(f.program + WebPage::PrintableTemplateName, "shipped printable");
    test::writeFile(f.program + WebPage::SecondPlayableTemplateName, "shipped second");
    const QString playable = f.dir.filePath(QStringLiteral("mine/play.htm"));
    const QString printable = f.data + WebPage::PrintableTemplateName;
    test::writeFile(printable, "edited");
    EXPECT_FALSE(WebPage::copyTemplateFiles(f.program, f.data, playable, printable, QStringLiteral("Gridwright")));
    EXPECT_EQ(test::readFile(playable), "shipped playable");
    EXPECT_EQ(test::readFile(printable), "edited");
    EXPECT_EQ(test::readFile(f.data + WebPage::SecondPlayableTemplateName), "shipped second");

    QFile::remove(playable);
    test::FailingWrites full(0);
    const auto problem
        = WebPage::copyTemplateFiles(f.program, f.data, playable, printable, QStringLiteral("Gridwright"));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->caption, QStringLiteral("Gridwright Error copying template file"));
    EXPECT_EQ(problem->text,
        QStringLiteral("Could not copy template file due to the following error:\r\n\r\nNo space left on device"));
}

} // namespace
} // namespace gw
