/*
 * Drives the word list import and export dialogs with scripted file choices and simulated clicks
 * and keys, against settings kept in a sandbox. Each test builds a dialog over the fixture's
 * settings and queues file names and message answers in test::ScriptedUiServices. It then checks
 * the listed lines, the rows the dialog hands back, the messages and file dialogs recorded, and
 * the settings read again from disk. The click and type helpers send real press and release
 * events, so the widgets react as they would to a user.
 */
#include "ui/create/WordExportDialog.h"
#include "ui/create/WordImportDialog.h"

#include "core/config/AppSettings.h"
#include "ui/common/HelpPages.h"

#include "support/ConfigSandbox.h"
#include "support/HostileFiles.h"
#include "support/ScriptedUiServices.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace gw {
namespace {

using Form = WordListText::Form;
using Item = WordListText::Item;

// Sends a left press and then a release at the same widget-local point, with the global position
// mapped from it; the release carries no buttons still held, as a real release does.
void click(QWidget *widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(widget, &release);
}

// Sends a key press and release carrying the given text; keys that insert characters need the
// text, while Backspace needs none.
void type(QWidget *widget, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, {}, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, {}, text);
    QApplication::sendEvent(widget, &release);
}

class WordListDialogsTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so each test gets its own sandbox and its own
    // settings loaded from it.
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
    }

    // Writes raw bytes to a file in the sandbox and returns its full path; a failed open is
    // recorded as a test failure, but the path is still returned.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString file = sandbox.path(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    // Returns the whole file as bytes, so line endings and encoding can be compared exactly.
    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Returns every line of the list in row order.
    static QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }
    // Returns the text of each selected line in row order; the list's own selection is what the
    // dialogs import or export.
    static QStringList selected(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected())
                out.append(list->item(i)->text());
        }
        return out;
    }
    // Loads a second settings object from the sandbox files, so a test sees only what a dialog
    // actually wrote, not changes held in config.
    std::unique_ptr<AppSettings> stored()
    {
        auto s = sandbox.manager();
        s->loadAll();
        return s;
    }

    test::ConfigSandbox sandbox;
    std::unique_ptr<AppSettings> config;
    test::ScriptedUiServices ui;
};

TEST_F(WordListDialogsTest, ImportReadsTheChosenLinesInEachForm)
{
    // CRLF endings, a blank line and an unsorted order: the list is expected to drop the blank
    // line and sort the rest. PEAR has a clue, and BANANA has no separator.
    const QString file = writeFile(QStringLiteral("fruit.txt"), "PEAR: green\r\n\r\nAPPLE: a fruit\r\nBANANA\r\n");
    struct Case
    {
        Form form;
        std::vector<Item> rows;
    };
    // Words keeps the text before the separator, Clues the text after it, and WordsAndClues both;
    // the blank after the colon is dropped each time. A line without a separator, BANANA, gives
    // the whole line as its word, or as its clue in the Clues form.
    const Case cases[] = {
        {Form::Words, {{"APPLE", ""}, {"BANANA", ""}, {"PEAR", ""}}},
        {Form::Clues, {{"", "a fruit"}, {"", "BANANA"}, {"", "green"}}},
        {Form::WordsAndClues, {{"APPLE", "a fruit"}, {"BANANA", ""}, {"PEAR", "green"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.form));
        WordImportDialog dialog(*config, {});
        dialog.show();
        // Before a file is loaded there is nothing to choose, so OK and Select All start disabled.
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        EXPECT_FALSE(dialog.selectAllButton()->isEnabled());
        dialog.formButton(c.form)->click();
        ui.chosenFiles = {file};
        dialog.openFile();
        EXPECT_EQ(texts(dialog.lineList()), (QStringList{"APPLE: a fruit", "BANANA", "PEAR: green"}));
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no line chosen yet";
        dialog.selectAllButton()->click();
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.rows(), c.rows);
        // The chosen form is stored as int(form), and reading a fresh settings object shows that
        // it reached disk.
        EXPECT_EQ(stored()->settings.createOptions.importOption, int(c.form)) << "the option is kept at once";
    }
    // The first recorded file dialog gives the open caption and a filter written as
    // description|pattern pairs; the last file opened is also remembered.
    ASSERT_FALSE(ui.dialogs.empty());
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Import Word/Clue List"));
    EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("text (*.txt)|*.txt|all files (*.*)|*.*"));
    EXPECT_EQ(stored()->settings.misc.lastImportWordFile, file);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WordListDialogsTest, ImportTakesOnlyTheSelectedLinesWithTheTypedSeparator)
{
    const QString file = writeFile(QStringLiteral("w.txt"), "CAT=pet\nDOG=friend\nEMU=bird\n");
    WordImportDialog dialog(*config, {});
    dialog.show();
    dialog.formButton(Form::WordsAndClues)->click();
    ui.chosenFiles = {file};
    dialog.openFile();
    // The separator is changed after the file is loaded; the rows are split with it when the
    // dialog is accepted, and it is stored when the dialog closes.
    dialog.separatorEdit()->setText(QStringLiteral("="));
    QListWidget *list = dialog.lineList();
    // A click toggles a line.
    for (int row : {2, 0, 2})
        click(list->viewport(), list->visualItemRect(list->item(row)).center());
    // The rows are sorted CAT, DOG, EMU, so clicks on rows 2, 0 and 2 select EMU, select CAT and
    // then deselect EMU, which leaves only CAT.
    EXPECT_EQ(selected(list), QStringList{"CAT=pet"});
    // Clearing the choice leaves nothing to import: OK waits for a line.
    dialog.clearButton()->click();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // accept() with no line chosen does not close the dialog, just as the disabled OK would not.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    click(list->viewport(), list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.accept();
    // Only the selected line is split, at the typed = separator.
    EXPECT_EQ(dialog.rows(), (std::vector<Item>{{"CAT", "pet"}}));
    EXPECT_EQ(stored()->settings.createOptions.sepChar, QStringLiteral("=")) << "closing keeps the separator";
}

TEST_F(WordListDialogsTest, ImportRefusesFilesWithCharactersAPuzzleCannotHold)
{
    // The third line holds a character a puzzle cannot hold, so the whole file is refused and not
    // even the two valid lines are listed.
    const QString bad = writeFile(QStringLiteral("bad.txt"), "APPLE\nPEAR\nTICK \xe2\x9c\x93\n");
    const QString missing = sandbox.path(QStringLiteral("none.txt"));
    WordImportDialog dialog(*config, {});
    dialog.show();
    // The two names are used one per openFile() call: first the bad file, then a path that was
    // never created.
    ui.chosenFiles = {bad, missing};
    dialog.openFile();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text,
        QString::fromUtf8("Line 3 of the file holds the character \"\xe2\x9c\x93\", which a puzzle cannot hold.\r\n"
                          "Nothing was imported."));
    EXPECT_EQ(dialog.lineList()->count(), 0);
    EXPECT_FALSE(dialog.okButton()->isEnabled());

    dialog.openFile();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(
        ui.messages[1].text.startsWith(QStringLiteral("Unable to import the file due to the following error:\r\n")));
    // A text longer than 60 characters shows that the system's own error text follows the fixed
    // introduction.
    EXPECT_GT(ui.messages[1].text.size(), 60);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WordListDialogsTest, ImportRefusesAHugeFileOrAPipeNamingIt)
{
    const QString huge = sandbox.path(QStringLiteral("huge.txt"));
    // A sparse file of 132 << 20 = 138,412,032 bytes takes no real disk space but reports that
    // size, far over the 4 MB limit; the message prints the size with thousands separators.
    test::makeSparseFile(huge, qint64(132) << 20);
    const QString pipe = sandbox.path(QStringLiteral("pipe.txt"));
    // A named pipe with no writer: opening it for reading would block, so readerWaited() staying
    // false shows that the dialog refused it as not a regular file without opening it.
    test::PipeWithoutWriter writerless(pipe);
    WordImportDialog dialog(*config, {});
    dialog.show();
    ui.chosenFiles = {huge, pipe};
    const QString intro = QStringLiteral("Unable to import the file due to the following error:\r\n");
    dialog.openFile();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
        intro
            + QStringLiteral("\"%1\" is too large for a word list: it holds 138,412,032 bytes, and a word list may "
                             "hold at most 4 MB.")
                  .arg(huge));
    dialog.openFile();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, intro + QStringLiteral("\"%1\" is not a regular file.").arg(pipe));
    EXPECT_FALSE(writerless.readerWaited());
    EXPECT_EQ(dialog.lineList()->count(), 0);
}

TEST_F(WordListDialogsTest, ImportChecksTheSeparatorAndTheRowLimit)
{
    const QString file = writeFile(QStringLiteral("w.txt"), "A:1\nB:2\nC:3\n");
    struct Case
    {
        int existingRows;
        MessageAnswer answer;
        const char *warning; // nullptr: no warning
        int rows; // -1: the window stays open
    };
    // Three rows are selected each time against the limit of 200: 197 + 3 = 200 needs no warning;
    // 198 + 3 is one over and keeps 2 rows; 199 + 3 is two over and keeps 1; 200 + 3 is three over
    // and keeps none. Answering No leaves the window open with no rows.
    const Case cases[] = {
        {197, MessageAnswer::No, nullptr, 3},
        {199, MessageAnswer::Yes, "the last 2 words will not be used.", 1},
        {198, MessageAnswer::Yes, "the last word will not be used.", 2},
        {199, MessageAnswer::No, "the last 2 words will not be used.", -1},
        {200, MessageAnswer::Yes, "the last 3 words will not be used.", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.existingRows);
        ui.messages.clear();
        // The braced value is the number of rows the puzzle already holds, which counts against
        // the limit.
        WordImportDialog dialog(*config, {c.existingRows});
        dialog.show();
        dialog.formButton(Form::WordsAndClues)->click();
        ui.chosenFiles = {file};
        dialog.openFile();
        dialog.selectAll();
        // The answer is used by the Yes/No warning when one is shown, and goes unused otherwise.
        ui.answers = {c.answer};
        dialog.accept();
        if (!c.warning) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Warning"));
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(ui.messages[0].text,
                QStringLiteral("Gridwright allows a maximum of 200 words per puzzle. The number of words you have "
                               "selected will exceed this limit. If you continue, ")
                    + QString::fromUtf8(c.warning) + QStringLiteral("\r\n\r\nDo you want to continue?"));
        }
        if (c.rows < 0) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.rows().empty());
        } else {
            EXPECT_EQ(int(dialog.rows().size()), c.rows);
        }
    }

    ui.messages.clear();
    WordImportDialog dialog(*config, {});
    dialog.show();
    ui.chosenFiles = {file};
    dialog.openFile();
    dialog.selectAll();
    // A separator of a single blank is refused as if none were given, and focus returns to the
    // separator field so it can be corrected.
    dialog.separatorEdit()->setText(QStringLiteral(" "));
    dialog.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No word/clue seperator character specified."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.separatorEdit());
}

TEST_F(WordListDialogsTest, ExportListsTheFormsAndWritesTheSelectedLines)
{
    WordExportDialog::Options options;
    // Each row is a word, a clue and whether the word is used in the puzzle; the list shows the
    // rows sorted by word.
    options.rows = {{"PEAR", "green", true}, {"CAT", "Pet", false}, {"APPLE", "", true}};
    WordExportDialog dialog(*config, options);
    dialog.show();
    EXPECT_TRUE(dialog.formButton(Form::WordsAndClues)->isChecked());
    EXPECT_TRUE(dialog.separatorEdit()->isVisible());
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    // Words are padded with blanks to 31 characters before the separator: APPLE 5 + 26, CAT 3 +
    // 28, PEAR 4 + 27. An empty clue still leaves the separator and its blank.
    const QString pad28(28, u' ');
    const QString pad26(26, u' ');
    EXPECT_EQ(texts(dialog.lineList()),
        (QStringList{"APPLE" + pad26 + ": ", "CAT" + pad28 + ": Pet", "PEAR" + QString(27, u' ') + ": green"}));

    // A new separator refills the list and is kept.
    type(dialog.separatorEdit(), Qt::Key_Backspace);
    // Backspace empties the one-character separator field and the bar becomes the new separator;
    // the edit rebuilds the list and writes the setting at once.
    type(dialog.separatorEdit(), Qt::Key_Bar, QStringLiteral("|"));
    EXPECT_EQ(dialog.lineList()->item(1)->text(), "CAT" + pad28 + "| Pet");
    EXPECT_EQ(stored()->settings.createOptions.sepChar, QStringLiteral("|"));

    // The Words form hides the separator field, lists bare words and is stored as exportOption 1.
    dialog.formButton(Form::Words)->click();
    EXPECT_FALSE(dialog.separatorEdit()->isVisible());
    EXPECT_EQ(texts(dialog.lineList()), (QStringList{"APPLE", "CAT", "PEAR"}));
    EXPECT_EQ(stored()->settings.createOptions.exportOption, 1);

    // Select Used picks the rows flagged as used, APPLE and PEAR; Save is enabled only while some
    // line is selected.
    dialog.selectUsed();
    EXPECT_EQ(selected(dialog.lineList()), (QStringList{"APPLE", "PEAR"}));
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    dialog.clearSelection();
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.selectAll();
    EXPECT_TRUE(dialog.saveButton()->isEnabled());

    const QString file = sandbox.path(QStringLiteral("out.txt"));
    ui.chosenFiles = {file};
    dialog.saveFile();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Save Word/Clue List"));
    EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("text (*.txt)|*.txt"));
    EXPECT_TRUE(ui.dialogs[0].promptOverwrite);
    // Each selected line is written in list order with CRLF endings; a successful save closes the
    // dialog and remembers the file.
    EXPECT_EQ(readFile(file), QByteArray("APPLE\r\nCAT\r\nPEAR\r\n"));
    EXPECT_EQ(dialog.savedFile(), file);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored()->settings.misc.lastExportWordFile, file);
}

TEST_F(WordListDialogsTest, ExportReportsNothingSelectedAndWriteErrors)
{
    WordExportDialog::Options options;
    options.rows = {{"CAT", "Pet", true}};
    // newPuzzle disables Select Used, even though CAT is flagged as used.
    options.newPuzzle = true;
    WordExportDialog dialog(*config, options);
    dialog.show();
    EXPECT_FALSE(dialog.selectUsedButton()->isEnabled()) << "a new puzzle has no used words";

    // With nothing selected, Save reports that before any file dialog is shown.
    dialog.saveFile();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("No words/clues selected for output.  Please select the desired words/clues."));
    EXPECT_TRUE(ui.dialogs.empty());

    dialog.selectAll();
    // A path inside folders that do not exist makes the write fail.
    ui.chosenFiles = {sandbox.path(QStringLiteral("no/such/folder/out.txt"))};
    dialog.saveFile();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Error"));
    EXPECT_TRUE(
        ui.messages[1].text.startsWith(QStringLiteral("Unable to export file due to the following error:\r\n")));
    EXPECT_TRUE(dialog.isVisible()) << "a failed write leaves the window open";
    EXPECT_TRUE(dialog.savedFile().isEmpty());
}

TEST_F(WordListDialogsTest, ExportedListsImportBackAsTheSameRows)
{
    WordExportDialog::Options options;
    // Non-ASCII text, and a clue holding the colon that separates exported words from clues, must
    // survive the round trip.
    options.rows = {{QString::fromUtf8("CAF\xc3\x89"), QString::fromUtf8("Coffee \xe2\x80\x94 hot"), false},
        {"TIME", "10:30 or so", false}, {"ZEBRA", "", false}};
    WordExportDialog exporter(*config, options);
    exporter.show();
    exporter.selectAll();
    const QString file = sandbox.path(QStringLiteral("round.txt"));
    ui.chosenFiles = {file};
    exporter.saveFile();

    // The import must split each line at its first separator only, so 10:30 stays whole, and it
    // must trim the padding after each word.
    WordImportDialog importer(*config, {});
    importer.show();
    importer.formButton(Form::WordsAndClues)->click();
    ui.chosenFiles = {file};
    importer.openFile();
    importer.selectAll();
    importer.accept();
    const std::vector<Item> expected
        = {{QString::fromUtf8("CAF\xc3\x89"), QString::fromUtf8("Coffee \xe2\x80\x94 hot")}, {"TIME", "10:30 or so"},
            {"ZEBRA", ""}};
    EXPECT_EQ(importer.rows(), expected);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WordListDialogsTest, WindowsHaveTheirCaptionsAndHelpPages)
{
    WordImportDialog importer(*config, {});
    WordExportDialog exporter(*config, {});
    EXPECT_EQ(importer.windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(exporter.windowTitle(), QStringLiteral("Export"));
    // A width of at least 567 and equal minimum and maximum sizes: neither window can be resized.
    EXPECT_GE(importer.width(), 567);
    EXPECT_EQ(importer.minimumSize(), importer.maximumSize()) << "fixed border";
    EXPECT_EQ(exporter.minimumSize(), exporter.maximumSize()) << "fixed border";
    // Help pages sit in a help folder next to the defaults file, and each list's keyword must name
    // an .htm page that exists there.
    const QString programFolder = QFileInfo(QStringLiteral(GW_DEFAULTS_PATH)).absolutePath();
    EXPECT_EQ(HelpPages::keywordOf(importer.lineList()), QStringLiteral("importing_puzzle_words_and_clues"));
    EXPECT_EQ(HelpPages::keywordOf(exporter.lineList()), QStringLiteral("Export_Puzzle_Words_and_Clues"));
    for (const QWidget *w :
        {static_cast<QWidget *>(importer.lineList()), static_cast<QWidget *>(exporter.lineList())}) {
        const QString keyword = HelpPages::keywordOf(w);
        EXPECT_TRUE(QFileInfo::exists(programFolder + QStringLiteral("/help/") + keyword + QStringLiteral(".htm")))
            << keyword.toStdString();
    }
}

} // namespace
} // namespace gw
