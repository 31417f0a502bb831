/*
 * Tests for exporting settings to an XML configuration file and importing them back, run against a
 * ConfigSandbox that supplies a settings manager, INI layer paths and a record of posted messages.
 * Both exportConfiguration and importConfiguration return an empty result on success and a message
 * with caption and text on failure. The tests pin the exact CRLF line layout of the export and the
 * encoding of names and text. They also cover which groups and values an import stores, skips or
 * refuses, and that an import stops at the first unstorable name or value while keeping what it
 * had already stored.
 */
#include "core/config/AppSettings.h"
#include "core/config/ConfigXmlNames.h"
#include "core/config/IniFile.h"

#include "support/ConfigSandbox.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::ConfigSandbox;

// A configuration file around the given program element content.
QByteArray wcfg(const QByteArray &programContent, const QByteArray &root = "Gridwright_Preferences")
{
    // Builds the same header, root element and PerUserRoam scope that an export writes, with CRLF
    // line ends. Passing another root name lets a test make a file that claims to belong to a
    // different program.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<!DOCTYPE " + root + ">\r\n<" + root
        + " version=\"5.0.0.1\">\r\n  <Gridwright>\r\n    <PerUserRoam>\r\n" + programContent
        + "    </PerUserRoam>\r\n  </Gridwright>\r\n</" + root + ">\r\n";
}

void writeIni(const QString &file, const QByteArray &text)
{
    // Creates the parent folders first, because the location paths used below sit several folders
    // deep inside the sandbox.
    QDir().mkpath(QFileInfo(file).absolutePath());
    test::writeFile(file, text);
}

TEST(ConfigXmlNames, Encodings)
{
    EXPECT_EQ(ConfigXmlNames::encodeName(QStringLiteral("$Temp")), QStringLiteral("_0x24_Temp"));
    EXPECT_EQ(ConfigXmlNames::encodeName(QStringLiteral("Winner Sound Name")), QStringLiteral("Winner_Sound_Name"));
    EXPECT_EQ(ConfigXmlNames::encodeName(QStringLiteral("[a] $b")), QStringLiteral("_0x5B_a_0x5D___0x24_b"));
    EXPECT_EQ(ConfigXmlNames::decodeName(QStringLiteral("_0x5B_a_0x5D___0x24_b")), QStringLiteral("[a] $b"));
    // Pins the exact escaped output for every quote, markup and dollar character at once. Any
    // change to the text escaping must keep this string, or files written earlier stop matching.
    EXPECT_EQ(ConfigXmlNames::encodeText(QStringLiteral("\"'&<>$")),
        QStringLiteral("&amp;#34;&amp;pos;&amp;&#36;lt;&#36;gt;&#36;"));
}

TEST(ConfigTransfer, ExportWritesTheLineFormat)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    const QString file = sandbox.path(QStringLiteral("out.wcfg"));
    // An empty result means the export succeeded.
    ASSERT_FALSE(config->exportConfiguration(file));
    const QByteArray bytes = test::readFile(file);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 10);
    // Splitting on '\n' leaves the '\r' of each CRLF on the line, so each expected line ends in
    // "\r".
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r");
    EXPECT_EQ(lines[1], "<!DOCTYPE Gridwright_Preferences>\r");
    EXPECT_EQ(lines[2], "<Gridwright_Preferences version=\"5.0.0.1\">\r");
    // Only the start of the comment line is fixed, since the version text after it depends on the
    // system.
    EXPECT_TRUE(lines[3].startsWith("<!-- Windows version ")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "  <Gridwright>\r");
    EXPECT_EQ(lines[5], "    <PerUserRoam>\r");
    EXPECT_TRUE(bytes.contains("      <Uses type=\"integer\">0</Uses>\r\n")) << "the program key's own values";
    EXPECT_TRUE(
        bytes.contains("      <Appearance>\r\n        <Puzzle_Color type=\"integer\">3416548</Puzzle_Color>\r\n"));
    EXPECT_TRUE(bytes.contains("        <Edit_Font_Color type=\"integer\">-16777208</Edit_Font_Color>\r\n"));
    EXPECT_TRUE(bytes.contains("      <_0x24_Temp>\r\n        <Misc>\r\n"));
    EXPECT_TRUE(bytes.contains("    <PerMachine>\r\n    </PerMachine>\r\n")) << "an empty scope is still written";
    EXPECT_TRUE(bytes.contains("  <Quick_Start_Guide>\r\n    <PerUserRoam>\r\n      <Gridwright>\r\n"
                               "        <Load_Quick_Start type=\"integer\">0</Load_Quick_Start>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</Gridwright_Preferences>\r\n"));
    // A doubled newline would mean a stray empty line, or a bare LF next to a CRLF.
    EXPECT_FALSE(bytes.contains("\n\n"));
}

TEST(ConfigTransfer, RoundTripKeepsEveryKindOfText)
{
    ConfigSandbox from;
    auto config = from.manager();
    // Mixes markup characters, both quote kinds, $, and characters beyond Latin-1 (é, €, 中), none
    // of which fits the file's declared ISO-8859-1 encoding unescaped.
    const QString tricky = QStringLiteral("a<b>c&d$e\"f'g caf\u00e9 \u20ac \u4e2d");
    config->settings.html.author = tricky;
    config->settings.html.firstHeader = QStringLiteral("line one\nline two");
    // A single space must survive the round trip, not be trimmed away.
    config->settings.puzzleOptions.wordSepChar = QStringLiteral(" ");
    // A value with the top bit set, stored as a negative int, has to come back with the same bits.
    config->settings.reports.boxColor = int(0xFF000012u);
    config->settings.createOptions.shrink = true;
    config->saveFormPos(QStringLiteral("MainWin"), StoredFormPos{10, 20, 30, 40, false, 96, 96});
    const QString file = from.path(QStringLiteral("settings.wcfg"));
    ASSERT_FALSE(config->exportConfiguration(file));

    ConfigSandbox to;
    auto target = to.manager();
    ASSERT_FALSE(target->importConfiguration(file));
    const Settings &s = target->settings;
    EXPECT_EQ(s.html.author, tricky);
    EXPECT_EQ(s.html.firstHeader, QStringLiteral("line one\nline two"));
    EXPECT_EQ(s.puzzleOptions.wordSepChar, QStringLiteral(" "));
    // A setting that was never changed comes back with its default.
    EXPECT_EQ(s.puzzlePlayer.sounds.wrongAnswer, QStringLiteral("Bottle_pop (built in)"));
    EXPECT_EQ(s.reports.boxColor, int(0xFF000012u));
    EXPECT_TRUE(s.createOptions.shrink);
    EXPECT_FALSE(target->loadFormPos(QStringLiteral("MainWin"))) << "window positions are not imported";
    EXPECT_TRUE(to.messages().empty());
}

// The export writes what the current location holds, and the import puts it
// back into that location; files of another location are never read.
TEST(ConfigTransfer, ExportAndImportUseTheCurrentLocation)
{
    for (const char *location : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(location);
        // Locations 0 and 3 use a user layer over a machine layer. The other two have no machine
        // layer in the export and no user-layer file after the import.
        const bool layered = location[0] == '0' || location[0] == '3';
        ConfigSandbox from;
        from.setLocation(QLatin1String(location));
        // Stale values in the files of every location; the current one's
        // are overwritten by the save that starts the export.
        for (const char *file : {"config/Quillborne Software Solutions/Gridwright 5.ini",
                 "config/Quillborne Software/Gridwright 5/gridwright.ini", "program/gridwright.ini"})
            writeIni(from.path(QLatin1String(file)), "[Puzzle Options]\nAcross Label=Stale\nDown Label=Stale\n");
        writeIni(from.machineLayer(), "[Reports]\nLetters=Machine\n");
        auto config = from.manager();
        config->loadAll();
        config->settings.puzzleOptions.acrossLabel = QStringLiteral("Current");
        config->settings.puzzleOptions.downLabel = QStringLiteral("Down");
        config->settings.loadQuickStart = true;
        config->saveFormPos(QStringLiteral("MainWin"), StoredFormPos{10, 20, 30, 40, false, 96, 96});
        const QString file = from.path(QStringLiteral("out.wcfg"));
        ASSERT_FALSE(config->exportConfiguration(file));
        const QByteArray bytes = test::readFile(file);
        EXPECT_TRUE(bytes.contains("<Across_Label type=\"string\">Current</Across_Label>"));
        EXPECT_FALSE(bytes.contains("Stale")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("<gridwright_MainWin type=\"binary\">0A ")) << "window positions are exported";
        EXPECT_TRUE(bytes.contains("    <PerUserRoam>\r\n      <Gridwright>\r\n"
                                   "        <Load_Quick_Start type=\"integer\">1</Load_Quick_Start>\r\n"
                                   "      </Gridwright>\r\n    </PerUserRoam>\r\n"))
            << bytes.toStdString();
        // Two matches are the opening and closing tag of one element, so the quick start value is
        // not also written under the program's own group.
        EXPECT_EQ(bytes.count("Load_Quick_Start"), 2) << "the quick start value only in its own key";
        EXPECT_EQ(bytes.contains("<Letters type=\"string\">Machine</Letters>"), layered)
            << "the machine layer belongs to the layered locations";
        EXPECT_TRUE(from.messages().empty());

        ConfigSandbox to;
        to.setLocation(QLatin1String(location));
        auto target = to.manager();
        ASSERT_FALSE(target->importConfiguration(file));
        EXPECT_EQ(target->settings.puzzleOptions.acrossLabel, QStringLiteral("Current"));
        EXPECT_TRUE(target->settings.loadQuickStart);
        EXPECT_EQ(QFileInfo::exists(to.userLayer()), layered) << "imported into the current location";
        EXPECT_TRUE(to.messages().empty());
    }
}

TEST(ConfigTransfer, GroupMappingAndSkippedGroups)
{
    ConfigSandbox sandbox;
    const QString file = sandbox.path(QStringLiteral("in.wcfg"));
    // Mixes a value in the wrong letter case, an unknown group, the $Temp and Schedules groups,
    // and values with a missing type, a bad number, an out-of-range boolean and a nested element.
    test::writeFile(file,
        wcfg("      <Uses type=\"integer\">12</Uses>\r\n"
             "      <appearance>\r\n"
             "        <Puzzle_Color type=\"integer\">255</Puzzle_Color>\r\n"
             "      </appearance>\r\n"
             "      <Foo>\r\n"
             "        <Bar type=\"string\">baz</Bar>\r\n"
             "      </Foo>\r\n"
             "      <_0x24_Temp>\r\n"
             "        <Misc>\r\n"
             "          <Last_File_1 type=\"string\">x</Last_File_1>\r\n"
             "        </Misc>\r\n"
             "      </_0x24_Temp>\r\n"
             "      <Schedules>\r\n"
             "        <When type=\"string\">now</When>\r\n"
             "      </Schedules>\r\n"
             "      <Reports>\r\n"
             "        <Letters>no type</Letters>\r\n"
             "        <Pixel_Width type=\"integer\">wide</Pixel_Width>\r\n"
             "        <Answer_Key type=\"boolean\">5</Answer_Key>\r\n"
             "        <Deeper><Nested type=\"string\">n</Nested></Deeper>\r\n"
             "      </Reports>\r\n"));
    auto config = sandbox.manager();
    ASSERT_FALSE(config->importConfiguration(file));
    const QString user = sandbox.userLayer();
    EXPECT_EQ(
        ConfigSandbox::iniValue(user, QStringLiteral("Gridwright"), QStringLiteral("Uses")), QStringLiteral("12"));
    // "appearance" in the file is matched to the known group and stored under that group's own
    // spelling, "Appearance".
    EXPECT_EQ(ConfigSandbox::iniValue(user, QStringLiteral("Appearance"), QStringLiteral("Puzzle Color")),
        QStringLiteral("255"))
        << "the group's own spelling";
    // A group the program does not know is kept under "$Unknown\" plus its decoded name.
    EXPECT_EQ(
        ConfigSandbox::iniValue(user, QStringLiteral("$Unknown\\Foo"), QStringLiteral("Bar")), QStringLiteral("baz"));
    // $Temp and Schedules are not imported at all.
    EXPECT_EQ(ConfigSandbox::iniValue(user, QStringLiteral("$Temp\\Misc"), QStringLiteral("Last File 1")),
        QStringLiteral("<missing>"));
    EXPECT_EQ(ConfigSandbox::iniValue(user, QStringLiteral("Schedules"), QStringLiteral("When")),
        QStringLiteral("<missing>"));
    // A value without a type attribute is skipped.
    EXPECT_EQ(ConfigSandbox::iniValue(user, QStringLiteral("Reports"), QStringLiteral("Letters")),
        QStringLiteral("<missing>"));
    // An integer that does not parse is stored as 0, and any boolean other than 0 as 1.
    EXPECT_EQ(
        ConfigSandbox::iniValue(user, QStringLiteral("Reports"), QStringLiteral("Pixel Width")), QStringLiteral("0"));
    EXPECT_EQ(
        ConfigSandbox::iniValue(user, QStringLiteral("Reports"), QStringLiteral("Answer Key")), QStringLiteral("1"));
    // These come from the settings object, not the INI file, so they show the manager reloads
    // after storing.
    EXPECT_EQ(config->settings.appearance.puzzleColor, 255) << "settings are read again after the import";
    EXPECT_EQ(config->settings.program.uses, 12);
}

TEST(ConfigTransfer, BinaryParsing)
{
    struct Case
    {
        const char *text;
        // The stored form is upper-case hex pairs with no spaces, or nullptr when the value must
        // not be stored at all.
        const char *stored; // nullptr: skipped
    };
    const Case cases[]
        = {{"0A 1B ", "0A1B"}, {"0A 1", "0A"}, {"0a1b", "0A1B"}, {"0G", nullptr}, {"0G1B", nullptr}, {"", ""}};
    for (const Case &c : cases) {
        ConfigSandbox sandbox;
        const QString file = sandbox.path(QStringLiteral("bin.wcfg"));
        test::writeFile(file,
            wcfg(QByteArray("      <Reports>\r\n        <Blob type=\"binary\">") + c.text
                + "</Blob>\r\n      </Reports>\r\n"));
        auto config = sandbox.manager();
        // A bad binary value is skipped rather than failing the whole import.
        ASSERT_FALSE(config->importConfiguration(file)) << c.text;
        EXPECT_EQ(ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Reports"), QStringLiteral("Blob")),
            c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("<missing>"))
            << c.text;
    }
}

TEST(ConfigTransfer, ForeignProgramIsRefused)
{
    ConfigSandbox sandbox;
    const QString file = sandbox.path(QStringLiteral("other.wcfg"));
    test::writeFile(file, wcfg("      <Uses type=\"integer\">12</Uses>\r\n", "Other_Program_Preferences"));
    auto config = sandbox.manager();
    const auto message = config->importConfiguration(file);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->caption, QStringLiteral("Gridwright"));
    // The other program's name is taken from the root element, with its underscores shown as
    // spaces and the "_Preferences" suffix removed.
    EXPECT_EQ(message->text,
        QStringLiteral("This configuration file belongs to Other Program\r\n"
                       "and is not compatible with Gridwright."));
    // The root is checked before any value is stored, so no user-layer file is created.
    EXPECT_FALSE(QFileInfo::exists(sandbox.userLayer())) << "nothing stored";
}

TEST(ConfigTransfer, BrokenFilesStopWithTheImportMessage)
{
    ConfigSandbox sandbox;
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not xml", "this is not XML at all"},
        {"cut short", wcfg("      <Uses type=\"integer\">12</Uses>\r\n").left(150)},
        {"empty", ""},
        // Far deeper than any configuration: refused before a tree of that
        // depth is built (and torn down again one level per call).
        {"deep", "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000)},
    };
    for (const Case &c : cases) {
        const QString file = sandbox.path(QString::fromLatin1(c.name));
        test::writeFile(file, c.bytes);
        auto config = sandbox.manager();
        const auto message = config->importConfiguration(file);
        ASSERT_TRUE(message) << c.name;
        EXPECT_TRUE(message->text.startsWith(
            QStringLiteral("Could not import the program configuration due to the following error:\r\n")))
            << c.name;
        // Each message ends with a blank line and then the path that was opened.
        EXPECT_TRUE(message->text.endsWith(QStringLiteral("\r\n\r\nFilename: ") + file)) << c.name;
    }
    auto config = sandbox.manager();
    // Quotes around the path are removed before the file is opened, and the message shows the path
    // without them.
    const auto missing = config->importConfiguration(
        QStringLiteral("\"") + sandbox.path(QStringLiteral("nope.wcfg")) + QStringLiteral("\""));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->text.endsWith(QStringLiteral("Filename: ") + sandbox.path(QStringLiteral("nope.wcfg"))))
        << "the quoted name is used";
}

TEST(ConfigTransfer, HostileNamesStoreNothingOutsideTheProgramsSections)
{
    ConfigSandbox sandbox;
    const QString file = sandbox.path(QStringLiteral("hostile.wcfg"));
    test::writeFile(file,
        wcfg("      <Graphics>\r\n"
             "        <JPEG_Compression_Quality type=\"integer\">80</JPEG_Compression_Quality>\r\n"
             "      </Graphics>\r\n"
             "      <a..b>\r\n"
             "        <c type=\"string\">d</c>\r\n"
             "      </a..b>\r\n"
             "      <x_0x5D_y>\r\n"
             "        <v type=\"string\">w</v>\r\n"
             "      </x_0x5D_y>\r\n"
             "      <Reports>\r\n"
             "        <Never type=\"string\">stored</Never>\r\n"
             "      </Reports>\r\n"));
    auto config = sandbox.manager();
    const auto message = config->importConfiguration(file);
    ASSERT_TRUE(message) << "a name that cannot be stored stops the import";
    EXPECT_TRUE(message->text.contains(QStringLiteral("x]y")));
    IniFile ini;
    ASSERT_TRUE(ini.load(sandbox.userLayer()));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Graphics"), QStringLiteral("$Unknown\\a..b")}))
        << "values stored before the error stay";
    EXPECT_EQ(config->settings.graphics.jpegQuality, 80);
    const QStringList files
        = QDir(sandbox.path(QStringLiteral("config"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    // The only entry in the config folder is the user layer's own folder, so no decoded name
    // created a file or folder outside it.
    EXPECT_EQ(files, QStringList{QStringLiteral("Quillborne Software Solutions")}) << "no file outside the store";
}

TEST(ConfigTransfer, AValueLongerThanASettingMayBeStopsTheImport)
{
    ConfigSandbox sandbox;
    const QString file = sandbox.path(QStringLiteral("long.wcfg"));
    const QByteArray longest(PrefStore::MaxValueLength, 'a');
    test::writeFile(file,
        wcfg("      <Puzzle_Options>\r\n"
             "        <Across_Label type=\"string\">"
            + longest
            + "</Across_Label>\r\n"
              "        <Down_Label type=\"string\">b"
            + longest
            + "</Down_Label>\r\n"
              "        <Creation_Attempts type=\"integer\">12</Creation_Attempts>\r\n"
              "      </Puzzle_Options>\r\n"));
    auto config = sandbox.manager();
    const auto message = config->importConfiguration(file);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text,
        QStringLiteral(
            "Could not import the program configuration due to the following error:\r\nThe setting \"Down "
            "Label\" is too long: it holds 262,145 characters, and a setting may hold at most 262,144.\r\n\r\n"
            "Filename: ")
            + file);
    // The error is returned, not posted, so the test reloads itself to see which values reached
    // the file.
    config->loadAll();
    EXPECT_EQ(config->settings.puzzleOptions.acrossLabel, QString::fromLatin1(longest)) << "stored before the error";
    EXPECT_EQ(config->settings.puzzleOptions.downLabel, QStringLiteral("Down"));
    // Values after the failing one keep their defaults: "Down" for the label and 99 for the
    // attempts.
    EXPECT_EQ(config->settings.puzzleOptions.creationAttempts, 99) << "nothing after it";
    EXPECT_TRUE(sandbox.messages().empty());
}

TEST(ConfigTransfer, EmptyScopeImportsNothing)
{
    ConfigSandbox sandbox;
    const QString file = sandbox.path(QStringLiteral("empty.wcfg"));
    // A file whose scope has no values is a valid import that changes nothing.
    test::writeFile(file, wcfg(""));
    auto config = sandbox.manager();
    EXPECT_FALSE(config->importConfiguration(file));
    EXPECT_TRUE(sandbox.messages().empty());
}

TEST(ConfigTransfer, ExportIntoAMissingFolderReportsTheError)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    const QString file = sandbox.path(QStringLiteral("no/such/folder/x.wcfg"));
    const auto message = config->exportConfiguration(file);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->caption, QStringLiteral("Gridwright"));
    EXPECT_TRUE(
        message->text.startsWith(QStringLiteral("Could not complete the export due to the following error:\r\n")));
    // The system's reason stands alone on its line, followed by the file.
    EXPECT_EQ(message->text,
        QStringLiteral("Could not complete the export due to the following error:\r\nNo such file or directory\r\n\r\n")
            + file);
}

} // namespace
} // namespace gw
