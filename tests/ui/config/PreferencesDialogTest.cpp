/*
 * Drives the preferences dialog, both through the main window's Options > Preferences and built
 * directly. Each test checks what a page writes into the settings in memory and into the store
 * that a fresh start reads. Controls are reached by object name. ScriptedUiServices answers the
 * colour, font, folder, file and message dialogs from queued answers and records each call, so
 * tests fill its queues and read its logs. MainWindow::setPreferencesRunner hands the open dialog
 * to a callback that edits it and presses OK, Cancel or Apply. stored() then reloads through a new
 * manager.
 */
#include "ui/config/PreferencesDialog.h"
#include "ui/app/MainWindow.h"

#include "support/ConfigSandbox.h"
#include "support/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace gw {
namespace {

template <typename T> T *child(QWidget *w, const char *name)
{
    // Finds a child by object name and records a failure naming it when none exists, so a renamed
    // control shows up by its name.
    T *c = w->findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget *w, const char *name) { child<QAbstractButton>(w, name)->click(); }

void setText(QWidget *w, const char *name, const QString &text) { child<QLineEdit>(w, name)->setText(text); }

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loading and then saving everything makes the stored copy match memory, so stored()
        // starts out equal to config->settings.
        config = sandbox.manager();
        config->loadAll();
        config->saveAll();
    }

    // Runs Options > Preferences with `drive` acting on the dialog.
    void runPreferences(const std::function<void(PreferencesDialog &)> &drive)
    {
        // The dialog runs inside MainWindow::preferences, and the runner callback acts on it while
        // it is open.
        MainWindow window(*config);
        window.setPreferencesRunner(drive);
        window.preferences();
    }

    // The settings as a new start of the program reads them.
    Settings stored()
    {
        auto fresh = sandbox.manager();
        fresh->loadAll();
        return fresh->settings;
    }

    // Options for building the dialog directly: the current settings, the defaults and every
    // dictionary language. Fonts and the sound player are left unset.
    PreferencesDialog::Options options() const
    {
        PreferencesDialog::Options o;
        o.settings = config->settings;
        o.defaults = config->defaults();
        o.dictionaries = allDictionaryLanguages();
        return o;
    }

    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> config;
    test::ScriptedUiServices ui;
};

// One page's case: the page to show, the edits made on it with scripted answers, and the check run
// on the resulting settings.
struct PageCase
{
    const char *page;
    std::function<void(PreferencesDialog &, test::ScriptedUiServices &)> change;
    std::function<void(const Settings &)> check;
};

TEST_F(PreferencesTest, EachPageStoresItsSettingsOnOk)
{
    const QString crashes = sandbox.path(QStringLiteral("crashes"));
    const QString puzzles = sandbox.path(QStringLiteral("puzzles"));
    const std::vector<PageCase> cases = {
        {"Appearance",
            [](PreferencesDialog &d, test::ScriptedUiServices &scripted) {
                // The queued colour answers the next colour chooser. QColor(1, 2, 3) is expected
                // back as 0x030201, with red in the low byte.
                scripted.chosenColors.push_back(QColor(1, 2, 3));
                click(&d, "btnColor4"); // Title
                scripted.chosenFonts.push_back(QFont(QStringLiteral("Liberation Serif"), 14));
                click(&d, "btnFont0"); // Label
            },
            [](const Settings &s) {
                EXPECT_EQ(s.appearance.titleColor, 0x030201);
                EXPECT_EQ(s.appearance.labelFont.name, QStringLiteral("Liberation Serif"));
                EXPECT_EQ(s.appearance.labelFont.size, 14);
                // The label font's colour is expected to be ColorButtonText, since no colour is
                // chosen for it here.
                EXPECT_EQ(s.appearance.labelFont.color, ColorButtonText);
            }},
        {"File System",
            [&](PreferencesDialog &d, test::ScriptedUiServices &scripted) {
                // The queued folder answers the crash folder browser, whose title is checked next.
                scripted.chosenFolders.push_back(crashes);
                click(&d, "edtPathCrashDirBrowse");
                EXPECT_EQ(scripted.folderTitles.back(), QStringLiteral("Save Crash Reports to"));
                setText(&d, "edtPuzzleDataDir", puzzles);
                // The queued file answers the playable template browser; its filter is then
                // checked exactly as given.
                scripted.chosenFiles.push_back(QStringLiteral("/srv/play.htm"));
                click(&d, "edtPlayableHTMLTemplateFileBrowse");
                EXPECT_EQ(scripted.dialogs.back().title, QStringLiteral("Playable HTML Template File"));
                EXPECT_EQ(scripted.dialogs.back().filter,
                    QStringLiteral("Template files (*.htm)|*.htm|Template files *.html|*.html|All Files (*.*)|*.*"));
                setText(&d, "edtPrintableHTMLTemplateFile", QStringLiteral("/srv/print.htm"));
            },
            [&](const Settings &s) {
                // Folders typed without a separator are read with it.
                EXPECT_EQ(s.filePaths.errorPath, crashes + QLatin1Char('/'));
                EXPECT_EQ(s.filePaths.puzzleFilesDir, puzzles + QLatin1Char('/'));
                EXPECT_EQ(s.filePaths.playableTemplateFile, QStringLiteral("/srv/play.htm"));
                EXPECT_EQ(s.filePaths.printableTemplateFile, QStringLiteral("/srv/print.htm"));
            }},
        {"Graphic Options",
            [](PreferencesDialog &d, test::ScriptedUiServices &) {
                // Moving the slider updates the number box, and the slider's value is what gets
                // stored.
                child<QSlider>(&d, "trkJpeg")->setValue(55);
                EXPECT_EQ(child<QLineEdit>(&d, "edtJpeg")->text(), QStringLiteral("55"));
            },
            [](const Settings &s) { EXPECT_EQ(s.graphics.jpegQuality, 55); }},
        {"Keyboard",
            [](PreferencesDialog &d, test::ScriptedUiServices &) {
                // Entry 0 of key 1 is expected to store "0192" and entry 63 of key 12 to store
                // "0255", as four-digit text. Keys are numbered from 1 in the names but from 0 in
                // intKeys.
                child<QComboBox>(&d, "cmbxIntKey1")->setCurrentIndex(0);
                child<QComboBox>(&d, "cmbxIntKey12")->setCurrentIndex(63);
            },
            [](const Settings &s) {
                EXPECT_EQ(s.keyboard.intKeys[0], QStringLiteral("0192"));
                EXPECT_EQ(s.keyboard.intKeys[11], QStringLiteral("0255"));
            }},
        {"Language",
            [](PreferencesDialog &d, test::ScriptedUiServices &) {
                auto *box = child<QComboBox>(&d, "cmbxDictionaryLanguage");
                // The entry is found by its text because its position depends on
                // allDictionaryLanguages; German is stored as its code 6.
                box->setCurrentIndex(box->findText(QStringLiteral("German")));
                child<QComboBox>(&d, "cmbxThesaurus")->setCurrentIndex(2);
            },
            [](const Settings &s) {
                EXPECT_EQ(s.language.dictionary, 6);
                EXPECT_EQ(s.language.thesaurus, 2);
            }},
        {"Puzzle Options",
            [](PreferencesDialog &d, test::ScriptedUiServices &) {
                setText(&d, "edtAcross", QStringLiteral("Horizontal"));
                setText(&d, "edtDown", QStringLiteral("Vertical"));
                // Going by the expected array below, chkSep1 is the slash box and chkSep4 is the
                // user-defined one, whose character comes from edtSepChar.
                child<QCheckBox>(&d, "chkSep1")->setChecked(true);
                child<QCheckBox>(&d, "chkSep4")->setChecked(true);
                setText(&d, "edtSepChar", QStringLiteral("#"));
                setText(&d, "edtAttempts", QStringLiteral("250"));
            },
            [](const Settings &s) {
                const auto &p = s.puzzleOptions;
                EXPECT_EQ(p.acrossLabel, QStringLiteral("Horizontal"));
                EXPECT_EQ(p.downLabel, QStringLiteral("Vertical"));
                EXPECT_EQ((std::array{p.wordSepDash, p.wordSepSlash, p.wordSepPlus, p.wordSepStar, p.wordSepOther}),
                    (std::array{false, true, false, false, true}));
                EXPECT_EQ(p.wordSepChar, QStringLiteral("#"));
                EXPECT_EQ(p.creationAttempts, 250);
            }},
        {"Puzzle Player",
            [](PreferencesDialog &d, test::ScriptedUiServices &) {
                child<QCheckBox>(&d, "chkShowTimer")->setChecked(false);
                child<QCheckBox>(&d, "chkDisableSounds")->setChecked(true);
                child<QCheckBox>(&d, "chkSkipFilled")->setChecked(true);
                // Entry 1 of the wrong-answer sound list stores the built-in name checked below.
                child<QComboBox>(&d, "cmbxSound3")->setCurrentIndex(1);
            },
            [](const Settings &s) {
                // The solve button box is not touched here and is expected to be on after OK.
                EXPECT_TRUE(s.puzzlePlayer.showSolveButton);
                EXPECT_TRUE(s.puzzlePlayer.skipFilledSquares);
                EXPECT_FALSE(s.puzzlePlayer.showGameTimer);
                EXPECT_TRUE(s.puzzlePlayer.disableSoundEffects);
                EXPECT_EQ(s.puzzlePlayer.sounds.wrongAnswer, QStringLiteral("Bottle_pop (built in)"));
            }},
        {"Startup",
            [](PreferencesDialog &d, test::ScriptedUiServices &) {
                // Unchecking this box is expected to leave loadQuickStart true.
                child<QCheckBox>(&d, "chkQuickStart")->setChecked(false);
            },
            [](const Settings &s) { EXPECT_TRUE(s.loadQuickStart); }},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.page);
        // Set on each pass, so that the dialog the main window opens offers the font buttons used
        // by the Appearance case.
        config->settings.advOptions.selectFonts = true;
        runPreferences([&](PreferencesDialog &d) {
            d.showPage(QLatin1String(c.page));
            EXPECT_EQ(d.currentPage(), QLatin1String(c.page));
            c.change(d, ui);
            click(&d, "btnOK");
        });
        // Each case is checked twice, in the live settings and in a fresh reload, so OK must both
        // apply and save.
        c.check(config->settings);
        c.check(stored());
    }
}

TEST_F(PreferencesTest, CancelWritesNothingAndApplyStaysApplied)
{
    MainWindow window(*config);
    // The timer is stored off first, so the page reset below has something to change.
    config->settings.puzzlePlayer.showGameTimer = false;
    config->saveAll();
    const Settings before = stored();
    window.setPreferencesRunner([&](PreferencesDialog &d) {
        // The queued Yes answers the reset confirmation. The reset puts the Puzzle Player defaults
        // in, which checks the timer box again.
        ui.answers.push_back(MessageAnswer::Yes);
        d.showPage(QStringLiteral("Puzzle Player"));
        click(&d, "btnReset");
        EXPECT_TRUE(child<QCheckBox>(&d, "chkShowTimer")->isChecked());
        setText(&d, "edtAcross", QStringLiteral("Changed"));
        child<QCheckBox>(&d, "chkQuickStart")->setChecked(false);
        // Cancel drops the reset and the later edits on other pages: neither the live settings nor
        // the stored ones change.
        click(&d, "btnCancel");
    });
    window.preferences();
    for (const Settings &after : {config->settings, stored()}) {
        EXPECT_FALSE(after.puzzlePlayer.showGameTimer);
        EXPECT_EQ(after.puzzlePlayer.sounds.winner, before.puzzlePlayer.sounds.winner);
        EXPECT_EQ(after.puzzleOptions.acrossLabel, before.puzzleOptions.acrossLabel);
        EXPECT_EQ(after.loadQuickStart, before.loadQuickStart);
    }

    window.setPreferencesRunner([&](PreferencesDialog &d) {
        setText(&d, "edtAttempts", QStringLiteral("7"));
        // Apply writes 7 at once. The later 8 is dropped by Cancel, so 7 remains both in memory
        // and in the store.
        click(&d, "btnApply");
        setText(&d, "edtAttempts", QStringLiteral("8"));
        click(&d, "btnCancel");
    });
    window.preferences();
    EXPECT_EQ(config->settings.puzzleOptions.creationAttempts, 7);
    EXPECT_EQ(stored().puzzleOptions.creationAttempts, 7);
}

TEST_F(PreferencesTest, ResetPageAsksAndPutsTheDefaultsIntoThatPageOnly)
{
    config->settings.puzzleOptions.acrossLabel = QStringLiteral("A");
    config->settings.puzzleOptions.creationAttempts = 5;
    config->settings.graphics.jpegQuality = 40;
    // Built directly with an empty callback; edited() exposes the settings the dialog holds but
    // has not returned.
    PreferencesDialog d(options(), {});
    d.showPage(QStringLiteral("Puzzle Options"));
    click(&d, "btnReset"); // answered No
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Confirm Reset"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("This will reset the settings on the current page.\r\nDo you want to continue?"));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    // Declining leaves the page's values as they were.
    EXPECT_EQ(d.edited().puzzleOptions.acrossLabel, QStringLiteral("A"));

    ui.answers.push_back(MessageAnswer::Yes);
    click(&d, "btnReset");
    // Yes puts in the Puzzle Options defaults, "Across" and 99 attempts. The JPEG quality, which
    // is on another page, keeps 40.
    EXPECT_EQ(d.edited().puzzleOptions.acrossLabel, QStringLiteral("Across"));
    EXPECT_EQ(d.edited().puzzleOptions.creationAttempts, 99);
    EXPECT_EQ(d.edited().graphics.jpegQuality, 40);
}

TEST_F(PreferencesTest, DictionaryListOffersTheInstalledLanguages)
{
    PreferencesDialog::Options o = options();
    // Two installed languages, with codes 1 and 6 and no thesaurus.
    o.dictionaries = {{QStringLiteral("English (U.S.)"), 1, false, {}}, {QStringLiteral("German"), 6, false, {}}};
    o.settings.language.dictionary = 6;
    PreferencesDialog d(o, {});
    auto *box = child<QComboBox>(&d, "cmbxDictionaryLanguage");
    // Three entries: "Choose at Spell Check Time" first, which stores 0, then the two languages.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Choose at Spell Check Time"));
    EXPECT_EQ(box->currentText(), QStringLiteral("German"));
    box->setCurrentIndex(0);
    EXPECT_EQ(d.edited().language.dictionary, 0);

    // A stored language that is not installed shows the first entry.
    o.settings.language.dictionary = 8;
    PreferencesDialog other(o, {});
    EXPECT_EQ(child<QComboBox>(&other, "cmbxDictionaryLanguage")->currentIndex(), 0);

    // The thesaurus list: the languages with a thesaurus, a borrowed one
    // said so, stored by language code.
    o.dictionaries = {{QStringLiteral("English (U.S.)"), 1, true, {}},
        {QStringLiteral("English (U.K.)"), 2, true, QStringLiteral("uses the English (U.S.) thesaurus")},
        {QStringLiteral("Dutch"), 7, false, {}}, {QStringLiteral("German"), 6, true, {}}};
    o.settings.language.thesaurus = 6;
    PreferencesDialog third(o, {});
    auto *thesaurus = child<QComboBox>(&third, "cmbxThesaurus");
    // Dutch has no thesaurus and is left out. The first entry plus three languages makes four,
    // with German at index 3 shown for code 6.
    ASSERT_EQ(thesaurus->count(), 4);
    EXPECT_EQ(thesaurus->itemText(2), QStringLiteral("English (U.K.) (uses the English (U.S.) thesaurus)"));
    EXPECT_EQ(thesaurus->currentText(), QStringLiteral("German"));
    // Index 2 is English (U.K.), shown with its borrowed-thesaurus note in parentheses and stored
    // as its code 2.
    thesaurus->setCurrentIndex(2);
    EXPECT_EQ(third.edited().language.thesaurus, 2);
}

TEST_F(PreferencesTest, StoredValuesOutOfRangeShowTheFirstEntry)
{
    PreferencesDialog::Options o = options();
    // Four stored keys: one above the list's range, one not a number, one just below the range,
    // and one inside it.
    o.settings.keyboard.intKeys[0] = QStringLiteral("0300");
    o.settings.keyboard.intKeys[1] = QStringLiteral("abc");
    o.settings.keyboard.intKeys[2] = QStringLiteral("0191");
    o.settings.keyboard.intKeys[3] = QStringLiteral("0201");
    o.settings.language.thesaurus = 9;
    PreferencesDialog d(o, {});
    // "0300" shows the first entry, as do "abc" and "0191"; "0201" selects its own character.
    EXPECT_EQ(child<QComboBox>(&d, "cmbxIntKey1")->currentText(), QStringLiteral("\u00C0"));
    EXPECT_EQ(child<QComboBox>(&d, "cmbxIntKey2")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(&d, "cmbxIntKey3")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(&d, "cmbxIntKey4")->currentText(), QStringLiteral("\u00C9"));
    EXPECT_EQ(child<QComboBox>(&d, "cmbxThesaurus")->currentIndex(), 0);
    // The fallback also sets the edited value to the first entry's "0192".
    EXPECT_EQ(d.edited().keyboard.intKeys[0], QStringLiteral("0192"));
}

TEST_F(PreferencesTest, EmptyNumberBoxesKeepTheirValuesAndNumbersAreKeptInRange)
{
    PreferencesDialog::Options o = options();
    o.settings.graphics.jpegQuality = 70;
    o.settings.puzzleOptions.creationAttempts = 12;
    PreferencesDialog d(o, {});
    // Emptying a number box keeps the previous value instead of storing zero.
    setText(&d, "edtJpeg", QString());
    setText(&d, "edtAttempts", QString());
    EXPECT_EQ(d.edited().graphics.jpegQuality, 70);
    EXPECT_EQ(d.edited().puzzleOptions.creationAttempts, 12);
    // JPEG quality is clamped to 1..100, so 999 becomes 100 and 0 becomes 1.
    setText(&d, "edtJpeg", QStringLiteral("999"));
    EXPECT_EQ(d.edited().graphics.jpegQuality, 100);
    setText(&d, "edtJpeg", QStringLiteral("0"));
    EXPECT_EQ(d.edited().graphics.jpegQuality, 1);
    setText(&d, "edtAttempts", QStringLiteral("0"));
    EXPECT_EQ(d.edited().puzzleOptions.creationAttempts, 1) << "at least one attempt";
}

TEST_F(PreferencesTest, ControlRules)
{
    PreferencesDialog::Options o = options();
    PreferencesDialog d(o, {});
    // Pages listed sorted; the help keyword follows the page.
    EXPECT_EQ(d.pageNames(),
        (QStringList{"Appearance", "File System", "Graphic Options", "Keyboard", "Language", "Puzzle Options",
            "Puzzle Player", "Startup"}));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Preferences"));
    // The help keyword for the first page, Appearance, is "Colors"; showing another page changes
    // it.
    EXPECT_EQ(d.property("helpKeyword").toString(), QStringLiteral("Colors"));
    d.showPage(QStringLiteral("Puzzle Player"));
    EXPECT_EQ(d.property("helpKeyword").toString(), QStringLiteral("IDH_Topic230.htm"));

    // The fonts are offered only with "Select Fonts".
    EXPECT_TRUE(child<QPushButton>(&d, "btnFont0")->isHidden() || !child<QPushButton>(&d, "btnFont0")->isVisibleTo(&d));
    o.showFonts = true;
    PreferencesDialog withFonts(o, {});
    EXPECT_TRUE(child<QPushButton>(&withFonts, "btnFont0")->isVisibleTo(&withFonts));

    // The user-defined separator box follows its check box and refuses
    // letters and digits.
    auto *user = child<QCheckBox>(&d, "chkSep4");
    auto *sep = child<QLineEdit>(&d, "edtSepChar");
    // The separator box is enabled only while chkSep4 is checked.
    user->setChecked(false);
    EXPECT_FALSE(sep->isEnabled());
    user->setChecked(true);
    EXPECT_TRUE(sep->isEnabled());
    // QValidator::validate needs a position argument; its value is not checked here.
    int pos = 0;
    for (const char *refused : {"a", "Z", "5"}) {
        QString text = QLatin1String(refused);
        EXPECT_EQ(sep->validator()->validate(text, pos), QValidator::Invalid) << refused;
    }
    QString dash = QStringLiteral("-");
    EXPECT_EQ(sep->validator()->validate(dash, pos), QValidator::Acceptable);
    setText(&d, "edtSepChar", QString());
    // An empty separator box is stored as a single space.
    EXPECT_EQ(d.edited().puzzleOptions.wordSepChar, QStringLiteral(" "));

    // Without a sound player, and for "No sound", there is nothing to play.
    auto *list = child<QComboBox>(&d, "cmbxSound0");
    list->setCurrentIndex(0);
    EXPECT_FALSE(child<QToolButton>(&d, "btnPlay0")->isEnabled());
}

TEST_F(PreferencesTest, MainWindowFollowsNewAppearanceFonts)
{
    // Set so the dialog offers btnFont0, which sets the label font.
    config->settings.advOptions.selectFonts = true;
    MainWindow window(*config);
    window.setPreferencesRunner([&](PreferencesDialog &d) {
        ui.chosenFonts.push_back(QFont(QStringLiteral("Liberation Mono"), 13));
        click(&d, "btnFont0");
        click(&d, "btnOK");
    });
    window.preferences();
    // After OK, the status bar's first QLabel is expected to carry the new label font's family and
    // size.
    QLabel *panel = window.statusBar()->findChild<QLabel *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(panel->font().pointSize(), 13);
}

} // namespace
} // namespace gw
