/*
 * Exercises the spelling windows and commands against a sandboxed configuration, with message
 * boxes captured by scripted UI services instead of shown. The fixture selects language 1 for both
 * dictionary and thesaurus and builds a PuzzleSession over that configuration. Tests that need
 * real English data skip when it cannot be found. Modal dialogs are answered by handlers
 * registered with test::whenModal before the call that opens them, so a handler that must answer a
 * later dialog registers the next one before it clicks. Outcomes are read from dialog decisions,
 * editor grid cells, the personal word-list files in the data folder, and the captured messages.
 */
#include "ui/spelling/DictionaryMaintenanceDialog.h"
#include "ui/spelling/LanguageChooser.h"
#include "ui/spelling/SpellSuggestionDialog.h"
#include "ui/spelling/SpellingCommands.h"
#include "ui/spelling/ThesaurusDialog.h"

#include "core/collection/PuzzleSession.h"
#include "core/spelling/Dictionaries.h"
#include "core/spelling/SpellingLoader.h"
#include "core/spelling/UserWordList.h"
#include "ui/create/WordListEditor.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Kind = SpellCheckRun::Decision::Kind;

class SpellingWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        // The word-list files the tests write and read live in the data folder, so the folder is
        // created before any test touches them.
        QDir().mkpath(config->dataFolder());
        // Language 1 is the one haveEnglish looks up, and the expected texts name it English
        // (U.S.); the session is built only after these choices are set.
        config->settings.language.dictionary = 1;
        config->settings.language.thesaurus = 1;
        session = std::make_unique<PuzzleSession>(*config);
    }
    // True only when both the dictionary and the thesaurus for language 1 are found on the
    // standard search paths under the program folder.
    bool haveEnglish() const
    {
        const auto paths = Dictionaries::SearchPaths::standard(session->programFolder());
        return Dictionaries::findDictionary(1, paths) && Dictionaries::findThesaurus(1, paths);
    }
    QString dataFile(const char *name) const { return QDir(config->dataFolder()).filePath(QLatin1String(name)); }
    // Flattens the captured messages into "caption: text" strings, so one comparison checks both
    // the order and the wording of everything shown.
    QStringList captions() const
    {
        QStringList out;
        for (const auto &m : ui.messages)
            out << m.caption + QStringLiteral(": ") + m.text;
        return out;
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
};

// Skips the calling test when the English dictionary or thesaurus is missing; being a bare if
// followed by GTEST_SKIP, it must be used as a statement of its own.
#define REQUIRE_ENGLISH()                                                                                              \
    if (!haveEnglish())                                                                                                \
    GTEST_SKIP() << "the Debian packages hunspell-en-us and mythes-en-us are not installed"

TEST_F(SpellingWindowsTest, EachSuggestionButtonGivesItsAnswer)
{
    // Only Change and ChangeAll carry a replacement, and it is the row selected at the click, not
    // the first suggestion.
    const struct
    {
        Kind kind;
        QString replacement;
    } cases[] = {
        {Kind::Change, QStringLiteral("RELIEVE")},
        {Kind::ChangeAll, QStringLiteral("RELIEVE")},
        {Kind::Ignore, {}},
        {Kind::IgnoreAll, {}},
        {Kind::Add, {}},
        {Kind::Cancel, {}},
    };
    // A fresh dialog for each case, since every button closes the dialog it belongs to.
    for (const auto &c : cases) {
        SpellSuggestionDialog dialog(*config, QStringLiteral("English (U.S.)"), QStringLiteral("RECIEVE"),
            {QStringLiteral("RECEIVE"), QStringLiteral("RELIEVE")});
        dialog.show();
        EXPECT_EQ(dialog.suggestionList()->currentItem()->text(), QStringLiteral("RECEIVE")) << "the first is selected";
        // Moves the selection from RECEIVE to RELIEVE, which is why the expected replacement is
        // RELIEVE.
        dialog.suggestionList()->setCurrentRow(1);
        dialog.button(c.kind)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.decision().kind, c.kind);
        EXPECT_EQ(dialog.decision().replacement, c.replacement);
    }
    // None of the six buttons shows a message while a suggestion is selected.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SpellingWindowsTest, ChangeWithoutAChosenSuggestionAsksForOne)
{
    SpellSuggestionDialog dialog(
        *config, QStringLiteral("English (U.K.)"), QStringLiteral("COLUOR"), {QStringLiteral("COLOUR")});
    dialog.show();
    // With no row selected, Change has nothing to return.
    dialog.suggestionList()->clearSelection();
    dialog.button(Kind::Change)->click();
    // The dialog stays open after the warning so the user can pick a suggestion and click again.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("No replacement word has been selected.  Please choose a replacement first."));
    // The label names the language passed to the constructor.
    EXPECT_EQ(dialog.findChild<QLabel *>()->text(), QStringLiteral("Not in English (U.K.) dictionary:"));
}

TEST_F(SpellingWindowsTest, TheEditorsSpellCheckCorrectsWordsAndCluesInTheDictionarysWay)
{
    REQUIRE_ENGLISH();
    session->newPuzzle();
    WordListEditor editor(*session, QStringLiteral("Create New Puzzle"));
    editor.show();
    QApplication::processEvents();
    ui.messages.clear(); // the empty shapes library's warning
    // Loads the spell engine for language 1 at once, so the button's enabled state can be checked
    // without waiting for a background load.
    SpellingLoader::instance().engineNow(
        *Dictionaries::findDictionary(1, Dictionaries::SearchPaths::standard(session->programFolder())));
    QApplication::processEvents();
    ASSERT_TRUE(editor.spellButton()->isVisible());
    ASSERT_TRUE(editor.spellButton()->isEnabled()) << editor.spellButton()->text().toStdString();
    // Three rows: a misspelt word with suggestions, a correct word whose clue holds a misspelling,
    // and a word with no suggestions at all.
    for (const auto &[word, clue] : {std::pair{"RECIEVE", "Take in"}, std::pair{"NEW YORK", "(Brother's kepper)"},
             std::pair{"ZQXWV", "Nonsense"}}) {
        editor.wordEdit()->setText(QLatin1String(word));
        editor.clueEdit()->setText(QLatin1String(clue));
        editor.addButton()->click();
    }
    QStringList asked;
    // Declared as a std::function before the lambda so the lambda can capture itself by reference
    // and register itself again for the second dialog, before the click lets spellCheck go on and
    // open it.
    std::function<void(SpellSuggestionDialog &)> answer = [&](SpellSuggestionDialog &d) {
        asked << d.findChild<QLineEdit *>(QStringLiteral("edtWord"))->text();
        if (asked.size() < 2)
            test::whenModal<SpellSuggestionDialog>(answer);
        d.button(Kind::Change)->click(); // the first suggestion
    };
    test::whenModal<SpellSuggestionDialog>(answer);
    editor.spellCheck();
    // Only two dialogs appear: NEW YORK is accepted, and ZQXWV gets a notice instead of a dialog
    // because nothing can be suggested for it.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("RECIEVE"), QStringLiteral("kepper")}));
    EXPECT_EQ(editor.grid()->item(0, 1)->text(), QStringLiteral("RECEIVE"));
    EXPECT_EQ(editor.grid()->item(1, 1)->text(), QStringLiteral("NEW YORK"));
    // The corrected clue comes back with spaces inside the parentheses as well as the corrected
    // word.
    EXPECT_EQ(editor.grid()->item(1, 2)->text(), QStringLiteral("( Brother's keeper )"));
    EXPECT_TRUE(editor.isModified());
    // The notice for the word without suggestions comes before the closing status message.
    EXPECT_EQ(captions(),
        (QStringList{QStringLiteral("Notice: ZQXWV was not found in the dictionary.  No suggestions could be found."),
            QStringLiteral("Spelling Status: Spell checking complete.")}));
}

TEST_F(SpellingWindowsTest, CancelInTheFirstWordEndsTheCheckAndAddedWordsStay)
{
    REQUIRE_ENGLISH();
    // GRIDWRIGHTS is unknown to the dictionary and is answered with Add; the next dialog is
    // answered with Cancel.
    std::vector<SpellCheckRun::Row> rows
        = {{QStringLiteral("GRIDWRIGHTS"), QStringLiteral("kepper")}, {QStringLiteral("RECIEVE"), QStringLiteral("x")}};
    // The handler for the second dialog is registered before Add is clicked, because clicking lets
    // the check move on and open that dialog.
    test::whenModal<SpellSuggestionDialog>([](SpellSuggestionDialog &d) {
        test::whenModal<SpellSuggestionDialog>(
            [](SpellSuggestionDialog &second) { second.button(Kind::Cancel)->click(); });
        d.button(Kind::Add)->click();
    });
    // spellCheck returns false here and also for the clean run below, where nothing needed
    // changing.
    EXPECT_FALSE(SpellingCommands::spellCheck(nullptr, *session, rows));
    // The misspelt clue is left exactly as it was, since the run ended before clues were reached.
    EXPECT_EQ(rows[0].clue, QStringLiteral("kepper")) << "no clue was checked";
    // Add writes the word to the include list at once, so the Cancel that follows does not take it
    // back.
    EXPECT_EQ(UserWordList::read(dataFile("IncEngl.tlx")).value(), QStringList{QStringLiteral("GRIDWRIGHTS")});
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Spelling Status: Spell checking aborted.")});

    ui.messages.clear();
    // The word added above is now accepted, so the include list is read again by the next check.
    std::vector<SpellCheckRun::Row> clean = {{QStringLiteral("GRIDWRIGHTS"), QStringLiteral("A word we added")}};
    EXPECT_FALSE(SpellingCommands::spellCheck(nullptr, *session, clean));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Spelling Ok: All words were found in the dictionary.")});
}

TEST_F(SpellingWindowsTest, WithNoLanguageChosenTheCheckAsksForOneAmongTheInstalled)
{
    REQUIRE_ENGLISH();
    // Language 0 means no dictionary is chosen, which makes the check open the LanguageChooser.
    config->settings.language.dictionary = 0;
    std::vector<SpellCheckRun::Row> rows = {{QStringLiteral("CAT"), QStringLiteral("Pet")}};
    QStringList offered;
    test::whenModal<LanguageChooser>([&](LanguageChooser &chooser) {
        for (int i = 0; i < chooser.list()->count(); ++i)
            offered << chooser.list()->item(i)->text();
        // Picking row 0, English (U.S.), lets the check run and find CAT correct.
        chooser.list()->setCurrentRow(0);
        chooser.okButton()->click();
    });
    SpellingCommands::spellCheck(nullptr, *session, rows);
    // The chooser lists English (U.S.) first and offers every installed language.
    EXPECT_EQ(offered.value(0), QStringLiteral("English (U.S.)"));
    for (const auto &l :
        Dictionaries::installedLanguages(Dictionaries::SearchPaths::standard(session->programFolder())))
        EXPECT_TRUE(offered.contains(l.name)) << l.name.toStdString();
    EXPECT_EQ(config->settings.language.dictionary, 0) << "the choice holds for this run only";
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Spelling Ok: All words were found in the dictionary.")});
}

TEST_F(SpellingWindowsTest, TheThesaurusShowsMeaningsAndReplacesTheWord)
{
    REQUIRE_ENGLISH();
    // The thesaurus is loaded synchronously and handed to the dialog, so lookups happen without
    // waiting for a loader.
    const auto thesaurus = SpellingLoader::instance().thesaurusNow(
        *Dictionaries::findThesaurus(1, Dictionaries::SearchPaths::standard(session->programFolder())));
    ThesaurusDialog dialog(*config, thesaurus, QStringLiteral("English (U.S.)"), QStringLiteral("GOOD"));
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Thesaurus: English (U.S.)"));
    EXPECT_EQ(dialog.wordLabel()->text(), QStringLiteral("Looked Up"));
    ASSERT_GT(dialog.meaningList()->count(), 1);
    // Meanings carry their part of speech in parentheses after the text.
    EXPECT_TRUE(dialog.meaningList()->item(0)->text().endsWith(QStringLiteral(" (adjective)")));
    EXPECT_FALSE(dialog.antonymList()->findItems(QStringLiteral("bad (adjective)"), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(dialog.replaceWordButton()->isEnabled());
    // Selecting a synonym copies its text into the replace field.
    dialog.synonymList()->setCurrentRow(1);
    const QString chosen = dialog.synonymList()->item(1)->text();
    EXPECT_EQ(dialog.replaceField()->text(), chosen);
    dialog.replaceWordButton()->click();
    // Replace Word accepts the dialog and reports the chosen synonym as a replacement for the word
    // itself.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.replacement(), chosen);
    EXPECT_EQ(dialog.target(), ThesaurusDialog::Target::Word);
}

TEST_F(SpellingWindowsTest, AWordTheThesaurusDoesNotKnowLeavesTheListsEmpty)
{
    REQUIRE_ENGLISH();
    const auto thesaurus = SpellingLoader::instance().thesaurusNow(
        *Dictionaries::findThesaurus(1, Dictionaries::SearchPaths::standard(session->programFolder())));
    ThesaurusDialog dialog(*config, thesaurus, QStringLiteral("English (U.S.)"), QStringLiteral("helo"));
    dialog.show();
    QApplication::processEvents();
    // An unknown word gives exactly one warning while the dialog opens, pointing to the suggest
    // button.
    EXPECT_EQ(captions(),
        QStringList{QStringLiteral(
            "Warning: Word not found in Thesaurus.  Click on \"suggest\" for possible substitute words.")});
    EXPECT_EQ(dialog.meaningList()->count() + dialog.antonymList()->count() + dialog.synonymList()->count(), 0);
    // With no synonym there is nothing to put in place of the word, so Replace Word stays
    // disabled.
    EXPECT_FALSE(dialog.replaceWordButton()->isEnabled());

    // Picks hello from the suggestions; the ASSERT inside the handler only leaves the handler, so
    // a missing entry fails the test without accepting.
    test::whenModal<WordSuggestionsDialog>([](WordSuggestionsDialog &d) {
        const auto found = d.list()->findItems(QStringLiteral("hello"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        d.list()->setCurrentItem(found.front());
        d.accept();
    });
    dialog.suggest();
    EXPECT_EQ(dialog.wordField()->text(), QStringLiteral("hello"));
    // Accepting a suggestion looks the new word up at once and fills the meanings.
    EXPECT_EQ(dialog.meaningList()->item(0)->text(), QStringLiteral("hullo (noun)"));
}

TEST_F(SpellingWindowsTest, DictionaryMaintenanceEditsAndWritesThePersonalList)
{
    // Seeds the exclude list that Refuse mode edits for language 1.
    ASSERT_TRUE(UserWordList::write(dataFile("ExcEngl.tlx"), {QStringLiteral("COLOUR"), QStringLiteral("THEATRE")}));
    test::whenModal<DictionaryMaintenanceDialog>([](DictionaryMaintenanceDialog &d) {
        EXPECT_EQ(d.heading(),
            QStringLiteral("These words will be excluded from the  English (U.S.) dictionary and will be invalid."));
        // The first word is selected when the dialog opens.
        EXPECT_EQ(d.list()->currentRow(), 0);
        // Deleting THEATRE, the last row, moves the selection to COLOUR before it.
        d.list()->setCurrentRow(1);
        d.deleteWord();
        EXPECT_EQ(d.list()->currentRow(), 0) << "after the last, the one before";
        // Surrounding blanks are trimmed on add and the field is cleared afterwards, so the second
        // addWord meets an empty field.
        d.wordField()->setText(QStringLiteral("  CENTRE "));
        d.addWord();
        d.addWord(); // an empty field adds nothing
        EXPECT_TRUE(d.wordField()->text().isEmpty());
        d.accept();
    });
    // Accepting writes the edited list back in list order: COLOUR, then the added CENTRE.
    SpellingCommands::maintainDictionary(nullptr, *session, DictionaryMaintenanceDialog::Mode::Refuse);
    EXPECT_EQ(UserWordList::read(dataFile("ExcEngl.tlx")).value(),
        (QStringList{QStringLiteral("COLOUR"), QStringLiteral("CENTRE")}));

    // Language 5 changes both the file and the heading; in Accept mode the words go to an include
    // list.
    config->settings.language.dictionary = 5;
    test::whenModal<DictionaryMaintenanceDialog>([](DictionaryMaintenanceDialog &d) {
        EXPECT_EQ(
            d.heading(), QStringLiteral("These words will be added to the French dictionary and counted as valid."));
        d.wordField()->setText(QStringLiteral("GRIDWRIGHT"));
        d.addWord();
        // Rejecting discards GRIDWRIGHT, so no include file is created.
        d.reject();
    });
    SpellingCommands::maintainDictionary(nullptr, *session, DictionaryMaintenanceDialog::Mode::Accept);
    EXPECT_FALSE(QFileInfo::exists(dataFile("IncFrnch.tlx"))) << "Cancel writes nothing";
}

} // namespace
} // namespace gw
