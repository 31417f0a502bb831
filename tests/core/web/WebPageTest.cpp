#include "core/web/WebPage.h"
#include "core/web/TemplateFile.h"

#include "core/io/WriteRule.h"
#include "core/layout/PageLayout.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/LayoutImage.h"

#include "support/FailingWrites.h"
#include "support/TestPictures.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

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
        job.pageNamed = true;
        job.isPicture = LayoutImage::isPicture;
        job.collectionFile = collection;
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
    // The system's generic "Serif": the page names the browser's.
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
        "font-family: serif; color: #996633; font-size: 14pt; text-align: center; font-style: italic; "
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
            "font-family: 'Arial', sans-serif; color: #ff0000; font-size: 12pt; "},
        {{QStringLiteral("Arial"), 9, ColorButtonText, 0}, false, true,
            "font-family: 'Arial', sans-serif; color: #0a0b0c; font-size: 9pt; "},
        {{QStringLiteral("Arial"), 9, ColorButtonText, 2}, true, false,
            "font-family: 'Arial', sans-serif; color: black; font-size: 9pt; text-align: center; "
            "text-decoration: underline; "},
        {{QStringLiteral("Arial"), 9, ColorNone, 0}, false, true,
            "font-family: 'Arial', sans-serif; color: black; font-size: 9pt; "},
        {{QStringLiteral("</style><b>"), 9, 0, 0}, false, false,
            "font-family: '\\3c \\2f style\\3e \\3c b\\3e ', sans-serif; color: #000000; font-size: 9pt; "},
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
    EXPECT_EQ(page.count(escaped), 9) << page.toStdString();
    EXPECT_TRUE(page.contains("<param name = \"sepchar\" value = \"&lt;\">"));
    // The font name is a CSS string.
    EXPECT_TRUE(page.contains("font-family: '\\3c img src\\3d x onerror\\3d alert\\28 1\\29 \\3e \\22 \\27 \\26 ', "
                              "sans-serif; "))
        << page.toStdString();

    // The printable page's picture text too, and characters outside ASCII
    // become references whatever the template's charset.
    f.job.kind = WebPage::Kind::Printable;
    f.job.html.webTitle = QStringLiteral("Caf\u00e9 <b>");
    f.job.renderPicture = [](int, int) -> FileResult<QByteArray> { return QByteArray("jpeg"); };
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
    int pictureWidth = 0;
    int pictureQuality = 0;
    f.job.renderPicture = [&](int width, int quality) -> FileResult<QByteArray> {
        pictureWidth = width;
        pictureQuality = quality;
        return QByteArray("jpeg");
    };
    f.setTemplate("<title><!---#TITLE#---></title><!---#TOPHORIZONTALLINE#--->\r\n<!---#BOTTOMHORIZONTALLINE#--->\r\n"
                  "<!---#PUZZLEFILE#--->\r\n  <!---#FIRSTHEADER#--->\r\n");
    const QByteArray page = f.make();
    // An empty title leaves no comment for the browser to show as the title.
    EXPECT_EQ(page,
        "<title></title><hr>\r\n<!---#BOTTOMHORIZONTALLINE#--->\r\n<img src=\"printed.jpg\">\r\n  "
        "<!---#FIRSTHEADER#--->\r\n");
    EXPECT_EQ(f.result.page, f.out + QStringLiteral("sub/printed.htm"));
    EXPECT_EQ(f.result.picture, f.out + QStringLiteral("sub/printed.jpg"));
    EXPECT_EQ(test::readFile(f.result.picture), "jpeg");
    EXPECT_EQ(f.result.files, QStringList({f.result.page, f.result.picture}));
    EXPECT_EQ(pictureWidth, 500);
    EXPECT_EQ(pictureQuality, 80);

    f.job.renderPicture = [](int, int) -> FileResult<QByteArray> { return fileError(QStringLiteral("Disk gone")); };
    EXPECT_TRUE(f.make().isEmpty());
    EXPECT_EQ(f.problem.caption, QStringLiteral("Gridwright Error: Create Printable Puzzle Page"));
    EXPECT_EQ(f.problem.text,
        QStringLiteral("Could not create Printable Puzzle Page due to the following error:\r\n\r\nDisk gone\r\n\r\n  ")
            + f.out + QStringLiteral("sub/printed.htm\r\n  ") + f.templateFile + QStringLiteral("\r\n"));
}

TEST(WebPage, HeightFollowsTheLayoutOfTheRecordAtHand)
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

    // The page is made from the record at hand: its layout (chosen for this
    // print, unlike the stored one) gives the height, and the collection it
    // came from is not read again, even when it has gone meanwhile.
    WebFixture f;
    PageLayout wide = letter;
    wide.setPageWidth(10);
    wide.setPageHeight(5);
    f.job.record.setPageLayout(wide);
    f.setTemplate("<!---#HEIGHT#--->");
    EXPECT_EQ(f.make(), "320");
    ASSERT_TRUE(QFile::remove(f.collection));
    EXPECT_EQ(f.make(), "320") << f.problem.text.toStdString();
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

// Existing files beside the page: the player's files and sounds are the
// page's own, the page is when the user named it, and a file already holding
// what would be written is; anything else is listed before a byte is
// written and stays as it was unless the caller replaces it.
TEST(WebPage, ExistingFilesThatAreNotThePagesOwnAreListedBeforeWriting)
{
    const struct
    {
        const char *name;
        WebPage::Kind kind;
        bool pageNamed;
        QStringList existing; // file names in the page's folder, written with other bytes
        QStringList asked;
    } cases[] = {
        {"the play file", WebPage::Kind::Playable, true, {QStringLiteral("page.gw3")}, {QStringLiteral("page.gw3")}},
        {"the printed picture", WebPage::Kind::Printable, true, {QStringLiteral("page.jpg")},
            {QStringLiteral("page.jpg")}},
        {"a page named after the puzzle", WebPage::Kind::Playable, false, {QStringLiteral("page.htm")},
            {QStringLiteral("page.htm")}},
        {"the page the user named", WebPage::Kind::Playable, true, {QStringLiteral("page.htm")}, {}},
        {"the player's files and a sound", WebPage::Kind::Playable, false,
            {QStringLiteral("crossword-player.js"), QStringLiteral("crossword-player.css"), QStringLiteral("win.png"),
                QStringLiteral("Congrats.wav")},
            {}},
    };
    for (const auto &c : cases) {
        WebFixture f;
        f.setTemplate("<!---#TITLE#---><!---#PUZZLEDATA#---><!---#PUZZLEFILE#--->");
        f.job.kind = c.kind;
        f.job.pageNamed = c.pageNamed;
        f.job.renderPicture = [](int, int) -> FileResult<QByteArray> { return QByteArray("jpeg"); };
        QDir().mkpath(f.out);
        for (const QString &name : c.existing)
            test::writeFile(f.out + name, "the user's own");
        QStringList asked;
        for (const QString &name : c.asked)
            asked << f.out + name;

        const auto plan = WebPage::plan(f.job);
        ASSERT_TRUE(plan) << c.name << ": " << plan.error().text.toStdString();
        EXPECT_EQ(plan->replaces, asked) << c.name;
        // make() refuses and writes nothing when there is a file to ask about.
        const QByteArray page = f.make();
        EXPECT_EQ(page.isEmpty(), !asked.isEmpty()) << c.name;
        if (!asked.isEmpty()) {
            EXPECT_EQ(f.problem.caption, QStringLiteral("Gridwright Error: Files exist")) << c.name;
            EXPECT_TRUE(f.problem.text.contains(asked.first())) << c.name;
            EXPECT_EQ(QDir(f.out).entryList(QDir::Files).size(), c.existing.size()) << c.name << ": nothing written";
            for (const QString &name : c.existing)
                EXPECT_EQ(test::readFile(f.out + name), "the user's own") << c.name;
            // Told to, write() replaces them.
            ASSERT_TRUE(WebPage::write(f.job, *plan)) << c.name;
            for (const QString &file : asked)
                EXPECT_NE(test::readFile(file), "the user's own") << c.name;
        }
        // Made again, the files hold what would be written: nothing to ask.
        const auto again = WebPage::plan(f.job);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->replaces, QStringList()) << c.name;
    }

    const WebPage::Problem question = WebPage::replaceQuestion(
        {QStringLiteral("/web/a.gw3"), QStringLiteral("/web/b.png")}, QStringLiteral("Gridwright"));
    EXPECT_EQ(question.caption, QStringLiteral("Gridwright Replace Files?"));
    EXPECT_EQ(question.text,
        QStringLiteral("These files already exist beside the page and would be replaced:\r\n\r\n  /web/a.gw3\r\n  "
                       "/web/b.png\r\n\r\nDo you want to replace them?"));
}

// The collection the puzzle comes from, or the open collection, named like
// the page's play file (a collection named like one of its puzzles, the page
// beside it) is never written, even when replacing was allowed; nor are two
// files of one page written under one name.
TEST(WebPage, TheCollectionAndCollidingNamesAreRefusedBeforeWriting)
{
    WebFixture f;
    f.setTemplate("<!---#TITLE#--->");
    const QString forest = f.data + QStringLiteral("Forest Walk.gw3");
    ASSERT_TRUE(PuzzleCollectionFile(forest).append(test::printablePuzzle()));
    ASSERT_TRUE(PuzzleCollectionFile(forest).append(test::printablePuzzle(QStringLiteral("Woods"))));
    const QByteArray collection = test::readFile(forest);
    const QString otherOpen = f.out + QStringLiteral("open.gw3");
    QDir().mkpath(f.out);
    test::writeFile(otherOpen, "the open collection");

    const struct
    {
        const char *name;
        QString page;
        QString collectionFile;
        QString open;
        const char *says;
    } cases[] = {
        {"the collection read", f.data + QStringLiteral("Forest Walk.htm"), forest, {},
            "the puzzle collection the page is made from"},
        {"the open collection", f.out + QStringLiteral("open.htm"), f.collection, otherOpen,
            "the open puzzle collection"},
        {"a page named like its play file", f.out + QStringLiteral("x.gw3"), f.collection, {},
            "cannot have the name of a file written beside it"},
        {"a page named like a player file", f.out + QStringLiteral("crossword-player.js"), f.collection, {},
            "cannot have the name of a file written beside it"},
    };
    for (const auto &c : cases) {
        f.job.pageFile = c.page;
        f.job.collectionFile = c.collectionFile;
        WriteRule::setOpenCollection(c.open);
        const auto plan = WebPage::plan(f.job);
        WriteRule::setOpenCollection({});
        ASSERT_FALSE(plan) << c.name;
        EXPECT_EQ(plan.error().caption, QStringLiteral("Gridwright Error: Create Playable Puzzle Page")) << c.name;
        EXPECT_TRUE(plan.error().text.contains(QLatin1String(c.says))) << c.name << plan.error().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.page)) << c.name;
    }
    EXPECT_EQ(test::readFile(forest), collection);
    EXPECT_EQ(test::readFile(otherOpen), "the open collection");
    EXPECT_FALSE(QFileInfo::exists(f.out + QStringLiteral("x.gw3")));
}

// A layout's pictures: only a file that decodes as a picture is copied, a
// key or any other file never; a picture that cannot be found removes
// nothing; a picture already beside the page is asked about; and the
// copied and left-out pictures are reported.
TEST(WebPage, OnlyRealPicturesOfTheLayoutAreCopiedAndNoFileIsRemoved)
{
    WebFixture f;
    f.setTemplate("<!---#PUZZLEDATA#--->");
    const QString secret = f.dir.filePath(QStringLiteral("home/.ssh/id_rsa"));
    const QString photo = f.dir.filePath(QStringLiteral("pictures/photo.png"));
    const QString drawing = f.dir.filePath(QStringLiteral("pictures/drawing.svg"));
    QDir().mkpath(QFileInfo(secret).absolutePath());
    QDir().mkpath(QFileInfo(photo).absolutePath());
    test::writeFile(secret, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n");
    QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray png = test::pictureBytes("PNG");
    test::writeFile(photo, png);
    test::writeFile(drawing, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    QDir().mkpath(f.out);
    test::writeFile(f.out + QStringLiteral("index.html"), "the user's index");
    f.job.record
        = test::withPictures(f.job.record, {secret, QStringLiteral("/nonexistent/index.html"), photo, drawing});
    int asked = 0;
    f.job.askMissingPicture = [&](const PlayFile::MissingPicture &) { return ++asked, true; };

    ASSERT_FALSE(f.make().isEmpty()) << f.problem.text.toStdString();
    EXPECT_EQ(asked, 1) << "the picture not found";
    EXPECT_FALSE(QFileInfo::exists(f.out + QStringLiteral("id_rsa")));
    EXPECT_FALSE(QFileInfo::exists(f.out + QStringLiteral("drawing.svg")));
    EXPECT_EQ(test::readFile(f.out + QStringLiteral("index.html")), "the user's index");
    EXPECT_EQ(test::readFile(f.out + QStringLiteral("photo.png")), png);
    EXPECT_EQ(f.result.pictures, QStringList{f.out + QStringLiteral("photo.png")});
    EXPECT_EQ(f.result.picturesLeftOut,
        QStringList({secret + QStringLiteral(": Not a picture"), QStringLiteral("/nonexistent/index.html: not found"),
            drawing + QStringLiteral(": Not a picture")}));
    EXPECT_TRUE(f.result.files.contains(f.out + QStringLiteral("photo.png")));
    EXPECT_EQ(WebPage::picturesReport(f.result),
        QStringLiteral("These pictures of the layout were copied beside the page:\r\n\r\n  ") + f.out
            + QStringLiteral("photo.png\r\n\r\nThese pictures of the layout were not copied:\r\n\r\n  ")
            + f.result.picturesLeftOut.join(QStringLiteral("\r\n  ")));

    // Another picture of that name already beside the page is asked about.
    test::writeFile(f.out + QStringLiteral("photo.png"), test::pictureBytes("PNG", Qt::blue));
    const auto plan = WebPage::plan(f.job);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->replaces, QStringList{f.out + QStringLiteral("photo.png")});

    // A picture named like another file of the page is left out.
    const QString named = f.dir.filePath(QStringLiteral("pictures/win.png"));
    test::writeFile(named, png);
    f.job.record = test::withPictures(test::printablePuzzle(), {named});
    const auto second = WebPage::plan(f.job);
    ASSERT_TRUE(second) << second.error().text.toStdString();
    EXPECT_EQ(second->pictures, QStringList());
    EXPECT_EQ(second->picturesLeftOut, QStringList{named + QStringLiteral(": another file of the page has its name")});
}

// A template is used only when it holds the page's tags, each a few times at
// most; anything else is refused before a file is written.
TEST(WebPage, OnlyATemplateWithThePagesTagsIsUsed)
{
    const QByteArray many = QByteArray("<!---#PUZZLEDATA#--->\n").repeated(WebPage::MaxTagUses + 1);
    const struct
    {
        const char *name;
        WebPage::Kind kind;
        QByteArray text;
        const char *says; // empty: accepted
    } cases[] = {
        {"a key", WebPage::Kind::Playable, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n",
            "Error: The file is not a playable page template: it holds none of the page's tags."},
        {"a printable template for a playable page", WebPage::Kind::Playable, "<p><!---#PUZZLEFILE#---></p>",
            "Error: The file is not a playable page template"},
        {"a playable template for a printable page", WebPage::Kind::Printable, "<p><!---#PUZZLEDATA#---></p>",
            "Error: The file is not a printable page template"},
        {"a tag the pages share", WebPage::Kind::Printable, "<title><!---#TITLE#---></title>", ""},
        {"a style tag", WebPage::Kind::Playable, "p { /*---#FHEADER#---*/ }", ""},
        {"a tag repeated", WebPage::Kind::Playable, many,
            "Error: The template holds the tag <!---#PUZZLEDATA#---> 21 times; a tag may be used at most 20 times."},
        {"a tag at the limit", WebPage::Kind::Playable, many.left(many.size() - 22), ""},
    };
    for (const auto &c : cases) {
        WebFixture f;
        f.job.kind = c.kind;
        f.job.renderPicture = [](int, int) -> FileResult<QByteArray> { return QByteArray("jpeg"); };
        f.setTemplate(c.text);
        const QByteArray page = f.make();
        if (*c.says == 0) {
            EXPECT_FALSE(page.isEmpty()) << c.name << ": " << f.problem.text.toStdString();
            continue;
        }
        EXPECT_TRUE(page.isEmpty()) << c.name;
        EXPECT_EQ(f.problem.caption, QStringLiteral("Gridwright Error: Not a Template")) << c.name;
        EXPECT_TRUE(f.problem.text.startsWith(QLatin1String(c.says))) << c.name << ": " << f.problem.text.toStdString();
        EXPECT_TRUE(f.problem.text.endsWith(f.templateFile)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(f.out)) << c.name << ": nothing written";
    }
}

// A FIFO named like a template is refused at once, by the page and by the
// template editor's reader.
TEST(WebPage, ATemplateThatIsNotARegularFileIsRefusedWithoutWaiting)
{
    WebFixture f;
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.templateFile).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    const auto text = WebPage::readTemplate(f.templateFile, QStringLiteral("Gridwright"));
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().text,
        QStringLiteral("Error reading file\r\n\r\n  ") + f.templateFile + QStringLiteral("\r\n\r\nNot a regular file"));
    const auto edited = readTemplateFile(f.templateFile);
    ASSERT_FALSE(edited);
    EXPECT_EQ(edited.error().message, QStringLiteral("Not a regular file"));
    EXPECT_LT(timer.elapsed(), 5000);
}

// A font name is a quoted CSS string followed by a generic family, and
// nothing in it can end the string, the rule or the style element.
TEST(WebPage, FontNamesAreQuotedCssStrings)
{
    const struct
    {
        QString name;
        const char *family;
    } cases[] = {
        {QStringLiteral("Arial"), "'Arial', sans-serif"},
        {QStringLiteral("DejaVu Sans"), "'DejaVu Sans', sans-serif"},
        {QStringLiteral("Times New Roman"), "'Times New Roman', serif"},
        {QStringLiteral("Liberation Serif"), "'Liberation Serif', serif"},
        {QStringLiteral("Courier New"), "'Courier New', monospace"},
        {QString(), "sans-serif"},
        {QStringLiteral("x; } body { background: url(http://evil.example/) }"),
            "'x\\3b  \\7d  body \\7b  background\\3a  url\\28 http\\3a \\2f \\2f evil.example\\2f \\29  \\7d ', "
            "sans-serif"},
        {QStringLiteral("a'b\"c\\d\r\n</style>"), "'a\\27 b\\22 c\\5c d\\3c \\2f style\\3e ', sans-serif"},
        {QStringLiteral("Caf\u00e9 \U0001F600"), "'Caf\\e9  \\1f600 ', sans-serif"},
        // The system's names of the generic families are the browser's.
        {QStringLiteral("Sans Serif"), "sans-serif"},
        {QStringLiteral("Serif"), "serif"},
        {QStringLiteral("Monospace"), "monospace"},
        {QStringLiteral("sans"), "sans-serif"},
        {QStringLiteral("sans-serif"), "sans-serif"},
        {QStringLiteral("Mono"), "monospace"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebPage::fontFamily(c.name), QByteArray(c.family)) << c.name.toStdString();

    // In a page: one declaration, no rule or url of its own.
    WebFixture f;
    f.job.html.firstHeaderFont.name = cases[6].name;
    f.setTemplate("<style>h1 { /*---#FHEADER#---*/ }</style><!---#TITLE#--->");
    const QByteArray page = f.make();
    const QByteArray style = page.mid(12, page.indexOf("</style>") - 12);
    EXPECT_EQ(style.count('{'), 0) << style.toStdString();
    EXPECT_EQ(style.count('}'), 1) << style.toStdString();
    EXPECT_FALSE(style.contains("url(")) << style.toStdString();
}

} // namespace
} // namespace gw
