#include "core/config/SettingsDefaults.h"
#include "core/config/SettingsTable.h"

#include "support/ConfigSandbox.h"

#include <QDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace gw {
namespace {

struct Expected
{
    int group;
    QString name;
    QVariant value;
};

QVariant I(qint64 v) { return QVariant(int(static_cast<quint32>(v))); }
QVariant B(bool v) { return QVariant(v); }
QVariant S(const char *v) { return QVariant(QString::fromUtf8(v)); }

// Every setting and its default as the settings reference lists them.
std::vector<Expected> expectedDefaults(const QString &documents)
{
    const QString sep = QString(QDir::separator());
    const QString data
        = documents + sep + QStringLiteral("Quillborne Software") + sep + QStringLiteral("Crossword") + sep;
    std::vector<Expected> e = {
        {1, "Select Fonts", B(false)},
        {2, "Puzzle Color", I(3416548)},
        {2, "Across Color", I(16034059)},
        {2, "Down Color", I(2204468)},
        {2, "Words Color", I(5220351)},
        {2, "Title Color", I(837107)},
        {2, "Bonus Color", I(15430325)},
        {2, "Shapes Color", I(13785918)},
        {2, "Edit Font Name", S("Calibri")},
        {2, "Edit Font Size", I(10)},
        {2, "Edit Font Color", I(0xFF000008)},
        {2, "Edit Font Style", I(0)},
        {2, "Label Font Name", S("Tahoma")},
        {2, "Label Font Size", I(8)},
        {2, "Label Font Color", I(0xFF000012)},
        {2, "Label Font Style", I(0)},
        {2, "Button Font Name", S("Tahoma")},
        {2, "Button Font Size", I(8)},
        {2, "Button Font Color", I(0xFF000012)},
        {2, "Button Font Style", I(0)},
        {3, "Error Path",
            QVariant(documents + sep + QStringLiteral("Quillborne Software") + sep + QStringLiteral("Gridwright") + sep
                + QStringLiteral("Crashes") + sep)},
        {3, "Puzzle Files Dir", QVariant(data)},
        {3, "Last Puzzle Files Dir", QVariant(data)},
        {3, "Last Group", QVariant(data + QStringLiteral("Puzzles.gw3"))},
        {3, "Playable HTML Template File", QVariant(data + QStringLiteral("PlayableHTML_Template.htm"))},
        {3, "Printable HTML Template File", QVariant(data + QStringLiteral("PrintableHTML_Template.htm"))},
        {4, "JPEG Compression Quality", I(100)},
        {5, "Int Key 1", S("0225")},
        {5, "Int Key 2", S("0233")},
        {5, "Int Key 3", S("0237")},
        {5, "Int Key 4", S("0243")},
        {5, "Int Key 5", S("0241")},
        {5, "Int Key 6", S("0246")},
        {5, "Int Key 7", S("0250")},
        {5, "Int Key 8", S("0228")},
        {5, "Int Key 9", S("0229")},
        {5, "Int Key 10", S("0224")},
        {5, "Int Key 11", S("0232")},
        {5, "Int Key 12", S("0242")},
        {6, "Dictionary", I(1)},
        {6, "Thesaurus", I(1)},
        {6, "User Dictionary", I(1)},
        {6, "User Thesaurus", I(1)},
        {7, "Across Label", S("Across")},
        {7, "Down Label", S("Down")},
        {7, "Word Sep Dash", B(false)},
        {7, "Word Sep Slash", B(false)},
        {7, "Word Sep Plus", B(false)},
        {7, "Word Sep Star", B(false)},
        {7, "Word Sep Other", B(false)},
        {7, "Word Sep Char", S(" ")},
        {7, "Creation Attempts", I(99)},
        {8, "Show Solve Button", B(true)},
        {8, "Show Give Up Button", B(true)},
        {8, "Show Game Timer", B(true)},
        {8, "Disable Sound Effects", B(false)},
        {8, "Winner Sound Name", S("Congrats (built in)")},
        {8, "Did Not Win Sound Name", S("Taps (built in)")},
        {8, "Right Answer Sound Name", S("Ding (built in)")},
        {8, "Wrong Answer Sound Name", S("Bottle_pop (built in)")},
        {10, "Sep Char", S(":")},
        {10, "Shrink", B(false)},
        {10, "Quick Bool", B(false)},
        {10, "Import Option", I(1)},
        {10, "Export Option", I(3)},
        {10, "Case Sensitivity", I(3)},
        {10, "Last Shape", I(1)},
        {10, "Creation Splitter", I(190)},
        {11, "Playable", B(true)},
        {11, "Web Title", S("Crossword Puzzle")},
        {11, "Author", S("")},
        {11, "First Header", S("")},
        {11, "First Header Font Name", S("Calibri")},
        {11, "First Header Font Size", I(14)},
        {11, "First Header Font Color", I(0xFF000012)},
        {11, "First Header Font Style", I(0)},
        {11, "Second Header", S("")},
        {11, "Second Header Font Name", S("Calibri")},
        {11, "Second Header Font Size", I(9)},
        {11, "Second Header Font Color", I(0xFF000012)},
        {11, "Second Header Font Style", I(0)},
        {11, "First Footer", S("")},
        {11, "First Footer Font Name", S("Calibri")},
        {11, "First Footer Font Size", I(12)},
        {11, "First Footer Font Color", I(0xFF000012)},
        {11, "First Footer Font Style", I(0)},
        {11, "Second Footer", S("")},
        {11, "Second Footer Font Name", S("Calibri")},
        {11, "Second Footer Font Size", I(12)},
        {11, "Second Footer Font Color", I(0xFF000012)},
        {11, "Second Footer Font Style", I(0)},
        {11, "Center First Header", B(false)},
        {11, "Center Second Header", B(false)},
        {11, "Center First Footer", B(false)},
        {11, "Center Second Footer", B(false)},
        {11, "Remove Unused Tags", B(true)},
        {11, "Center Playable Puzzle", B(false)},
        {11, "Show Check Puzzle Button", B(false)},
        {11, "Show I Give Up Button", B(false)},
        {11, "Show Game Timer", B(false)},
        {11, "Disable Sound Effects", B(false)},
        {11, "Playable Image Width Pixels", I(640)},
        {11, "Winner Sound Name", S("Surprise me (let computer choose)")},
        {11, "Did Not Win Sound Name", S("Surprise me (let computer choose)")},
        {11, "Right Answer Sound Name", S("Surprise me (let computer choose)")},
        {11, "Wrong Answer Sound Name", S("Surprise me (let computer choose)")},
        {11, "Top Horizontal Line", B(false)},
        {11, "Center Printable Puzzle", B(false)},
        {11, "Bottom Horizontal Line", B(false)},
        {11, "Image Width Pixels", I(640)},
        {13, "Show Tips", B(true)},
        {14, "Zoom", I(2)},
        {14, "Default Page", I(0)},
        {15, "Use Boxes", B(true)},
        {15, "Box Color", I(0)},
        {15, "Answer Key", B(false)},
        {15, "Partial Answer", B(false)},
        {15, "Partial Letters", B(false)},
        {15, "Letters", S("")},
        {15, "Print Title", B(true)},
        {15, "Print Body", B(true)},
        {15, "Print Clues", B(true)},
        {15, "Print Words", B(true)},
        {15, "Print Bonus", B(true)},
        {15, "Pixel Format", I(1)},
        {15, "Pixel Width", I(640)},
        {15, "Default Printer", B(true)},
        {15, "Printer Index", I(0)},
        {17, "Category Width", I(161)},
        {18, "External Script Search Text", S("")},
        {18, "External Script Search History", S("")},
        {18, "External Script Replace Text", S("")},
        {18, "External Script Replace History", S("")},
        {18, "Max Search History", I(10)},
        {20, "Uses", I(0)},
        {20, "Gridwright Version", S("")},
        {20, "Report Number", I(1)},
    };
    for (const char *file :
        {"Last Import Puzzle File", "Last Export Puzzle File", "Last Import Shape File", "Last Export Shape File",
            "Last Import Layout File", "Last Export Layout File", "Last Import Word File", "Last Export Word File",
            "Last Export Bitmap File", "Last Export JPEG File", "Last Export EMF File", "Last Export WMF File",
            "Last Export HTML Playable Puzzle File", "Last Export HTML Printable Puzzle File", "Last Export Text File",
            "Last Export Java File", "Last File 1", "Last File 2", "Last File 3", "Last File 4", "Last File 5"})
        e.push_back({13, QString::fromLatin1(file), S("")});
    const std::pair<const char *, qint64> editor[]
        = {{"And", 0x800000}, {"Comment", 0x757575}, {"Identifier", 0x000080}, {"Key", 0x800000}, {"Space", 0x1FFFFFFF},
            {"Symbol", 0x990033}, {"Text", 0x030303}, {"Undefined Key", 0xFF3300}, {"Value", 0x336600}};
    for (const auto &[kind, foreground] : editor) {
        const QString base = QStringLiteral("HTML ") + QLatin1String(kind);
        e.push_back({16, base + QStringLiteral(" Background"), I(0x1FFFFFFF)});
        e.push_back({16, base + QStringLiteral(" Foreground"), I(foreground)});
        e.push_back({16, base + QStringLiteral(" Style"), I(0)});
    }
    return e;
}

TEST(SettingsDefaults, EveryValueReadFromAnEmptyStore)
{
    test::ConfigSandbox sandbox;
    auto config = sandbox.manager(QStringLiteral("0409"));
    config->load(0);
    const auto expected = expectedDefaults(sandbox.path(QStringLiteral("home/Documents")));
    for (const Expected &e : expected) {
        const auto actual = config->value(e.group, e.name);
        ASSERT_TRUE(actual.has_value()) << e.group << " " << e.name.toStdString();
        EXPECT_EQ(*actual, e.value) << e.group << " " << e.name.toStdString() << ": "
                                    << actual->toString().toStdString();
    }
    int settingsCount = 0;
    SettingsTable::visit(config->settings, config->defaults(), QStringLiteral("Gridwright"),
        [&](const SettingEntry &, const auto &, const auto &) { ++settingsCount; });
    EXPECT_EQ(settingsCount, int(expected.size())) << "every setting has its default checked";
    EXPECT_FALSE(config->settings.loadQuickStart);
    EXPECT_TRUE(sandbox.messages().empty());
    // Reading created the data folder and the error log folder.
    EXPECT_TRUE(QDir(config->dataFolder()).exists());
    EXPECT_TRUE(QDir(config->settings.filePaths.errorPath).exists());
}

TEST(SettingsDefaults, SoundNamesDependOnTheSoundFolders)
{
    test::ConfigSandbox sandbox;
    QDir().mkpath(sandbox.path(QStringLiteral("program/Multimedia/Winner")));
    QDir().mkpath(sandbox.path(QStringLiteral("program/Multimedia/WrongAnswer")));
    const Settings s = SettingsDefaults::make(sandbox.environment(), false, QStringLiteral("0409"));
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
