/*
 * Checks the default settings. With an empty store every setting must read back the value in a
 * hand-written table, and the number of settings that SettingsTable visits must equal the table's
 * length. Further tests check that restoring the defaults keeps counters and remembered files, and
 * that sound defaults depend on which sound folders exist. The last two check how a Windows
 * language identifier picks the dictionary and thesaurus defaults and how that identifier is
 * derived from a QLocale. Each test works in a ConfigSandbox, whose manager reads and writes
 * settings under the sandbox's folders.
 */
#include "core/config/SettingsDefaults.h"
#include "core/config/AppSettings.h"
#include "core/config/SettingsTable.h"

#include "support/ConfigSandbox.h"

#include <QDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace gw {
namespace {

// One row of the table: the group and name under which the setting is read, and the QVariant it
// must equal.
struct Expected
{
    SettingsGroup group;
    QString name;
    QVariant value;
};

// Integers are compared as int after passing through quint32, so values above INT32_MAX wrap:
// 0xFF000008 is 4,278,190,088 and becomes −16,777,208, while 0x1FFFFFFF fits and stays as it is.
// This lets the table write colours unsigned.
QVariant I(qint64 v) { return QVariant(int(static_cast<quint32>(v))); }
QVariant B(bool v) { return QVariant(v); }
QVariant S(const char *v) { return QVariant(QString::fromUtf8(v)); }

// Every setting and its default as the settings reference lists them.
std::vector<Expected> expectedDefaults(const QString &documents)
{
    using enum SettingsGroup;
    // Paths use the native separator and end with one. The data folder is the documents folder
    // plus two folder levels, and five file-path defaults are built from it.
    const QString sep = QString(QDir::separator());
    const QString data
        = documents + sep + QStringLiteral("Quillborne Software") + sep + QStringLiteral("Crossword") + sep;
    // Rows are grouped by SettingsGroup. The error path lies in a different folder under the same
    // parent as the data folder, not inside the data folder. Every integer, including colours,
    // goes through I.
    std::vector<Expected> e = {
        {AdvOptions, "Select Fonts", B(false)},
        {Appearance, "Puzzle Color", I(3416548)},
        {Appearance, "Across Color", I(16034059)},
        {Appearance, "Down Color", I(2204468)},
        {Appearance, "Words Color", I(5220351)},
        {Appearance, "Title Color", I(837107)},
        {Appearance, "Bonus Color", I(15430325)},
        {Appearance, "Shapes Color", I(13785918)},
        {Appearance, "Edit Font Name", S("Calibri")},
        {Appearance, "Edit Font Size", I(10)},
        {Appearance, "Edit Font Color", I(0xFF000008)},
        {Appearance, "Edit Font Style", I(0)},
        {Appearance, "Label Font Name", S("Tahoma")},
        {Appearance, "Label Font Size", I(8)},
        {Appearance, "Label Font Color", I(0xFF000012)},
        {Appearance, "Label Font Style", I(0)},
        {Appearance, "Button Font Name", S("Tahoma")},
        {Appearance, "Button Font Size", I(8)},
        {Appearance, "Button Font Color", I(0xFF000012)},
        {Appearance, "Button Font Style", I(0)},
        {FilePaths, "Error Path",
            QVariant(documents + sep + QStringLiteral("Quillborne Software") + sep + QStringLiteral("Gridwright") + sep
                + QStringLiteral("Crashes") + sep)},
        {FilePaths, "Puzzle Files Dir", QVariant(data)},
        {FilePaths, "Last Puzzle Files Dir", QVariant(data)},
        {FilePaths, "Last Group", QVariant(data + QStringLiteral("Puzzles.gw3"))},
        {FilePaths, "Playable HTML Template File", QVariant(data + QStringLiteral("PlayableHTML_Template.htm"))},
        {FilePaths, "Printable HTML Template File", QVariant(data + QStringLiteral("PrintableHTML_Template.htm"))},
        {Graphics, "JPEG Compression Quality", I(100)},
        {Keyboard, "Int Key 1", S("0225")},
        {Keyboard, "Int Key 2", S("0233")},
        {Keyboard, "Int Key 3", S("0237")},
        {Keyboard, "Int Key 4", S("0243")},
        {Keyboard, "Int Key 5", S("0241")},
        {Keyboard, "Int Key 6", S("0246")},
        {Keyboard, "Int Key 7", S("0250")},
        {Keyboard, "Int Key 8", S("0228")},
        {Keyboard, "Int Key 9", S("0229")},
        {Keyboard, "Int Key 10", S("0224")},
        {Keyboard, "Int Key 11", S("0232")},
        {Keyboard, "Int Key 12", S("0242")},
        {Language, "Dictionary", I(1)},
        {Language, "Thesaurus", I(1)},
        {Language, "User Dictionary", I(1)},
        {Language, "User Thesaurus", I(1)},
        {PuzzleOptions, "Across Label", S("Across")},
        {PuzzleOptions, "Down Label", S("Down")},
        {PuzzleOptions, "Word Sep Dash", B(false)},
        {PuzzleOptions, "Word Sep Slash", B(false)},
        {PuzzleOptions, "Word Sep Plus", B(false)},
        {PuzzleOptions, "Word Sep Star", B(false)},
        {PuzzleOptions, "Word Sep Other", B(false)},
        {PuzzleOptions, "Word Sep Char", S(" ")},
        {PuzzleOptions, "Creation Attempts", I(99)},
        {PuzzlePlayer, "Show Solve Button", B(true)},
        {PuzzlePlayer, "Show Give Up Button", B(true)},
        {PuzzlePlayer, "Show Game Timer", B(true)},
        {PuzzlePlayer, "Disable Sound Effects", B(false)},
        {PuzzlePlayer, "Skip Filled Squares", B(false)},
        {PuzzlePlayer, "Winner Sound Name", S("Congrats (built in)")},
        {PuzzlePlayer, "Did Not Win Sound Name", S("Taps (built in)")},
        {PuzzlePlayer, "Right Answer Sound Name", S("Ding (built in)")},
        {PuzzlePlayer, "Wrong Answer Sound Name", S("Bottle_pop (built in)")},
        {CreateOptions, "Sep Char", S(":")},
        {CreateOptions, "Shrink", B(false)},
        {CreateOptions, "Quick Bool", B(false)},
        {CreateOptions, "Placement", I(0)},
        {CreateOptions, "Search Time", I(1000)},
        {CreateOptions, "Import Option", I(1)},
        {CreateOptions, "Export Option", I(3)},
        {CreateOptions, "Case Sensitivity", I(3)},
        {CreateOptions, "Last Shape", I(1)},
        {CreateOptions, "Creation Splitter", I(190)},
        {Html, "Playable", B(true)},
        {Html, "Web Texts Puzzle", S("")},
        {Html, "Web Title", S("Crossword Puzzle")},
        {Html, "Author", S("")},
        {Html, "First Header", S("")},
        {Html, "First Header Font Name", S("Calibri")},
        {Html, "First Header Font Size", I(14)},
        {Html, "First Header Font Color", I(0xFF000012)},
        {Html, "First Header Font Style", I(0)},
        {Html, "Second Header", S("")},
        {Html, "Second Header Font Name", S("Calibri")},
        {Html, "Second Header Font Size", I(9)},
        {Html, "Second Header Font Color", I(0xFF000012)},
        {Html, "Second Header Font Style", I(0)},
        {Html, "First Footer", S("")},
        {Html, "First Footer Font Name", S("Calibri")},
        {Html, "First Footer Font Size", I(12)},
        {Html, "First Footer Font Color", I(0xFF000012)},
        {Html, "First Footer Font Style", I(0)},
        {Html, "Second Footer", S("")},
        {Html, "Second Footer Font Name", S("Calibri")},
        {Html, "Second Footer Font Size", I(12)},
        {Html, "Second Footer Font Color", I(0xFF000012)},
        {Html, "Second Footer Font Style", I(0)},
        {Html, "Center First Header", B(false)},
        {Html, "Center Second Header", B(false)},
        {Html, "Center First Footer", B(false)},
        {Html, "Center Second Footer", B(false)},
        {Html, "Remove Unused Tags", B(true)},
        {Html, "Center Playable Puzzle", B(false)},
        {Html, "Show Check Puzzle Button", B(false)},
        {Html, "Show I Give Up Button", B(false)},
        {Html, "Show Game Timer", B(false)},
        {Html, "Disable Sound Effects", B(false)},
        {Html, "Playable Image Width Pixels", I(640)},
        {Html, "Winner Sound Name", S("Surprise me (let computer choose)")},
        {Html, "Did Not Win Sound Name", S("Surprise me (let computer choose)")},
        {Html, "Right Answer Sound Name", S("Surprise me (let computer choose)")},
        {Html, "Wrong Answer Sound Name", S("Surprise me (let computer choose)")},
        {Html, "Top Horizontal Line", B(false)},
        {Html, "Center Printable Puzzle", B(false)},
        {Html, "Bottom Horizontal Line", B(false)},
        {Html, "Image Width Pixels", I(640)},
        {Misc, "Show Tips", B(true)},
        {PageLayouts, "Zoom", I(2)},
        {PageLayouts, "Default Page", I(0)},
        {Reports, "Use Boxes", B(true)},
        {Reports, "Box Color", I(0)},
        {Reports, "Answer Key", B(false)},
        {Reports, "Partial Answer", B(false)},
        {Reports, "Partial Letters", B(false)},
        {Reports, "Letters", S("")},
        {Reports, "Print Title", B(true)},
        {Reports, "Print Body", B(true)},
        {Reports, "Print Clues", B(true)},
        {Reports, "Print Words", B(true)},
        {Reports, "Print Bonus", B(true)},
        {Reports, "Pixel Format", I(1)},
        {Reports, "Pixel Width", I(640)},
        {Reports, "Default Printer", B(true)},
        {Reports, "Printer Index", I(0)},
        {MainWindow, "Category Width", I(161)},
        {MainWindow, "Selected Category", S("")},
        {MainWindow, "Selected Puzzle", S("")},
        {SearchHistory, "External Script Search Text", S("")},
        {SearchHistory, "External Script Search History", S("")},
        {SearchHistory, "External Script Replace Text", S("")},
        {SearchHistory, "External Script Replace History", S("")},
        {SearchHistory, "Max Search History", I(10)},
        {Program, "Uses", I(0)},
        {Program, "Gridwright Version", S("")},
        {Program, "Report Number", I(1)},
    };
    // Twenty-one remembered file names in Misc, all with an empty default, are added in a loop
    // instead of row by row.
    for (const char *file :
        {"Last Import Puzzle File", "Last Export Puzzle File", "Last Import Shape File", "Last Export Shape File",
            "Last Import Layout File", "Last Export Layout File", "Last Import Word File", "Last Export Word File",
            "Last Export Bitmap File", "Last Export JPEG File", "Last Export EMF File", "Last Export WMF File",
            "Last Export HTML Playable Puzzle File", "Last Export HTML Printable Puzzle File", "Last Export Text File",
            "Last Export Java File", "Last File 1", "Last File 2", "Last File 3", "Last File 4", "Last File 5"})
        e.push_back({Misc, QString::fromLatin1(file), S("")});
    // Nine kinds of text in the HTML template editor. Each kind gives three settings, named HTML
    // <kind> Background, Foreground and Style, so 27 in all. Every background and the Space
    // foreground default to 0x1FFFFFFF, and every style defaults to 0.
    const std::pair<const char *, qint64> editor[]
        = {{"And", 0x800000}, {"Comment", 0x757575}, {"Identifier", 0x000080}, {"Key", 0x800000}, {"Space", 0x1FFFFFFF},
            {"Symbol", 0x990033}, {"Text", 0x030303}, {"Undefined Key", 0xFF3300}, {"Value", 0x336600}};
    for (const auto &[kind, foreground] : editor) {
        const QString base = QStringLiteral("HTML ") + QLatin1String(kind);
        e.push_back({HtmlTemplateEditor, base + QStringLiteral(" Background"), I(0x1FFFFFFF)});
        e.push_back({HtmlTemplateEditor, base + QStringLiteral(" Foreground"), I(foreground)});
        e.push_back({HtmlTemplateEditor, base + QStringLiteral(" Style"), I(0)});
    }
    return e;
}

TEST(SettingsDefaults, EveryValueReadFromAnEmptyStore)
{
    test::ConfigSandbox sandbox;
    // "0409" is the language identifier given to the manager; the dictionary and thesaurus rows of
    // 1 in the table follow from it, as LanguageDefaults checks.
    auto config = sandbox.manager(QStringLiteral("0409"));
    config->loadAll();
    // The defaults are built from the documents folder inside the sandbox, so the expected paths
    // are sandbox paths too.
    const auto expected = expectedDefaults(sandbox.path(QStringLiteral("home/Documents")));
    for (const Expected &e : expected) {
        const auto actual = config->value(e.group, e.name);
        // A missing value means value does not know the group and name, which is reported as a
        // failure of its own, apart from a wrong value.
        ASSERT_TRUE(actual.has_value()) << int(e.group) << " " << e.name.toStdString();
        EXPECT_EQ(*actual, e.value) << int(e.group) << " " << e.name.toStdString() << ": "
                                    << actual->toString().toStdString();
    }
    int settingsCount = 0;
    // visit calls the callback once per setting entry. Matching that count against the table's
    // length catches a setting that has no row here, provided no row is listed twice.
    SettingsTable::visit(config->settings, config->defaults(), QStringLiteral("Gridwright"),
        [&](const SettingEntry &, const auto &, const auto &) { ++settingsCount; });
    EXPECT_EQ(settingsCount, int(expected.size())) << "every setting has its default checked";
    // loadQuickStart is not in the table, and it must be off after loading an empty store.
    EXPECT_FALSE(config->settings.loadQuickStart);
    // Loading an empty store reports no messages.
    EXPECT_TRUE(sandbox.messages().empty());
    // Reading created the data folder and the error log folder.
    EXPECT_TRUE(QDir(config->dataFolder()).exists());
    EXPECT_TRUE(QDir(config->settings.filePaths.errorPath).exists());
}

// Restoring the defaults resets the preferences and keeps what the program
// counts and remembers: the start counter, the version, the recent files
// and the open collection file.
TEST(SettingsDefaults, RestoringTheDefaultsKeepsWhatIsNoPreference)
{
    test::ConfigSandbox sandbox;
    auto config = sandbox.manager(QStringLiteral("0409"));
    config->loadAll();
    // A copy of the defaults taken before the changes, to compare with after the restore.
    const Settings defaults = config->defaults();
    Settings &s = config->settings;
    s.puzzleOptions.acrossLabel = QStringLiteral("Horizontal");
    s.html.author = QStringLiteral("Me");
    // The flag is flipped instead of set, so it differs from the default whatever that default is.
    s.puzzlePlayer.showGameTimer = !defaults.puzzlePlayer.showGameTimer;
    s.program.uses = 17;
    s.program.version = QStringLiteral("5.0.0.1");
    // lastFiles has five slots, and only the first two are filled.
    s.misc.lastFiles = {QStringLiteral("/p/a.gw3"), QStringLiteral("/p/b.gw3"), {}, {}, {}};
    s.filePaths.lastGroup = QStringLiteral("/p/open.gw3");
    // Saved first, so the store holds the changed values and the restore has to overwrite them.
    config->saveAll();

    config->restoreDefaults();
    // A second manager reads the store from scratch, so the checks below cover both what
    // restoreDefaults leaves in memory and what it writes.
    auto stored = sandbox.manager(QStringLiteral("0409"));
    stored->loadAll();
    for (const Settings *after : {&config->settings, &stored->settings}) {
        EXPECT_EQ(after->puzzleOptions.acrossLabel, defaults.puzzleOptions.acrossLabel);
        EXPECT_EQ(after->html.author, defaults.html.author);
        EXPECT_EQ(after->puzzlePlayer.showGameTimer, defaults.puzzlePlayer.showGameTimer);
        // The start count, the version, the recent files and the open collection must come through
        // the restore unchanged.
        EXPECT_EQ(after->program.uses, 17);
        EXPECT_EQ(after->program.version, QStringLiteral("5.0.0.1"));
        EXPECT_EQ(after->misc.lastFiles[1], QStringLiteral("/p/b.gw3"));
        EXPECT_EQ(after->filePaths.lastGroup, QStringLiteral("/p/open.gw3"));
    }
}

TEST(SettingsDefaults, SoundNamesDependOnTheSoundFolders)
{
    test::ConfigSandbox sandbox;
    // Only the Winner and WrongAnswer folders are made; there is no DidNotWin folder.
    QDir().mkpath(sandbox.path(QStringLiteral("program/Multimedia/Winner")));
    QDir().mkpath(sandbox.path(QStringLiteral("program/Multimedia/WrongAnswer")));
    // Defaults are built straight from the sandbox environment for "0409", with no manager and no
    // store.
    const Settings s = SettingsDefaults::make(sandbox.environment(), false, QStringLiteral("0409"));
    // A sound whose folder exists defaults to letting the computer choose, while a sound without a
    // folder keeps its built-in name, as in the empty-store table.
    EXPECT_EQ(s.puzzlePlayer.sounds.winner, QStringLiteral("Surprise me (let computer choose)"));
    EXPECT_EQ(s.puzzlePlayer.sounds.didNotWin, QStringLiteral("Taps (built in)"));
    EXPECT_EQ(s.puzzlePlayer.sounds.wrongAnswer, QStringLiteral("Surprise me (let computer choose)"));
}

TEST(SettingsDefaults, LanguageDefaults)
{
    struct Case
    {
        const char *id;
        int dictionary, thesaurus;
    };
    // Each identifier maps to a dictionary index and a thesaurus index. Identifiers with the same
    // last two digits need not share indices: 0409 gives 1, 0809 gives 2 and 4009 gives 0. Every
    // identifier here with a dictionary above 2 has thesaurus 0.
    const Case cases[] = {{"0409", 1, 1}, {"1009", 1, 1}, {"3409", 1, 1}, {"0809", 2, 2}, {"0C09", 2, 2},
        {"3009", 2, 2}, {"4009", 0, 0}, {"040C", 5, 0}, {"0C0C", 5, 0}, {"0C0A", 3, 0}, {"0410", 4, 0}, {"0407", 6, 0},
        {"0413", 7, 0}, {"041D", 8, 0}, {"0411", 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(SettingsDefaults::dictionaryFor(QLatin1String(c.id)), c.dictionary) << c.id;
        EXPECT_EQ(SettingsDefaults::thesaurusFor(QLatin1String(c.id)), c.thesaurus) << c.id;
    }
}

TEST(SettingsDefaults, WindowsLanguageIdentifiers)
{
    struct Case
    {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *id;
    };
    // French in Canada maps to 040C, the same identifier as French in France, so a different
    // territory does not always give a different result. The C locale maps to 0000.
    const Case cases[]
        = {{QLocale::English, QLocale::UnitedStates, "0409"}, {QLocale::English, QLocale::UnitedKingdom, "0809"},
            {QLocale::English, QLocale::Australia, "0C09"}, {QLocale::English, QLocale::Philippines, "3409"},
            {QLocale::French, QLocale::France, "040C"}, {QLocale::French, QLocale::Canada, "040C"},
            {QLocale::German, QLocale::Germany, "0407"}, {QLocale::Swedish, QLocale::Sweden, "041D"},
            {QLocale::Spanish, QLocale::Mexico, "040A"}, {QLocale::C, QLocale::AnyTerritory, "0000"}};
    for (const Case &c : cases)
        EXPECT_EQ(SettingsDefaults::windowsLanguageId(QLocale(c.language, c.territory)), QLatin1String(c.id)) << c.id;
}

} // namespace
} // namespace gw
