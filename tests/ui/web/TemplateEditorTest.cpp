/*
 * Drives the HTML template editor end to end: opening, saving, closing, search and replace, its
 * status bar, keyboard shortcuts, fonts and colours, plus the free helpers for dialog placement,
 * lexer style classes, setting colours and the editor font. Each fixture test gets sandboxed
 * settings, a template path that does not exist until a test writes it, and reset search options,
 * because those options are static and outlive any one editor. Questions and errors go through the
 * scripted UI services, whose queued answers and captured messages the tests set and read. Failing
 * writes are forced with FailingWrites objects that act while they are in scope, and dialogs are
 * answered with test::whenModal handlers or a replace-question callback.
 */
#include "ui/web/TemplateEditor.h"

#include "core/config/AppSettings.h"
#include "ui/web/Scintilla.h"
#include "ui/web/TemplateStyles.h"
#include "ui/web/TextSearchDialog.h"

#include "support/ConfigSandbox.h"
#include "support/FailingWrites.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace gw {
namespace {

class TemplateEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        // The options persist for the whole program run, so each test starts them from the
        // defaults and earlier tests cannot leak into it.
        TemplateEditor::searchOptions() = {};
        path = sandbox.path(QStringLiteral("PlayableHTML_Template.htm"));
    }

    // Builds a new editor on the same path on each call; loop tests use it to give every case a
    // fresh editor.
    std::unique_ptr<TemplateEditor> open()
    {
        auto editor = std::make_unique<TemplateEditor>(*config, path);
        editor->show();
        return editor;
    }

    // Waits (at most two seconds; the bar follows 100 ms after a change)
    // until the bar shows the expected texts.
    static bool barShows(TemplateEditor &editor, const QString &position, const QString &path)
    {
        return QTest::qWaitFor([&] { return editor.positionText() == position && editor.pathText() == path; }, 2000);
    }

    // Returns the text selected in the underlying text widget.
    static QString selected(TemplateEditor &editor) { return editor.editor()->selectedText(); }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    QString path;
};

TEST_F(TemplateEditorTest, AMissingTemplateOpensEmptyAndSavingCreatesIt)
{
    const auto editor = open();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit HTML Template"));
    EXPECT_TRUE(editor->text().isEmpty());
    EXPECT_TRUE(ui.messages.empty());
    // Line and column are shown one-based and padded with spaces.
    EXPECT_EQ(editor->positionText(), QStringLiteral(" L:1  C:1 "));
    EXPECT_EQ(editor->pathText(), QDir::toNativeSeparators(path));
    EXPECT_TRUE(editor->viewPageAction()->isEnabled());

    editor->editor()->insert(QStringLiteral("<p>hello</p>"));
    editor->editor()->setCursorPosition(0, 3);
    EXPECT_TRUE(editor->isModified());
    // The bar updates on a delay, so barShows waits; the leading asterisk marks unsaved changes.
    EXPECT_TRUE(barShows(*editor, QStringLiteral(" L:1  C:4 "), QStringLiteral("*") + QDir::toNativeSeparators(path)))
        << editor->positionText().toStdString() << editor->pathText().toStdString();
    // View Page is disabled while there are unsaved changes and enabled again after saving.
    EXPECT_FALSE(editor->viewPageAction()->isEnabled());

    ASSERT_TRUE(editor->save());
    // Saving creates the missing file with exactly the text typed.
    EXPECT_EQ(test::readFile(path), QByteArray("<p>hello</p>"));
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(editor->pathText(), QDir::toNativeSeparators(path));
    EXPECT_TRUE(editor->viewPageAction()->isEnabled());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TemplateEditorTest, SavingTrimsTrailingBlanksAndKeepsLineBreaksAndEncoding)
{
    struct Case
    {
        QByteArray before;
        QByteArray after;
    };
    // Trailing spaces and tabs go from every line, including a last line made only of blanks,
    // while CRLF or LF endings stay as they were; the last case starts with a byte-order mark that
    // is kept.
    const Case cases[] = {
        {"<p>  \r\n\t<b>x</b>\t \r\n   ", "<p>\r\n\t<b>x</b>\r\n"},
        {"a \nb\n", "a\nb\n"},
        // Windows-1252 stays Windows-1252, UTF-8 stays UTF-8
        {"caf\xe9 \r\n", "caf\xe9\r\n"},
        {"caf\xc3\xa9 \xe2\x86\x92 ", "caf\xc3\xa9 \xe2\x86\x92"},
        {"\xef\xbb\xbf<p> ", "\xef\xbb\xbf<p>"},
    };
    for (const Case &c : cases) {
        test::writeFile(path, c.before);
        const auto editor = open();
        // The appended blank makes the document modified, and saving trims it off again.
        editor->editor()->append(QStringLiteral(" ")); // a change, trimmed again
        ASSERT_TRUE(editor->save());
        EXPECT_EQ(test::readFile(path), c.after) << c.before.toStdString();
        EXPECT_FALSE(editor->isModified());
    }
}

TEST_F(TemplateEditorTest, WhatWindows1252CannotHoldIsSavedAsACharacterReference)
{
    test::writeFile(path, "caf\xe9");
    const auto editor = open();
    editor->editor()->append(QString::fromUtf8(" \xe2\x86\x92"));
    ASSERT_TRUE(editor->save());
    // The appended character has no single-byte form in the file's encoding, so it is written as a
    // numeric character reference while the rest stays in single bytes.
    EXPECT_EQ(test::readFile(path), QByteArray("caf\xe9 &#8594;"));
}

TEST_F(TemplateEditorTest, AFailedSaveIsReportedAndTheTextStaysModified)
{
    test::writeFile(path, "old");
    const auto editor = open();
    editor->editor()->append(QStringLiteral(" new"));
    {
        // Writes fail at the final commit only while this object lives, so the block limits the
        // failure to this one save.
        const auto failing = test::FailingWrites::atCommit();
        EXPECT_FALSE(editor->save());
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Error writing to template file"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("Could not save changes to the template file due to the following error:\r\n\r\n"
                       "No space left on device"));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(editor->isModified());
    // The typed text stays in the editor and the file keeps its old content, since the failed
    // commit never replaced it.
    EXPECT_EQ(editor->text(), QStringLiteral("old new"));
    EXPECT_EQ(test::readFile(path), QByteArray("old"));
}

TEST_F(TemplateEditorTest, AnUnreadableTemplateIsReportedAndNeverOverwritten)
{
    QDir().mkpath(path); // a folder where the file should be
    const auto editor = open();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Error reading template file"));
    EXPECT_TRUE(ui.messages[0].text.startsWith(
        QStringLiteral("Could not read the template file due to the following error:\r\n\r\n")));
    // After a read error the editor is read-only and Save is disabled, so the folder at the path
    // is never replaced by a file.
    EXPECT_TRUE(editor->editor()->isReadOnly());
    EXPECT_FALSE(editor->saveAction()->isEnabled());
    EXPECT_FALSE(editor->save());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(TemplateEditorTest, ClosingWithUnsavedChangesAsks)
{
    using A = MessageAnswer;
    struct Case
    {
        const char *name;
        bool modified;
        bool failWrite;
        std::deque<MessageAnswer> answers;
        bool closed;
        QByteArray file;
        QStringList captions;
    };
    const QString save = QStringLiteral("Gridwright Save changes?");
    const QString error = QStringLiteral("Gridwright Error saving file");
    // Each case gives the answers queued for the questions in order, whether the window closed,
    // what the file holds and which captions appeared; in the failing cases the second answer
    // decides whether to close despite the error.
    const Case cases[] = {
        {"unchanged", false, false, {}, true, "old", {}},
        {"cancel", true, false, {A::Cancel}, false, "old", {save}},
        {"no", true, false, {A::No}, true, "old", {save}},
        {"yes", true, false, {A::Yes}, true, "old!", {save}},
        {"yes, fails, stay", true, true, {A::Yes, A::No}, false, "old", {save, error}},
        {"yes, fails, close anyway", true, true, {A::Yes, A::Yes}, true, "old", {save, error}},
    };
    for (const Case &c : cases) {
        test::writeFile(path, "old");
        ui.messages.clear();
        ui.answers = c.answers;
        const auto editor = open();
        if (c.modified)
            editor->editor()->append(QStringLiteral("!"));
        {
            // Created only for the failing cases and ended right after the close, so the cleanup
            // close below writes normally.
            std::optional<test::FailingWrites> failing;
            if (c.failWrite)
                failing.emplace(0, true);
            editor->close();
        }
        // A window that refused to close is still visible.
        EXPECT_EQ(!editor->isVisible(), c.closed) << c.name;
        EXPECT_EQ(test::readFile(path), c.file) << c.name;
        QStringList captions;
        for (const MessageRequest &m : ui.messages)
            captions.append(m.caption);
        EXPECT_EQ(captions, c.captions) << c.name;
        if (!c.captions.isEmpty()) {
            // The first question names the template's file name only, with Yes, No and Cancel.
            EXPECT_EQ(ui.messages[0].text, QStringLiteral("Do you want to save changes to PlayableHTML_Template.htm?"));
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNoCancel);
        }
        if (c.captions.size() > 1) {
            EXPECT_EQ(ui.messages[1].text,
                QStringLiteral("There was an error saving the file:\r\n") + path
                    + QStringLiteral("\r\n\r\nClose the editor anyway?"));
            EXPECT_EQ(ui.messages[1].buttons, MessageButtons::YesNo);
        }
        // Clearing the modified flag lets the cleanup close go through without a question, with no
        // answer queued for it.
        editor->editor()->setModified(false);
        editor->close();
    }
}

TEST_F(TemplateEditorTest, ClosingKeepsTheWindowsPlace)
{
    {
        const auto editor = open();
        // The geometry set here must survive the close and be applied when the next editor opens
        // on the same settings.
        editor->setGeometry(120, 90, 600, 400);
        editor->close();
    }
    const auto editor = open();
    EXPECT_EQ(editor->geometry().topLeft(), QPoint(120, 90));
    EXPECT_EQ(editor->size(), QSize(600, 400));
}

TEST_F(TemplateEditorTest, ViewPageOpensTheTemplateAfterAskingAboutChanges)
{
    using A = MessageAnswer;
    struct Case
    {
        const char *name;
        bool modified;
        bool failWrite;
        std::deque<MessageAnswer> answers;
        bool opened;
        QByteArray file;
        int messages;
    };
    // Unlike closing, a failed save before View Page gives a plain warning and does not ask
    // whether to go on, so the page is not opened and two messages appear.
    const Case cases[] = {
        {"unchanged", false, false, {}, true, "old", 0},
        {"cancel", true, false, {A::Cancel}, false, "old", 1},
        {"no", true, false, {A::No}, true, "old", 1},
        {"yes", true, false, {A::Yes}, true, "old!", 1},
        {"yes, fails", true, true, {A::Yes}, false, "old", 2},
    };
    for (const Case &c : cases) {
        test::writeFile(path, "old");
        ui.messages.clear();
        ui.openedUrls.clear();
        ui.answers = c.answers;
        const auto editor = open();
        if (c.modified)
            editor->editor()->append(QStringLiteral("!"));
        {
            std::optional<test::FailingWrites> failing;
            if (c.failWrite)
                failing.emplace(0, true);
            editor->viewPage();
        }
        EXPECT_EQ(ui.openedUrls.size(), c.opened ? 1u : 0u) << c.name;
        if (c.opened) {
            // The page is opened as the local-file URL of the template path.
            EXPECT_EQ(ui.openedUrls[0], QUrl::fromLocalFile(path)) << c.name;
        }
        EXPECT_EQ(test::readFile(path), c.file) << c.name;
        ASSERT_EQ(int(ui.messages.size()), c.messages) << c.name;
        if (c.messages == 2) {
            EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Gridwright Error saving file"));
            EXPECT_EQ(ui.messages[1].text, QStringLiteral("There was an error saving the file:\r\n") + path);
            EXPECT_EQ(ui.messages[1].icon, MessageIcon::Warning);
        }
        // Drops the appended change before the editor for this case is destroyed.
        editor->editor()->setModified(false);
    }
}

TEST_F(TemplateEditorTest, SearchingSelectsTheTextAndF3GoesOn)
{
    // Characters outside the first 128 and outside the first plane come
    // before the matches: positions are characters, the editor counts bytes.
    test::writeFile(path, "\xc3\xa9\xf0\x9f\x98\x80 cat\nconcat Cat\ncat");
    const auto editor = open();
    QsciScintilla *e = editor->editor();
    ASSERT_TRUE(editor->search(QStringLiteral("cat"), {}, SearchDirection::Forward));
    int line = 0, index = 0, toLine = 0, toIndex = 0;
    e->getSelection(&line, &index, &toLine, &toIndex);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(selected(*editor), QStringLiteral("cat"));

    // F3 from the cursor, with the options of the last search
    TemplateEditor::searchOptions() = {false, true, false};
    editor->findNext();
    e->getSelection(&line, &index, &toLine, &toIndex);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 7); // "Cat", not "concat"
    editor->findNext();
    e->getSelection(&line, &index, &toLine, &toIndex);
    EXPECT_EQ(line, 2);
    editor->findPrevious();
    e->getSelection(&line, &index, &toLine, &toIndex);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 7);
    editor->findPrevious();
    e->getSelection(&line, &index, &toLine, &toIndex);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(selected(*editor), QStringLiteral("cat"));
}

TEST_F(TemplateEditorTest, TextNotFoundIsShownInTheBarWithoutAMessage)
{
    test::writeFile(path, "<p>hello</p>");
    const auto editor = open();
    // Selects "hello" so the failed search can be seen clearing the selection.
    editor->editor()->setSelection(0, 3, 0, 8);
    EXPECT_FALSE(editor->search(QStringLiteral("absent"), {}, SearchDirection::Forward));
    EXPECT_EQ(editor->pathText(), QStringLiteral("Text not found"));
    EXPECT_FALSE(editor->editor()->hasSelectedText());
    EXPECT_TRUE(ui.messages.empty());
    // Found text behind the cursor is not found from the cursor.
    EXPECT_FALSE(editor->search(QStringLiteral("<p>"), {false, false, true}, SearchDirection::Forward));
    EXPECT_EQ(editor->pathText(), QStringLiteral("Text not found"));
    EXPECT_TRUE(editor->search(QStringLiteral("<p>"), {false, false, false}, SearchDirection::Forward));
    // A change brings the path back.
    editor->editor()->insert(QStringLiteral("x"));
    EXPECT_TRUE(barShows(*editor, editor->positionText(), QStringLiteral("*") + QDir::toNativeSeparators(path)))
        << editor->pathText().toStdString();
}

TEST_F(TemplateEditorTest, YesToAllAsksOnceAndReplacesTheRest)
{
    test::writeFile(path, "\xc3\xa9\xe2\x82\xac a b a\na a");
    const auto editor = open();
    QStringList asked;
    // Trace: case is ignored, so "A" matches each "a"; the first gets No and stays, the second
    // gets All, which replaces it and the two on the next line without asking, so three are
    // replaced and Cancel is never used.
    std::deque<ReplaceAnswer> answers = {ReplaceAnswer::No, ReplaceAnswer::All, ReplaceAnswer::Cancel};
    editor->setReplaceQuestion([&](const QString &found) {
        asked.append(found);
        const ReplaceAnswer a = answers.front();
        answers.pop_front();
        return a;
    });
    EXPECT_EQ(editor->replaceText(QStringLiteral("A"), QStringLiteral("xy"), {}), 3);
    EXPECT_EQ(asked, (QStringList{"a", "a"}));
    EXPECT_EQ(editor->text(), QString::fromUtf8("\xc3\xa9\xe2\x82\xac a b xy\nxy xy"));
    // One undo step takes the whole replacement back.
    editor->editor()->undo();
    EXPECT_EQ(editor->text(), QString::fromUtf8("\xc3\xa9\xe2\x82\xac a b a\na a"));

    asked.clear();
    // With no match the question is never asked, nothing is replaced and the bar shows the
    // not-found text.
    EXPECT_EQ(editor->replaceText(QStringLiteral("zzz"), QStringLiteral("y"), {}), 0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(editor->pathText(), QStringLiteral("Text not found"));
}

TEST_F(TemplateEditorTest, TheConfirmationDialogAsksAboutTheFoundText)
{
    test::writeFile(path, "one two one");
    const auto editor = open();
    int shown = 0;
    // Without a replace-question callback the editor asks through ConfirmReplaceDialog; Yes to all
    // on the first "one" replaces both, so the dialog appears once.
    test::whenModal<ConfirmReplaceDialog>([&](ConfirmReplaceDialog &d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Confirm replace"));
        EXPECT_EQ(d.question(), QStringLiteral("Replace this occurence of \"one\"?"));
        EXPECT_EQ(d.button(ReplaceAnswer::All)->text(), QStringLiteral("Yes to &all"));
        d.button(ReplaceAnswer::All)->click();
    });
    EXPECT_EQ(editor->replaceText(QStringLiteral("one"), QStringLiteral("1"), {}), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editor->text(), QStringLiteral("1 two 1"));
}

TEST(ConfirmReplacePlacement, BesideTheTextBelowOrAboveIt)
{
    // The editor runs from y 100 to 400, so its lower third starts at 300 and its right edge is at
    // 700.
    const QRect editor(100, 100, 600, 300); // lower third from y = 300
    const QSize dialog(300, 80);
    struct Case
    {
        QRect text;
        QRect editor;
        QPoint expected;
    };
    // Below: the line ends at 136 and the dialog top is 140. Above: the line spans 290 to 306,
    // reaching past 300, and the top is 290 - 80 - 4 = 206. Right: 650 + 300 passes 700, so x is
    // 700 - 300 = 400. Narrow: 300 is wider than 200, so x is 100 + (200 - 300) / 2 = 50.
    const Case cases[] = {
        {{150, 120, 1, 16}, editor, {150, 140}}, // below the line
        {{150, 290, 1, 16}, editor, {150, 206}}, // in the lower third: above
        {{650, 120, 1, 16}, editor, {400, 140}}, // kept inside on the right
        {{110, 120, 1, 16}, QRect(100, 100, 200, 300), {50, 140}}, // a narrow editor: centred across
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConfirmReplaceDialog::placement(c.editor, c.text, dialog), c.expected) << c.text.y();
}

TEST_F(TemplateEditorTest, TheDialogsKeepTheirHistoriesAndOptions)
{
    test::writeFile(path, "alpha beta Alpha");
    // Ten stored entries, most recent first and separated by CRLF; "9" is also the last search
    // text.
    config->settings.searchHistory.searchHistory = QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    config->settings.searchHistory.searchText = QStringLiteral("9");
    const auto editor = open();
    test::whenModal<TextSearchDialog>([](TextSearchDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Find"));
        // The dialog opens on the last search text and the whole history; Find has no replace box.
        EXPECT_EQ(d.searchText(), QStringLiteral("9"));
        EXPECT_EQ(d.searchBox()->count(), 10);
        EXPECT_EQ(d.replaceBox(), nullptr);
        d.searchBox()->setEditText(QStringLiteral("Alpha"));
        d.matchCaseBox()->setChecked(true);
        d.findNextButton()->click();
    });
    editor->find();
    EXPECT_EQ(selected(*editor), QStringLiteral("Alpha"));
    // Match case skips the lowercase "alpha" at 0, so the match starts at 11.
    EXPECT_EQ(editor->editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 11);
    const auto &h = config->settings.searchHistory;
    EXPECT_EQ(h.searchText, QStringLiteral("Alpha"));
    // The new text goes to the front and the list stays at ten entries, so "9" drops off the end.
    EXPECT_EQ(h.searchHistory, QStringLiteral("Alpha\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
    EXPECT_TRUE(TemplateEditor::searchOptions().matchCase);

    // Stored in the settings; the options last while the program runs.
    const auto reread = sandbox.manager();
    reread->load(SettingsGroup::SearchHistory);
    // The reread settings agree with the in-memory history once both are passed through
    // historyFromStored.
    EXPECT_EQ(historyFromStored(reread->settings.searchHistory.searchHistory), historyFromStored(h.searchHistory));
    EXPECT_EQ(reread->settings.searchHistory.searchText, QStringLiteral("Alpha"));

    test::whenModal<TextSearchDialog>([](TextSearchDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Replace"));
        // Match case is still checked from the earlier search, since the options are static.
        EXPECT_TRUE(d.matchCaseBox()->isChecked());
        EXPECT_EQ(d.searchText(), QStringLiteral("Alpha"));
        d.searchBox()->setEditText(QStringLiteral("beta"));
        d.replaceBox()->setEditText(QStringLiteral("gamma"));
        d.findNextButton()->click();
    });
    // Every found text is answered Yes, so the only "beta" is replaced, and the replace history
    // starts with its first entry.
    editor->setReplaceQuestion([](const QString &) { return ReplaceAnswer::Yes; });
    editor->replace();
    EXPECT_EQ(editor->text(), QStringLiteral("alpha gamma Alpha"));
    EXPECT_EQ(h.replaceText, QStringLiteral("gamma"));
    EXPECT_EQ(h.replaceHistory, QStringLiteral("gamma"));
    // A replace also puts its search text into the search history, in front of "Alpha".
    EXPECT_TRUE(h.searchHistory.startsWith(QStringLiteral("beta\r\nAlpha\r\n0")));

    // Cancel changes nothing.
    test::whenModal<TextSearchDialog>([](TextSearchDialog &d) {
        d.searchBox()->setEditText(QStringLiteral("other"));
        d.reject();
    });
    editor->find();
    // Rejecting the dialog leaves the stored search text at "beta" rather than "other".
    EXPECT_EQ(h.searchText, QStringLiteral("beta"));
}

// The editor's bar, buttons and search dialogs take the appearance fonts as
// every window does; the template's text keeps its monospace font.
TEST_F(TemplateEditorTest, TheAppearanceFontsReachTheBarButtonsAndDialogs)
{
    // Each appearance font has a distinct family or size, so the assertions show which one a
    // widget took.
    config->settings.appearance.labelFont = {QStringLiteral("Liberation Serif"), 13, 0, 0};
    config->settings.appearance.buttonFont = {QStringLiteral("Liberation Sans"), 11, 0, 0};
    config->settings.appearance.editFont = {QStringLiteral("Liberation Serif"), 15, 0, 0};
    test::writeFile(path, "alpha");
    const auto editor = open();
    const QList<QLabel *> labels = editor->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel *label : labels) {
        EXPECT_EQ(label->font().family(), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(label->font().pointSize(), 13);
    }
    const QList<QAbstractButton *> buttons = editor->findChildren<QAbstractButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QAbstractButton *button : buttons)
        EXPECT_EQ(button->font().family(), QStringLiteral("Liberation Sans"));
    // The lexer's default style keeps the family fontFamily picks from the installed families, not
    // the label or edit font.
    EXPECT_EQ(editor->editor()->lexer()->font(QsciLexerHTML::Default).family(),
        TemplateEditor::fontFamily(QFontDatabase::families()))
        << "the text stays monospace";

    QString searchFont;
    test::whenModal<TextSearchDialog>([&](TextSearchDialog &d) {
        searchFont = d.searchBox()->font().family() + QString::number(d.searchBox()->font().pointSize());
        d.reject();
    });
    editor->find();
    // The search box takes the edit font, family and size together.
    EXPECT_EQ(searchFont, QStringLiteral("Liberation Serif15"));
}

TEST_F(TemplateEditorTest, TheKeysReachTheirCommands)
{
    test::writeFile(path, "ab ab");
    const auto editor = open();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QsciScintilla *e = editor->editor();
    e->setFocus();
    // F3 with no dialog opened searches for the stored search text.
    config->settings.searchHistory.searchText = QStringLiteral("ab");
    QTest::keyClick(e, Qt::Key_F3);
    EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 0);
    QTest::keyClick(e, Qt::Key_F3);
    // "ab" starts at 0 and at 3; Shift+F3 then goes back to 0.
    EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 3);
    QTest::keyClick(e, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 0);
    e->append(QStringLiteral("!"));
    QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S saves the appended "!" at once.
    EXPECT_EQ(test::readFile(path), QByteArray("ab ab!"));
    // Ctrl+F and Ctrl+R must each open the search dialog; the handler rejects it so the loop can
    // go on.
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_R}) {
        // The editor is the active window again after the last dialog.
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        bool opened = false;
        test::whenModal<TextSearchDialog>([&](TextSearchDialog &d) {
            opened = true;
            d.reject();
        });
        QTest::keyClick(e, key, Qt::ControlModifier);
        EXPECT_TRUE(opened) << key;
    }

    // The toolbar's View Page and Close from inside the text, which keeps
    // the Tab key for itself.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    e->setFocus();
    ui.openedUrls.clear();
    QTest::keyClick(e, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.openedUrls.size() == 1; }, 2000)) << "Alt+V";
    QTest::keyClick(e, Qt::Key_C, Qt::AltModifier);
    // Alt+C closes without a question because the text was saved with Ctrl+S and not changed
    // since.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->isVisible(); }, 2000)) << "Alt+C";
    EXPECT_EQ(e->text(), QStringLiteral("ab ab!"));
}

TEST(TemplateStyles, EveryLexerStyleBelongsToOneClassAtMost)
{
    QSet<int> seen;
    // Every token class maps to at least one lexer style and no style is claimed twice, so each
    // style takes its settings from one class only.
    for (int i = 0; i < HtmlTokenClassCount; ++i) {
        const QList<int> styles = htmlLexerStyles(HtmlTokenClass(i));
        EXPECT_FALSE(styles.isEmpty()) << i;
        for (const int s : styles) {
            EXPECT_FALSE(seen.contains(s)) << "style " << s << " in two classes";
            seen.insert(s);
        }
    }
    // The main HTML tokens land where a reader of the settings expects them.
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::Comment).contains(QsciLexerHTML::HTMLComment));
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::Key).contains(QsciLexerHTML::Tag));
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::UndefinedKey).contains(QsciLexerHTML::UnknownTag));
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::Identifier).contains(QsciLexerHTML::Attribute));
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::Value).contains(QsciLexerHTML::HTMLDoubleQuotedString));
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::And).contains(QsciLexerHTML::Entity));
    EXPECT_TRUE(htmlLexerStyles(HtmlTokenClass::Text).contains(QsciLexerHTML::Default));
}

TEST(TemplateStyles, SettingColoursAreBlueGreenRed)
{
    struct Case
    {
        int value;
        std::optional<QColor> expected;
    };
    // The low byte is red and the third byte blue: 0x0000FF gives red, 0xFF0000 blue, and 0x336600
    // gives red 0x00, green 0x66, blue 0x33. Values with high bits set either name a palette
    // colour, as the ButtonText case shows, or give no colour.
    const Case cases[] = {
        {0x1FFFFFFF, std::nullopt},
        {0x0000FF, QColor(255, 0, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {0x336600, QColor(0x00, 0x66, 0x33)},
        {0x000000, QColor(0, 0, 0)},
        {int(0xFF000012u), QGuiApplication::palette().color(QPalette::ButtonText)},
        {int(0xFF0000FFu), std::nullopt}, // no such system colour
        {0x01000000, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(settingColor(c.value), c.expected) << std::hex << c.value;
}

TEST_F(TemplateEditorTest, TheSettingsColourTheLexer)
{
    auto &styles = config->settings.htmlTemplateEditor.styles;
    // The first value is the background and the second the text colour: 0x00FFFF gives yellow
    // paper and 0x0000FF red text; flags 1|4 turn on bold and italic.
    styles[int(HtmlTokenClass::Comment)] = {0x00FFFF, 0x0000FF, 1 | 4}; // yellow on red... bold italic
    // ColorNone leaves the background to the palette's Base colour, and flag 2 alone underlines
    // without bold.
    styles[int(HtmlTokenClass::Key)] = {ColorNone, 0xFF0000, 2};
    const auto editor = open();
    auto *lexer = static_cast<QsciLexerHTML *>(editor->editor()->lexer());
    const QColor base = QGuiApplication::palette().color(QPalette::Base);
    EXPECT_EQ(lexer->color(QsciLexerHTML::HTMLComment), QColor(255, 0, 0));
    EXPECT_EQ(lexer->paper(QsciLexerHTML::HTMLComment), QColor(255, 255, 0));
    EXPECT_TRUE(lexer->font(QsciLexerHTML::HTMLComment).bold());
    EXPECT_TRUE(lexer->font(QsciLexerHTML::HTMLComment).italic());
    EXPECT_EQ(lexer->color(QsciLexerHTML::Tag), QColor(0, 0, 255));
    EXPECT_EQ(lexer->paper(QsciLexerHTML::Tag), base); // no colour: the editor's
    EXPECT_TRUE(lexer->font(QsciLexerHTML::Tag).underline());
    EXPECT_FALSE(lexer->font(QsciLexerHTML::Tag).bold());
    // the defaults
    EXPECT_EQ(lexer->color(QsciLexerHTML::HTMLDoubleQuotedString), QColor(0x00, 0x66, 0x33));
    EXPECT_EQ(lexer->color(QsciLexerHTML::UnknownTag), QColor(0x00, 0x33, 0xFF));
    // The default style keeps the monospace family whatever the classes set.
    EXPECT_EQ(lexer->font(QsciLexerHTML::Default).family(), TemplateEditor::fontFamily(QFontDatabase::families()));
}

TEST(TemplateEditorFont, CourierNewOrAMonospaceStandIn)
{
    // The first preferred family wins when installed, the second when only it is there, and with
    // neither the system fixed font is used.
    EXPECT_EQ(TemplateEditor::fontFamily({"Arial", "Courier New", "Liberation Mono"}), QStringLiteral("Courier New"));
    EXPECT_EQ(TemplateEditor::fontFamily({"Arial", "Liberation Mono"}), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(TemplateEditor::fontFamily({"Arial"}), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

} // namespace
} // namespace gw
