/*
 * Tests the settings store. It covers where each storage location writes and how machine and user
 * layers combine on read and save. It also covers how garbage, oversized and placeholder-bearing
 * values are read and stored, and which error captions and texts are reported. ConfigSandbox gives
 * each test its own folder tree, a chosen location and a record of the messages that would be
 * shown. Groups are read and saved through AppSettings, or opened directly with PrefGroup, of
 * which only one is open at a time.
 */
#include "core/config/AppSettings.h"
#include "core/config/IniFile.h"
#include "core/config/PrefPathCodec.h"
#include "core/config/SettingsTable.h"

#include "support/ConfigSandbox.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::ConfigSandbox;

// Creates the file's folder first, since a layer file may be the first thing in its folder.
void writeIni(const QString &file, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    test::writeFile(file, text);
}

TEST(ConfigStore, LocationComesFromPrefLocationIni)
{
    struct Case
    {
        const char *value; // nullptr: no file
        int location;
        const char *name;
    };
    // A missing file, an out-of-range number, a negative number, a non-number and an empty value
    // all fall back to location 0.
    const Case cases[] = {{nullptr, 0, "Registry"}, {"1", 1, "File"}, {"2", 2, "On USB"}, {"3", 3, "Registry Classic"},
        {"7", 0, "Registry"}, {"-1", 0, "Registry"}, {"two", 0, "Registry"}, {"", 0, "Registry"}};
    for (const Case &c : cases) {
        ConfigSandbox sandbox;
        if (c.value)
            sandbox.setLocation(QString::fromLatin1(c.value));
        const auto config = sandbox.manager();
        EXPECT_EQ(config->location(), c.location) << (c.value ? c.value : "no file");
        EXPECT_EQ(config->locationName(), QLatin1String(c.name));
    }
}

TEST(ConfigStore, EachLocationWritesItsOwnFile)
{
    struct Case
    {
        const char *location;
        const char *file;
        const char *section;
    };
    // Locations 0 and 3 share one file. Location 2 keeps its file beside the program, for a
    // portable setup.
    const Case cases[] = {
        {"0", "config/Quillborne Software Solutions/Gridwright 5.ini", "Puzzle Options"},
        {"1", "config/Quillborne Software/Gridwright 5/gridwright.ini", "Puzzle Options"},
        {"2", "program/gridwright.ini", "Puzzle Options"},
        {"3", "config/Quillborne Software Solutions/Gridwright 5.ini", "Puzzle Options"},
    };
    for (const Case &c : cases) {
        ConfigSandbox sandbox;
        sandbox.setLocation(QLatin1String(c.location));
        auto config = sandbox.manager();
        config->settings.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
        config->settings.program.uses = 4;
        config->saveAll();
        const QString file = sandbox.path(QLatin1String(c.file));
        EXPECT_EQ(ConfigSandbox::iniValue(file, QLatin1String(c.section), QStringLiteral("Across Label")),
            QStringLiteral("Horizontal"))
            << c.location;
        EXPECT_EQ(
            ConfigSandbox::iniValue(file, QStringLiteral("Gridwright"), QStringLiteral("Uses")), QStringLiteral("4"))
            << "the program key's own values";
        EXPECT_EQ(QDir::fromNativeSeparators(config->locationPath(DataScope::PerUserRoam)), file);

        // A second manager reads from the file alone, so the value must have been written, not
        // just kept in memory.
        auto again = sandbox.manager();
        again->loadAll();
        EXPECT_EQ(again->settings.puzzleOptions.acrossLabel, QStringLiteral("Horizontal")) << c.location;
        EXPECT_TRUE(sandbox.messages().empty());
    }
}

TEST(ConfigStore, QuickStartKeyHasItsOwnPlace)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    config->settings.loadQuickStart = true;
    config->saveAll();
    // For the default location, the quick-start flag sits under its own key in the user layer
    // rather than under the program key.
    EXPECT_EQ(ConfigSandbox::iniValue(sandbox.userLayer(),
                  QStringLiteral("Quillborne Software Solutions\\Quick Start Guide\\Gridwright"),
                  QStringLiteral("Load Quick Start")),
        QStringLiteral("1"));

    ConfigSandbox portable;
    portable.setLocation(QStringLiteral("2"));
    auto usb = portable.manager();
    usb->settings.loadQuickStart = true;
    usb->saveAll();
    // In the portable location it goes under the program section of a separate file in the program
    // folder.
    EXPECT_EQ(ConfigSandbox::iniValue(portable.path(QStringLiteral("program/ZeRurod.ini")),
                  QStringLiteral("Gridwright"), QStringLiteral("Load Quick Start")),
        QStringLiteral("1"));
}

TEST(ConfigStore, LayeredReadsAndWrites)
{
    ConfigSandbox sandbox;
    // The machine layer holds values that the user layer lacks, so they are read from the machine
    // file.
    writeIni(sandbox.machineLayer(), "[Puzzle Options]\nAcross Label=Horizontal\nCreation Attempts=50\n");
    auto config = sandbox.manager();
    config->loadAll();
    EXPECT_EQ(config->settings.puzzleOptions.acrossLabel, QStringLiteral("Horizontal")) << "machine layer";
    EXPECT_EQ(config->settings.puzzleOptions.creationAttempts, 50);

    // The save writes only what differs from the machine layer or is missing from it.
    config->save(SettingsGroup::PuzzleOptions);
    EXPECT_EQ(
        ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Puzzle Options"), QStringLiteral("Across Label")),
        QStringLiteral("<missing>"))
        << "a value equal to the machine layer's is not copied";
    EXPECT_EQ(
        ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Puzzle Options"), QStringLiteral("Down Label")),
        QStringLiteral("Down"))
        << "a value the machine layer lacks is written";

    config->settings.puzzleOptions.acrossLabel = QStringLiteral("Across");
    config->save(SettingsGroup::PuzzleOptions);
    EXPECT_EQ(
        ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Puzzle Options"), QStringLiteral("Across Label")),
        QStringLiteral("Across"));

    // Once the user layer has the value it is kept there, even when it
    // equals the machine's again.
    config->settings.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
    config->save(SettingsGroup::PuzzleOptions);
    EXPECT_EQ(
        ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Puzzle Options"), QStringLiteral("Across Label")),
        QStringLiteral("Horizontal"));
    EXPECT_EQ(ConfigSandbox::iniValue(
                  sandbox.machineLayer(), QStringLiteral("Puzzle Options"), QStringLiteral("Across Label")),
        QStringLiteral("Horizontal"))
        << "the machine layer is never written by a user group";
}

// With a writable machine file, AdvOptions reads from it alone, so the user layer's 0 is ignored.
TEST(ConfigStore, MachineScopeUsesTheMachineLayerAloneWhenWritable)
{
    ConfigSandbox sandbox;
    writeIni(sandbox.machineLayer(), "[AdvOptions]\nSelect Fonts=1\n");
    writeIni(sandbox.userLayer(), "[AdvOptions]\nSelect Fonts=0\n");
    auto config = sandbox.manager();
    config->load(SettingsGroup::AdvOptions);
    EXPECT_TRUE(config->settings.advOptions.selectFonts);
    config->settings.advOptions.selectFonts = false;
    config->saveAll();
    EXPECT_EQ(
        ConfigSandbox::iniValue(sandbox.machineLayer(), QStringLiteral("AdvOptions"), QStringLiteral("Select Fonts")),
        QStringLiteral("1"))
        << "AdvOptions is never saved";
}

TEST(ConfigStore, GarbageValuesReadAsDefaults)
{
    ConfigSandbox sandbox;
    // Each unreadable value falls back to its default: lots to 99, maybe to false, and an empty
    // JPEG quality to 100. The 10 MiB label is far past the length limit.
    QByteArray text = "[Puzzle Options]\nCreation Attempts=lots\nWord Sep Dash=maybe\nAcross Label=";
    text += QByteArray(10 * 1024 * 1024, 'x');
    text += "\nDown Label=Vertical\n[Appearance]\nEdit Font Color=4278190088\nPuzzle Color=0x10\n"
            "[$Temp\\Windows]\ngridwright_MainWin=ABC\ngridwright_Other=0102\n[Graphics]\nJPEG Compression Quality=\n";
    writeIni(sandbox.userLayer(), text);
    auto config = sandbox.manager();
    config->loadAll();
    const Settings &s = config->settings;
    EXPECT_EQ(s.puzzleOptions.creationAttempts, 99);
    EXPECT_FALSE(s.puzzleOptions.wordSepDash);
    EXPECT_EQ(s.puzzleOptions.acrossLabel, QStringLiteral("Across")) << "longer than any setting may be";
    EXPECT_EQ(s.puzzleOptions.downLabel, QStringLiteral("Vertical"));
    EXPECT_EQ(s.appearance.editFont.color, ColorWindowText) << "an unsigned 32-bit number";
    // The hexadecimal form 0x10 is accepted and reads as 16.
    EXPECT_EQ(s.appearance.puzzleColor, 16);
    EXPECT_EQ(s.graphics.jpegQuality, 100);

    EXPECT_FALSE(config->loadFormPos(QStringLiteral("MainWin"))) << "odd number of digits";
    {
        const PrefGroup group(*config, DataScope::PerUserNonRoam,
            PrefStore::ProgramKey + QStringLiteral("\\$Temp\\Windows"), PrefGroup::Access::Read);
        ASSERT_TRUE(group);
        std::array<std::uint8_t, 1> small{};
        // Two hex bytes do not fit in a one-byte buffer, so -1 is returned and an overflow message
        // is reported.
        EXPECT_EQ(group.readBinary({}, QStringLiteral("gridwright_Other"), small), -1);
    }
    // Only that overflow is reported; none of the garbage values above produced a message.
    ASSERT_EQ(sandbox.messages().size(), 1u);
    EXPECT_EQ(sandbox.messages()[0].caption, QStringLiteral("gridwright Error: GetPrefBinaryProc"));
    EXPECT_EQ(sandbox.messages()[0].text, QStringLiteral("Buffer overflow: GetPrefBinary_File"));
}

TEST(ConfigStore, DataFolderRules)
{
    ConfigSandbox sandbox;
    const QString programFolder = sandbox.path(QStringLiteral("program"));
    writeIni(sandbox.userLayer(),
        QStringLiteral("[File Paths]\nPuzzle Files Dir=%1\nLast Puzzle Files Dir=\n"
                       "Error Path=%2/%GW_TEST_CRASH%/\n")
            .arg(programFolder, sandbox.path(QStringLiteral("logs")))
            .toUtf8());
    // The variable is set only around load, so the percent name must be expanded while reading.
    qputenv("GW_TEST_CRASH", "crashes");
    auto config = sandbox.manager();
    config->load(SettingsGroup::FilePaths);
    qunsetenv("GW_TEST_CRASH");
    const auto &f = config->settings.filePaths;
    EXPECT_EQ(f.puzzleFilesDir, config->defaults().filePaths.puzzleFilesDir) << "the program folder is no data folder";
    EXPECT_EQ(f.lastPuzzleFilesDir, f.puzzleFilesDir) << "blank means the data folder";
    EXPECT_EQ(f.errorPath, sandbox.path(QStringLiteral("logs/crashes/")));
    // The expanded error folder is created during the load.
    EXPECT_TRUE(QDir(f.errorPath).exists());

    // The placeholder resolves to the sandbox's Documents folder, which is then created.
    writeIni(sandbox.userLayer(), QStringLiteral("[File Paths]\nPuzzle Files Dir=[My Documents]/Mine\n").toUtf8());
    config->load(SettingsGroup::FilePaths);
    const QString mine = sandbox.path(QStringLiteral("home/Documents/Mine/"));
    EXPECT_EQ(f.puzzleFilesDir, mine) << "with a trailing separator";
    // Values left at their defaults are rebuilt from the new data folder, so the last group points
    // inside it.
    EXPECT_EQ(f.lastGroup, mine + QStringLiteral("Puzzles.gw3")) << "defaults follow the data folder";
    EXPECT_TRUE(QDir(mine).exists());
}

TEST(ConfigStore, PathsAreStoredWithPlaceholders)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    // Both paths lie inside standard folders, so they must be stored as placeholders and decoded
    // back to the same absolute paths.
    config->settings.filePaths.lastGroup = sandbox.path(QStringLiteral("home/Documents/Puzzles/x.gw3"));
    config->settings.misc.lastFiles[0] = sandbox.path(QStringLiteral("home/Desktop/y.gw3"));
    config->saveAll();
    EXPECT_EQ(ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("File Paths"), QStringLiteral("Last Group")),
        QStringLiteral("[My Documents]/Puzzles/x.gw3"));
    EXPECT_EQ(
        ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("$Temp\\Misc"), QStringLiteral("Last File 1")),
        QStringLiteral("[Desktop]/y.gw3"));
    auto again = sandbox.manager();
    again->loadAll();
    EXPECT_EQ(again->settings.filePaths.lastGroup, config->settings.filePaths.lastGroup);
    EXPECT_EQ(again->settings.misc.lastFiles[0], config->settings.misc.lastFiles[0]);
}

TEST(PrefPathCodec, PlaceholdersRoundTrip)
{
    StandardFolders f;
    // Documents and common documents share one folder. The common program files folder lies inside
    // program files.
    f.documents = f.commonDocuments = QStringLiteral("/home/u/Documents");
    f.desktop = QStringLiteral("/home/u/Desktop");
    f.temp = QStringLiteral("/tmp");
    f.programFiles = QStringLiteral("/opt/gw");
    f.commonProgramFiles = QStringLiteral("/opt/gw/share");
    f.roamingAppData = QStringLiteral("/home/u/.config");
    f.localAppData = QStringLiteral("/home/u/.local/share");
    f.commonAppData = QStringLiteral("/etc/xdg");
    const PrefPathCodec codec(f, QStringLiteral("/media/stick/"), false);
    struct Case
    {
        const char *path, *stored;
    };
    // Only a whole folder prefix matches, and case must agree. Because program files is tried
    // first, a path in its shared subfolder takes the program-files placeholder.
    const Case cases[] = {
        {"/home/u/Documents/Quillborne Software/Crossword/", "[My Documents]/Quillborne Software/Crossword/"},
        {"/home/u/Documents", "[My Documents]/"},
        {"/home/u/DocumentsOld/a", "/home/u/DocumentsOld/a"}, // not inside the folder
        {"/home/u/documents/a", "/home/u/documents/a"}, // file names are case sensitive
        {"/tmp/gw", "[TEMP]/gw"},
        {"/opt/gw/share/x", "[CSIDL-PROGRAM-FILES]/share/x"}, // program files comes first
        {"/home/u/.config/a.ini", "[CSIDL-APPDATA]/a.ini"},
        {"/home/u/.local/share/b", "[CSIDL-LOCAL-APPDATA]/b"},
        {"/etc/xdg/c", "[CSIDL-COMMON-APPDATA]/c"},
        {"/srv/puzzles/p.gw3", "/srv/puzzles/p.gw3"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codec.encode(QString::fromUtf8(c.path)), QString::fromUtf8(c.stored)) << c.path;
        // Trailing slashes are stripped from both sides, since a bare folder such as
        // /home/u/Documents is stored with one.
        EXPECT_EQ(codec.decode(QString::fromUtf8(c.stored)).remove(QRegularExpression(QStringLiteral("/$"))),
            QString::fromUtf8(c.path).remove(QRegularExpression(QStringLiteral("/$"))))
            << c.stored;
    }
    // On decode, placeholder names match with blanks or underscores and in any letter case.
    EXPECT_EQ(codec.decode(QStringLiteral("[CSIDL PROGRAM_FILES]/x")), QStringLiteral("/opt/gw/x"));
    EXPECT_EQ(codec.decode(QStringLiteral("[csidl_appdata]/x")), QStringLiteral("/home/u/.config/x"));
    EXPECT_EQ(codec.decode(QStringLiteral("[my documents]/x")), QStringLiteral("/home/u/Documents/x"));
}

TEST(PrefPathCodec, ExeDriveInThePortableLocation)
{
    // The final argument selects the portable location, where paths on the program's drive are
    // stored relative to it.
    const PrefPathCodec stick(StandardFolders{}, QStringLiteral("/media/stick"), true);
    EXPECT_EQ(
        stick.encode(QStringLiteral("/media/stick/Gridwright/Data/")), QStringLiteral("[ExeDrive]/Gridwright/Data/"));
    EXPECT_EQ(stick.encode(QStringLiteral("/home/u/x")), QStringLiteral("/home/u/x"));
    // Read back on whatever drive the program runs from next.
    const PrefPathCodec other(StandardFolders{}, QStringLiteral("/run/media/u/STICK2"), true);
    EXPECT_EQ(other.decode(QStringLiteral("[ExeDrive]/Gridwright/Data/")),
        QStringLiteral("/run/media/u/STICK2/Gridwright/Data/"));
    const PrefPathCodec root(StandardFolders{}, QStringLiteral("/"), true);
    EXPECT_EQ(root.encode(QStringLiteral("/opt/gw/Data")), QStringLiteral("[ExeDrive]/opt/gw/Data"));
    // With / as the drive, the stored path decodes back without a doubled slash.
    EXPECT_EQ(root.decode(QStringLiteral("[ExeDrive]/opt/gw/Data")), QStringLiteral("/opt/gw/Data"));
}

TEST(ConfigStore, MaxSearchHistoryIsCappedAndNeverSaved)
{
    ConfigSandbox sandbox;
    writeIni(sandbox.userLayer(), "[$Temp\\\\Search History]\nMax Search History=80\n");
    auto config = sandbox.manager();
    config->loadAll();
    // A stored 80 is read as 50, and the save leaves the stored 80 untouched.
    EXPECT_EQ(config->settings.searchHistory.maxSearchHistory, 50);
    config->saveAll();
    EXPECT_EQ(ConfigSandbox::iniValue(
                  sandbox.userLayer(), QStringLiteral("$Temp\\\\Search History"), QStringLiteral("Max Search History")),
        QStringLiteral("80"));
}

TEST(ConfigStore, UnwritableFileReportsAndKeepsTheOtherSettings)
{
    // A file size limit makes the settings file unwritable for root too.
    ConfigSandbox sandbox;
    sandbox.setLocation(QStringLiteral("1"));
    auto config = sandbox.manager();
    // A first save succeeds, so there is earlier content in the file that must survive the failure
    // below.
    config->saveFormPos(QStringLiteral("Other"), StoredFormPos{1, 2, 3, 4, false, 96, 96});
    ASSERT_TRUE(sandbox.messages().empty());

    {
        // The limit applies only inside this block, so the later reads are not limited.
        test::FileSizeLimit limit(16);
        config->saveFormPos(QStringLiteral("MainWin"), StoredFormPos{10, 20, 300, 200, false, 96, 96});
    }

    ASSERT_EQ(sandbox.messages().size(), 1u);
    const ConfigMessage &m = sandbox.messages().front();
    EXPECT_EQ(m.caption, QStringLiteral("gridwright Error: ClosePref"));
    EXPECT_EQ(m.text,
        QStringLiteral("ClosePref: File too large\r\nConfigBase.SaveFormPos cfgPerUserNonRoam "
                       "Software\\Quillborne Software Solutions\\Gridwright 5\\$Temp\\Windows"));
    // The failed save did not empty or cut the file, and the new entry is absent.
    EXPECT_TRUE(config->loadFormPos(QStringLiteral("Other"))) << "the file kept its other settings";
    EXPECT_FALSE(config->loadFormPos(QStringLiteral("MainWin")));
}

TEST(ConfigStore, UnreadableFileReportsTheOpenPrefError)
{
    ConfigSandbox sandbox;
    sandbox.setLocation(QStringLiteral("1"));
    // A folder where the settings file should be.
    QDir().mkpath(sandbox.path(QStringLiteral("config/Quillborne Software/Gridwright 5/gridwright.ini")));
    auto config = sandbox.manager();
    config->settings.puzzleOptions.creationAttempts = 7;
    config->load(SettingsGroup::PuzzleOptions);
    ASSERT_FALSE(sandbox.messages().empty());
    const ConfigMessage &m = sandbox.messages().front();
    EXPECT_EQ(m.caption, QStringLiteral("gridwright OpenPref Error"));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("OpenPref Error: Unable to open Preferences.\r\n\r\nPrefLocation: "
                                                 "File\r\ncfgDataScope: cfgPerUserRoam\r\nKey: Software\\Quillborne "
                                                 "Software Solutions\\Gridwright 5\\Puzzle Options\r\n\r\n")))
        << m.text.toStdString();
    // A failed open leaves the fields as they were instead of resetting them to defaults.
    EXPECT_EQ(config->settings.puzzleOptions.creationAttempts, 7) << "values keep what they held";
}

// Location 1 keeps its files in folders the user may not be able to write
// (the machine's above all). Reading must neither create them nor complain;
// only a save that cannot write says so.
TEST(ConfigStore, ReadingCreatesNoFolderAndOnlyAFailedSaveReports)
{
    const QStringList parents{QStringLiteral("config"), QStringLiteral("data"), QStringLiteral("xdg")};
    enum class Blocker { ReadOnlyFolders, FileInTheWay };
    for (const Blocker blocker : {Blocker::ReadOnlyFolders, Blocker::FileInTheWay}) {
        SCOPED_TRACE(blocker == Blocker::ReadOnlyFolders ? "read-only folders" : "a file in the way");
        ConfigSandbox sandbox;
        sandbox.setLocation(QStringLiteral("1"));
        // Restores owner permissions on every exit, so the sandbox can be removed even if an
        // assertion fails.
        const auto writable = qScopeGuard([&] {
            for (const QString &parent : parents)
                QFile::setPermissions(
                    sandbox.path(parent), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        for (const QString &parent : parents) {
            if (blocker == Blocker::ReadOnlyFolders)
                QFile::setPermissions(sandbox.path(parent), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            else
                test::writeFile(sandbox.path(parent + QStringLiteral("/Quillborne Software")), "x");
        }
        auto config = sandbox.manager();
        config->loadAll();
        EXPECT_TRUE(sandbox.messages().empty()) << sandbox.messages().front().caption.toStdString();
        for (const QString &parent : parents)
            EXPECT_FALSE(QFileInfo(sandbox.path(parent + QStringLiteral("/Quillborne Software"))).isDir())
                << parent.toStdString();
        // Nothing could be read, so every value keeps its default; 99 is the default creation
        // count.
        EXPECT_EQ(config->settings.puzzleOptions.creationAttempts, 99) << "an empty store reads as the defaults";

        {
            // Permissions do not stop root; a size limit stops every write.
            test::FileSizeLimit limit(16);
            config->saveAll();
        }
        ASSERT_FALSE(sandbox.messages().empty()) << "a save that cannot write reports";
        const QString caption = sandbox.messages().front().caption;
        // Depending on the blocker, the failure shows up either when the group is opened or when
        // it is closed.
        EXPECT_TRUE(caption == QLatin1String("gridwright OpenPref Error")
            || caption == QLatin1String("gridwright Error: ClosePref"))
            << caption.toStdString();
    }
}

TEST(ConfigStore, ASettingLongerThanASettingMayBeIsNeitherStoredNorRead)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    // The message below gives this limit as 262,144 characters. A value of exactly that length is
    // stored.
    const qsizetype most = PrefStore::MaxValueLength;
    config->settings.puzzleOptions.acrossLabel = QString(most, u'a');
    config->settings.puzzleOptions.downLabel = QStringLiteral("Vertical");
    config->save(SettingsGroup::PuzzleOptions);
    EXPECT_TRUE(sandbox.messages().empty()) << "the longest a setting may be is stored";
    const QString section = QStringLiteral("Puzzle Options");
    const QString name = QStringLiteral("Across Label");
    EXPECT_EQ(ConfigSandbox::iniValue(sandbox.userLayer(), section, name).size(), most);

    config->settings.puzzleOptions.acrossLabel = QString(most + 1, u'b');
    config->settings.puzzleOptions.downLabel = QStringLiteral("Upright");
    // A value one character too long is refused with a message, but the group's other value is
    // still saved.
    config->save(SettingsGroup::PuzzleOptions);
    ASSERT_EQ(sandbox.messages().size(), 1u);
    EXPECT_EQ(sandbox.messages()[0].caption, QStringLiteral("gridwright Error: SetPrefString"));
    EXPECT_EQ(sandbox.messages()[0].text,
        QStringLiteral("SetPrefString: The setting \"Across Label\" is too long: it holds 262,145 characters, and a "
                       "setting may hold at most 262,144."));
    config->loadAll();
    EXPECT_EQ(config->settings.puzzleOptions.acrossLabel, QString(most, u'a')) << "the value stored before stays";
    EXPECT_EQ(config->settings.puzzleOptions.downLabel, QStringLiteral("Upright")) << "the group's other values";

    // A longer value someone put into the file reads as missing.
    IniFile ini;
    ASSERT_TRUE(ini.load(sandbox.userLayer()));
    ini.setValue(section, name, QString(most + 1, u'c'));
    ASSERT_TRUE(ini.save(sandbox.userLayer()));
    config->loadAll();
    // A value that is too long, even one written straight into the file, reads as missing and so
    // takes the default.
    EXPECT_EQ(config->settings.puzzleOptions.acrossLabel, QStringLiteral("Across"));
}

TEST(ConfigStore, OneGroupOpenAtATime)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    const QString key = PrefStore::ProgramKey + QStringLiteral("\\Reports");
    PrefGroup first(*config, DataScope::PerUserRoam, key, PrefGroup::Access::Write);
    first.writeString(QStringLiteral("Reports"), QStringLiteral("Letters"), QStringLiteral("ABC"));
    {
        // Opening another group closes (and writes) the first, so the second
        // sees its value and neither overwrites the other's.
        PrefGroup second(*config, DataScope::PerUserRoam, key, PrefGroup::Access::Write);
        // Opening the second group closed the first one and wrote its value out.
        EXPECT_FALSE(first.isOpen());
        EXPECT_EQ(
            second.readString(QStringLiteral("Reports"), QStringLiteral("Letters"), QString()), QStringLiteral("ABC"));
        second.writeString(QStringLiteral("Reports"), QStringLiteral("Pixel Width"), QStringLiteral("5"));
        EXPECT_TRUE(second.close());
    }
    // Closing an already closed group returns true and does nothing.
    EXPECT_TRUE(first.close()) << "closing twice does nothing";
    // Writing to a closed group reports SetPrefString and changes nothing in the file.
    first.writeString(QStringLiteral("Reports"), QStringLiteral("Letters"), QStringLiteral("late"));
    ASSERT_EQ(sandbox.messages().size(), 1u);
    EXPECT_EQ(sandbox.messages()[0].caption, QStringLiteral("gridwright Error: SetPrefString"));
    EXPECT_EQ(ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Reports"), QStringLiteral("Letters")),
        QStringLiteral("ABC"));
    EXPECT_EQ(ConfigSandbox::iniValue(sandbox.userLayer(), QStringLiteral("Reports"), QStringLiteral("Pixel Width")),
        QStringLiteral("5"));
}

TEST(ConfigStore, EveryReadAndSaveOfAGroupIsAnnounced)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    std::vector<SettingsGroup> heard;
    QString labelWhenPathsChanged;
    // The handler records each announced group. When FilePaths is announced it also notes the
    // label, which shows whether the other groups were already read.
    QObject::connect(config.get(), &AppSettings::changed, [&](SettingsGroup g) {
        heard.push_back(g);
        if (g == SettingsGroup::FilePaths)
            labelWhenPathsChanged = config->settings.puzzleOptions.acrossLabel;
    });

    config->save(SettingsGroup::Reports);
    config->load(SettingsGroup::Misc);
    EXPECT_EQ(heard, (std::vector<SettingsGroup>{SettingsGroup::Reports, SettingsGroup::Misc}));

    heard.clear();
    writeIni(sandbox.userLayer(), "[Puzzle Options]\nAcross Label=Horizontal\n");
    config->loadAll();
    // The label is already the newly read value when FilePaths is announced, so announcements come
    // only after all groups were read.
    EXPECT_EQ(labelWhenPathsChanged, QStringLiteral("Horizontal")) << "announced after every group was read";
    std::vector<SettingsGroup> expected;
    for (const SettingsGroupInfo &g : SettingsTable::groups())
        expected.push_back(g.group);
    // QuickStart is not in the table's groups, yet it is announced after them.
    expected.push_back(SettingsGroup::QuickStart);
    EXPECT_EQ(heard, expected) << "each group once";

    heard.clear();
    config->saveAll();
    EXPECT_EQ(heard, expected);
}

TEST(ConfigStore, WindowPositionsRoundTrip)
{
    ConfigSandbox sandbox;
    auto config = sandbox.manager();
    const StoredFormPos pos{-5, 20, 640, 480, true, 120, 120};
    config->saveFormPos(QStringLiteral("MainWin"), pos);
    // The position is stored as hex digits of a fixed binary layout. The blank inside the literal
    // is only for readability and is removed before comparing.
    EXPECT_EQ(ConfigSandbox::iniValue(
                  sandbox.userLayer(), QStringLiteral("$Temp\\Windows"), QStringLiteral("gridwright_MainWin")),
        QStringLiteral("FBFFFFFF1400000080020000E00100000178000000780000 00").remove(QLatin1Char(' ')));
    const auto back = config->loadFormPos(QStringLiteral("MainWin"));
    ASSERT_TRUE(back);
    // The negative left edge and the maximized flag survive the round trip.
    EXPECT_EQ(back->left, -5);
    EXPECT_EQ(back->height, 480);
    EXPECT_TRUE(back->maximized);
    EXPECT_EQ(back->dpiY, 120);
}

} // namespace
} // namespace gw
