#include "ui/web/WebPageBuilder.h"

#include "core/collection/PuzzleSession.h"
#include "core/io/WriteRule.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "ui/render/PrintOptionsDialog.h"
#include "ui/render/PrintPreview.h"
#include "ui/web/TemplateEditor.h"

#include "support/ConfigSandbox.h"
#include "support/ModalScript.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPictures.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolButton>

#include <gtest/gtest.h>

namespace gw {
namespace {

// A program folder holding small templates, the player's files and a
// winner sound; a collection with the puzzle printed, selected in the
// session; the print job and its writer.
class WebPageBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = sandbox.path(QStringLiteral("program/"));
        QDir().mkpath(program + QStringLiteral("Multimedia/Winner"));
        test::writeFile(program + WebPage::PlayableTemplateName, "<!---#TITLE#--->|<!---#PN_AUTHOR#--->");
        test::writeFile(program + WebPage::PrintableTemplateName, "<!---#PUZZLEFILE#--->");
        test::writeFile(program + WebPage::SecondPlayableTemplateName, "second");
        for (const QString &name : {WebPage::PlayerScript, WebPage::PlayerStyle, WebPage::WinPicture})
            test::writeFile(program + name, name.toUtf8());
        test::writeFile(program + QStringLiteral("Multimedia/Winner/Congrats.wav"), "wav");
        test::writeFile(program + QStringLiteral("Multimedia/Winner/Applause.wav"), "wav");

        config = sandbox.manager();
        config->loadAll();
        data = config->dataFolder();
        QDir().mkpath(data);
        const QString collection = data + QStringLiteral("Puzzles.gw3");
        ASSERT_TRUE(PuzzleCollectionFile(collection).append(test::printablePuzzle()));
        config->settings.filePaths.lastGroup = collection;
        session = std::make_unique<PuzzleSession>(*config);
        session->setSelectedRecord(0);
        job = std::make_unique<PrintJob>(PrintJob::fromSettings(test::printablePuzzle(), config->settings));
        job->attachTo(writer);
        out = sandbox.path(QStringLiteral("web/"));
    }

    std::unique_ptr<WebPageBuilder> builder() { return std::make_unique<WebPageBuilder>(*session, *job, writer); }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    std::unique_ptr<PrintJob> job;
    DocumentWriter writer;
    QString program;
    QString data;
    QString out;
};

TEST_F(WebPageBuilderTest, OpeningCopiesTheTemplatesAndShowsTheSettings)
{
    config->settings.html.textsPuzzle = WebPage::textsOwner(session->collectionFile(), job->record());
    config->settings.html.webTitle = QStringLiteral("Farm Fun");
    config->settings.html.sounds.winner = QStringLiteral("Applause");
    config->settings.html.sounds.didNotWin = QStringLiteral("Nothing like it");
    const auto b = builder();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(test::readFile(data + WebPage::PlayableTemplateName), "<!---#TITLE#--->|<!---#PN_AUTHOR#--->");
    EXPECT_TRUE(QFileInfo::exists(data + WebPage::PrintableTemplateName));
    EXPECT_TRUE(QFileInfo::exists(data + WebPage::SecondPlayableTemplateName));
    EXPECT_EQ(b->currentTemplate(), data + WebPage::PlayableTemplateName);
    EXPECT_EQ(b->titleEdit()->text(), QStringLiteral("Farm Fun"));

    // The winner list: its folder's sounds after "Surprise me"; the
    // did-not-win folder is missing, so an unknown setting shows "No sound".
    QComboBox *winner = b->soundList(PlaySound::Winner);
    QStringList entries;
    for (int i = 0; i < winner->count(); ++i)
        entries << winner->itemText(i);
    EXPECT_EQ(entries,
        QStringList({QStringLiteral("No sound"), QStringLiteral("Congrats (built in)"),
            QStringLiteral("Surprise me (let computer choose)"), QStringLiteral("Applause"),
            QStringLiteral("Congrats")}));
    EXPECT_EQ(winner->currentText(), QStringLiteral("Applause"));
    EXPECT_EQ(b->soundList(PlaySound::DidNotWin)->count(), 2);
    EXPECT_EQ(b->soundList(PlaySound::DidNotWin)->currentText(), QStringLiteral("No sound"));
}

TEST_F(WebPageBuilderTest, ModesAndWhatIsEnabled)
{
    const auto b = builder();
    EXPECT_TRUE(b->playable());
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Create Playable Puzzle Page"));
    EXPECT_EQ(b->property("helpKeyword").toString(), QStringLiteral("Create_Playable_Puzzle_Page"));
    EXPECT_FALSE(b->playableAction()->isEnabled());
    EXPECT_TRUE(b->printableAction()->isEnabled());
    EXPECT_TRUE(b->playablePanel()->isVisibleTo(b.get()));
    EXPECT_FALSE(b->printablePanel()->isVisibleTo(b.get()));
    EXPECT_TRUE(b->createAction()->isEnabled());
    EXPECT_FALSE(b->viewAction()->isEnabled()) << "no page made yet";
    EXPECT_EQ(b->templateStatus()->text(), WebPage::PlayableTemplateName);

    // Play buttons: none for "No sound", none for a built-in sound whose
    // file is missing, none at all with sounds disabled.
    const struct
    {
        PlaySound sound;
        QString choice;
        bool disabled;
        bool playable;
    } cases[] = {
        {PlaySound::Winner, QStringLiteral("Congrats (built in)"), false, true},
        {PlaySound::Winner, QStringLiteral("No sound"), false, false},
        {PlaySound::Winner, QStringLiteral("Applause"), false, true},
        {PlaySound::RightAnswer, QStringLiteral("Ding (built in)"), false, false},
        {PlaySound::Winner, QStringLiteral("Applause"), true, false},
    };
    for (const auto &c : cases) {
        b->disableSoundsBox()->setChecked(c.disabled);
        b->soundList(c.sound)->setCurrentText(c.choice);
        EXPECT_EQ(b->soundButton(c.sound)->isEnabled(), c.playable) << c.choice.toStdString();
        EXPECT_EQ(b->soundList(c.sound)->isEnabled(), !c.disabled);
    }

    // The printable mode has its own template; a missing one disables
    // Create Page and shows in the status bar.
    QFile::remove(data + WebPage::PrintableTemplateName);
    b->setPlayable(false);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Create Printable Puzzle Page"));
    EXPECT_TRUE(b->printablePanel()->isVisibleTo(b.get()));
    EXPECT_FALSE(b->playablePanel()->isVisibleTo(b.get()));
    EXPECT_TRUE(b->playableAction()->isEnabled());
    EXPECT_FALSE(b->printableAction()->isEnabled());
    EXPECT_FALSE(b->createAction()->isEnabled());
    EXPECT_EQ(b->templateStatus()->text(),
        QStringLiteral("Warning: ") + data + WebPage::PrintableTemplateName + QStringLiteral(" not found"));

    // The template button opens the editor, after which a template made
    // there enables Create Page.
    QString edited;
    WebPageBuilder::setTemplateEditorRunner([&](QWidget *, const QString &path) {
        edited = path;
        test::writeFile(path, "<!---#PUZZLEFILE#--->");
    });
    b->editTemplate();
    WebPageBuilder::setTemplateEditorRunner({});
    EXPECT_EQ(edited, data + WebPage::PrintableTemplateName);
    EXPECT_TRUE(b->createAction()->isEnabled());
    // Without a replacement the program's template editor opens on it.
    QString editorPath;
    test::whenModal<TemplateEditor>([&](TemplateEditor &editor) {
        editorPath = editor.path();
        editor.reject();
    });
    b->editTemplate();
    EXPECT_EQ(editorPath, data + WebPage::PrintableTemplateName);
    EXPECT_TRUE(ui.openedUrls.empty());
}

TEST_F(WebPageBuilderTest, CreatePageCleansTheNameRefusesTemplatesAndMakesThePage)
{
    const auto b = builder();
    b->titleEdit()->setText(QStringLiteral("Barn <b>"));
    b->authorEdit()->setText(QStringLiteral("Ann"));

    // "?" is offered without; No makes nothing.
    ui.chosenFiles.emplace_back(out + QStringLiteral("Who?.htm"));
    ui.answers.push_back(MessageAnswer::No);
    b->createPage();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Invalid characters in file name"));
    EXPECT_EQ(ui.messages[0].text,
        QStringLiteral("The file name you selected contains one or more invalid characters. Would you like to use "
                       "this file name instead?\r\n\r\n  ")
            + out + QStringLiteral("Who.htm"));
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("Who.htm")));
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, QStringLiteral("Save Web Page"));
    EXPECT_EQ(ui.dialogs[0].filter, QStringLiteral("HTML Files (*.htm, *.html)|*.htm;*.html|All Files (*.*)|*.*"));
    EXPECT_TRUE(ui.dialogs[0].promptOverwrite);
    EXPECT_EQ(ui.dialogs[0].initialFile, data + QStringLiteral("Barnyard.htm")) << "named after the puzzle";

    // A template is refused as the page.
    ui.chosenFiles.emplace_back(data + QStringLiteral("playablehtml_template.htm"));
    b->createPage();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Error: Invalid File"));
    EXPECT_EQ(
        ui.messages[1].text, QStringLiteral("Error: The file you selected is a template file. Choose another file."));

    // Yes makes the page under the cleaned name.
    ui.chosenFiles.emplace_back(out + QStringLiteral("Who?.htm"));
    ui.answers.push_back(MessageAnswer::Yes);
    b->createPage();
    ASSERT_EQ(ui.messages.size(), 3u);
    const QString page = out + QStringLiteral("Who.htm");
    EXPECT_EQ(test::readFile(page), "Barn &lt;b&gt;|<param name = \"author\" value = \"Ann\">");
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("Who.gw3")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("crossword-player.js")));
    EXPECT_EQ(b->currentPage(), page);
    EXPECT_EQ(b->pageStatus()->text(), page);
    EXPECT_TRUE(b->viewAction()->isEnabled());
    b->viewPage();
    ASSERT_EQ(ui.openedUrls.size(), 1u);
    EXPECT_EQ(ui.openedUrls[0].toLocalFile(), page);
    // The next save dialog opens on it.
    b->titleEdit()->setText(QStringLiteral("Changed"));
    Q_EMIT b->titleEdit()->textEdited(QStringLiteral("Changed"));
    EXPECT_FALSE(b->viewAction()->isEnabled()) << "the page is out of date";

    // A width that is not a whole number fails the page.
    b->playableWidthEdit()->setText(QStringLiteral("6x0"));
    ui.chosenFiles.emplace_back(page);
    b->createPage();
    EXPECT_EQ(ui.dialogs.back().initialFile, page);
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[3].caption, QStringLiteral("Gridwright Error: Create Playable Puzzle Page"));
    EXPECT_TRUE(ui.messages[3].text.startsWith(QStringLiteral(
        "Could not create Playable Puzzle Page due to the following error:\r\n\r\n'6x0' is not a valid integer value")))
        << ui.messages[3].text.toStdString();

    // The printable page: the printed page as a JPEG of the width asked.
    b->setPlayable(false);
    b->printableWidthEdit()->setText(QStringLiteral("300"));
    ui.chosenFiles.emplace_back(out + QStringLiteral("printed"));
    b->createPage();
    EXPECT_EQ(ui.messages.size(), 4u) << ui.messages.back().text.toStdString();
    EXPECT_EQ(test::readFile(out + QStringLiteral("printed.htm")), "<img src=\"printed.jpg\" alt=\"Changed puzzle\">");
    EXPECT_EQ(QImage(out + QStringLiteral("printed.jpg")).width(), 300);
}

// Save Web proposes a page named after the puzzle in the data folder, where
// a collection may carry the puzzle's name: the open collection is never
// written, another file beside the page is replaced only after a question,
// and the layout's pictures copied (or not) are reported.
TEST_F(WebPageBuilderTest, FilesBesideThePageAreAskedAboutAndTheCollectionIsNeverWritten)
{
    const QString photo = sandbox.path(QStringLiteral("pictures/photo.png"));
    const QString key = sandbox.path(QStringLiteral("home/.ssh/id_rsa"));
    QDir().mkpath(QFileInfo(photo).absolutePath());
    QDir().mkpath(QFileInfo(key).absolutePath());
    const QByteArray png = test::pictureBytes("PNG");
    test::writeFile(photo, png);
    test::writeFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    job = std::make_unique<PrintJob>(
        PrintJob::fromSettings(test::withPictures(test::printablePuzzle(), {photo, key}), config->settings));
    job->attachTo(writer);
    const auto b = builder();

    // The open collection named like the puzzle, in the data folder.
    const QString barnyard = data + QStringLiteral("Barnyard.gw3");
    ASSERT_TRUE(PuzzleCollectionFile(barnyard).append(test::printablePuzzle()));
    ASSERT_TRUE(
        PuzzleCollectionFile(barnyard).append(test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Hens"))));
    const QByteArray collection = test::readFile(barnyard);
    WriteRule::setOpenCollection(barnyard);
    ui.chosenFiles.emplace_back(data + QStringLiteral("Barnyard.htm"));
    b->createPage();
    WriteRule::setOpenCollection({});
    EXPECT_EQ(ui.dialogs.back().initialFile, data + QStringLiteral("Barnyard.htm"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Error: Create Playable Puzzle Page"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("the open puzzle collection")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(test::readFile(barnyard), collection);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Barnyard.htm")));

    // Someone's file named like the play file: one question naming it; No
    // writes nothing, Yes makes the page.
    QDir().mkpath(out);
    test::writeFile(out + QStringLiteral("Mine.gw3"), "someone's file");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        ui.messages.clear();
        ui.chosenFiles.emplace_back(out + QStringLiteral("Mine.htm"));
        ui.answers.push_back(answer);
        b->createPage();
        ASSERT_GE(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Replace Files?"));
        EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(ui.messages[0].text,
            QStringLiteral("These files already exist beside the page and would be replaced:\r\n\r\n  ") + out
                + QStringLiteral("Mine.gw3\r\n\r\nDo you want to replace them?"));
        EXPECT_EQ(QFileInfo::exists(out + QStringLiteral("Mine.htm")), answer == MessageAnswer::Yes);
    }
    EXPECT_EQ(test::readFile(out + QStringLiteral("Mine.gw3")).size(), PuzzleRecord::Size);

    // The pictures: the photo copied, the key not, and both said.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].caption, QStringLiteral("Gridwright Pictures"));
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.messages[1].text,
        QStringLiteral("These pictures of the layout were copied beside the page:\r\n\r\n  ") + out
            + QStringLiteral("photo.png\r\n\r\nThese pictures of the layout were not copied:\r\n\r\n  ") + key
            + QStringLiteral(": Not a picture"));
    EXPECT_EQ(test::readFile(out + QStringLiteral("photo.png")), png);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("id_rsa")));

    // Made again: every file holds what it would get, no question.
    ui.messages.clear();
    ui.chosenFiles.emplace_back(out + QStringLiteral("Mine.htm"));
    b->createPage();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Gridwright Pictures"));
}

TEST_F(WebPageBuilderTest, ClosingWritesTheFieldsToTheSettingsAndNothingElse)
{
    const Settings before = config->settings;
    {
        const auto b = builder();
        b->titleEdit()->setText(QStringLiteral("  Spaced Title  "));
        b->partEdit(WebPage::Part::SecondFooter)->setPlainText(QStringLiteral("Bye\nNow"));
        b->partCenterBox(WebPage::Part::SecondFooter)->setChecked(true);
        b->topLineBox()->setChecked(true);
        b->playableWidthEdit()->setText(QStringLiteral("700"));
        b->printableWidthEdit()->setText(QStringLiteral("wide"));
        b->soundList(PlaySound::Winner)->setCurrentText(QStringLiteral("Applause"));
        ui.chosenFonts.emplace_back(QFont(QStringLiteral("Serif"), 20, QFont::Bold));
        b->chooseFont(WebPage::Part::FirstHeader);
        b->setPlayable(false);

        auto stored = sandbox.manager();
        stored->load(SettingsGroup::Html);
        EXPECT_EQ(stored->settings.html.webTitle, before.html.webTitle) << "nothing is written while open";
        b->accept();
    }
    auto stored = sandbox.manager();
    stored->loadAll();
    const Settings::Html &h = stored->settings.html;
    EXPECT_EQ(h.webTitle, QStringLiteral("Spaced Title"));
    EXPECT_EQ(h.secondFooter, QStringLiteral("Bye\nNow"));
    EXPECT_TRUE(h.centerSecondFooter);
    EXPECT_TRUE(h.topHorizontalLine);
    EXPECT_EQ(h.playableImageWidthPixels, 700);
    EXPECT_EQ(h.imageWidthPixels, before.html.imageWidthPixels) << "not a number: the setting stays";
    EXPECT_EQ(h.sounds.winner, QStringLiteral("Applause"));
    EXPECT_EQ(h.firstHeaderFont.name, QStringLiteral("Serif"));
    EXPECT_EQ(h.firstHeaderFont.size, 20);
    EXPECT_EQ(h.firstHeaderFont.style, 1);
    EXPECT_EQ(h.firstHeaderFont.color, before.html.firstHeaderFont.color);
    EXPECT_FALSE(h.playable);
    // The other groups are saved by the program when it closes.
    EXPECT_EQ(stored->settings.filePaths.playableTemplateFile, before.filePaths.playableTemplateFile);
    EXPECT_EQ(stored->settings.misc.lastExportHtmlPlayablePuzzleFile, before.misc.lastExportHtmlPlayablePuzzleFile);
    EXPECT_EQ(stored->settings.puzzleOptions.downLabel, before.puzzleOptions.downLabel);
}

// The texts belong to the puzzle they were written for: a page of another
// puzzle starts from its own title, with no author or second header of the
// last one, while the footers and every style carry over; the same puzzle
// gets its texts back.
TEST_F(WebPageBuilderTest, TextsComeFromThePuzzleAndOnlyStylesCarryOver)
{
    Settings::Html &stored = config->settings.html;
    stored.textsPuzzle = WebPage::textsOwner(
        session->collectionFile(), test::printablePuzzle(QStringLiteral("Farm"), QStringLiteral("Seaside Fun")));
    stored.webTitle = QStringLiteral("Seaside Fun - Newsletter Crossword");
    stored.author = QStringLiteral("Ann Other");
    stored.firstHeader = QStringLiteral("Seaside Fun");
    stored.secondHeader = QStringLiteral("Find the shells");
    stored.firstFooter = QStringLiteral("Parish Newsletter");
    stored.firstHeaderFont.size = 31;
    stored.centerFirstHeader = true;
    stored.topHorizontalLine = true;
    const QString title = job->record().title();
    ASSERT_NE(title, QStringLiteral("Seaside Fun"));
    {
        const auto b = builder();
        EXPECT_EQ(b->titleEdit()->text(), title);
        EXPECT_EQ(b->partEdit(WebPage::Part::FirstHeader)->toPlainText(), title);
        EXPECT_EQ(b->authorEdit()->text(), QString());
        EXPECT_EQ(b->partEdit(WebPage::Part::SecondHeader)->toPlainText(), QString());
        EXPECT_EQ(b->partEdit(WebPage::Part::FirstFooter)->toPlainText(), QStringLiteral("Parish Newsletter"));
        EXPECT_TRUE(b->partCenterBox(WebPage::Part::FirstHeader)->isChecked());
        EXPECT_TRUE(b->topLineBox()->isChecked());
        b->authorEdit()->setText(QStringLiteral("Bea"));
        b->accept();
    }
    auto reread = sandbox.manager();
    reread->loadAll();
    EXPECT_EQ(reread->settings.html.firstHeaderFont.size, 31) << "the style is kept";
    EXPECT_EQ(reread->settings.html.author, QStringLiteral("Bea"));
    const auto again = builder();
    EXPECT_EQ(again->authorEdit()->text(), QStringLiteral("Bea")) << "the same puzzle keeps its texts";
    EXPECT_EQ(again->titleEdit()->text(), title);
}

// Beside each header's and footer's font its colour: the dialog opens on
// the colour the page gets, Cancel keeps the setting, the chosen colour is
// stored as 0x00BBGGRR and written into the page's style.
TEST_F(WebPageBuilderTest, HeaderAndFooterColoursReachTheSettingsAndThePage)
{
    const Settings before = config->settings;
    const WebPage::Part parts[] = {WebPage::Part::FirstHeader, WebPage::Part::SecondHeader, WebPage::Part::FirstFooter,
        WebPage::Part::SecondFooter};
    const QColor chosen[] = {QColor(0x12, 0x34, 0x56), QColor(0xAB, 0, 0x01), QColor(0, 0xFE, 0), QColor(1, 2, 3)};
    const int stored[] = {0x563412, 0x0100AB, 0x00FE00, 0x030201};
    {
        const auto b = builder();
        test::writeFile(
            b->currentTemplate(), "/*---#FHEADER#---*/|/*---#SHEADER#---*/|/*---#FFOOTER#---*/|/*---#SFOOTER#---*/");
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            ASSERT_EQ(b->partColorButton(parts[i])->text(), QStringLiteral("Color"));
            ui.chosenColors = {std::nullopt, chosen[i]};
            ui.colorDialogInitials.clear();
            b->partColorButton(parts[i])->click();
            b->partColorButton(parts[i])->click();
            EXPECT_EQ(b->partEdit(parts[i])->palette().color(QPalette::Text), chosen[i]) << "the text shows it";
            ASSERT_EQ(ui.colorDialogInitials.size(), 2u);
            EXPECT_EQ(ui.colorDialogInitials[1], ui.colorDialogInitials[0]) << "the cancelled dialog changed nothing";
            EXPECT_EQ(ui.colorDialogInitials[0], QApplication::palette().color(QPalette::ButtonText))
                << "the default is the button text's system colour";
        }
        ui.chosenFiles.emplace_back(out + QStringLiteral("Coloured.htm"));
        b->createPage();
        const QByteArray page = test::readFile(out + QStringLiteral("Coloured.htm"));
        const QList<QByteArray> styles = page.split('|');
        ASSERT_EQ(styles.size(), 4) << page.toStdString();
        for (std::size_t i = 0; i < std::size(parts); ++i)
            EXPECT_TRUE(styles[qsizetype(i)].contains(
                "color: #" + QByteArray::number(chosen[i].rgb() & 0xFFFFFF, 16).rightJustified(6, '0') + ";"))
                << styles[qsizetype(i)].toStdString();
        b->accept();
    }
    auto settings = sandbox.manager();
    settings->loadAll();
    const Settings::Html &h = settings->settings.html;
    EXPECT_EQ(h.firstHeaderFont.color, stored[0]);
    EXPECT_EQ(h.secondHeaderFont.color, stored[1]);
    EXPECT_EQ(h.firstFooterFont.color, stored[2]);
    EXPECT_EQ(h.secondFooterFont.color, stored[3]);
    EXPECT_EQ(h.firstHeaderFont.name, before.html.firstHeaderFont.name) << "the font itself stays";
    EXPECT_EQ(h.firstHeaderFont.size, before.html.firstHeaderFont.size);
}

TEST_F(WebPageBuilderTest, PlayButtonsPlayTheResolvedFile)
{
    const auto b = builder();
    QStringList played;
    WebPageBuilder::setSoundPlayer([&](const QString &file) { played << file; });
    b->soundList(PlaySound::Winner)->setCurrentText(QStringLiteral("Applause"));
    b->playSound(PlaySound::Winner);
    b->soundList(PlaySound::Winner)->setCurrentText(QStringLiteral("No sound"));
    b->playSound(PlaySound::Winner);
    WebPageBuilder::setSoundPlayer({});
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(QFileInfo(played[0]).fileName(), QStringLiteral("Applause.wav"));
}

TEST_F(WebPageBuilderTest, PrintPreviewOpensTheBuilder)
{
    QPrinter printer;
    PrintOptionsDialog options(*session, printer, test::printablePuzzle(), QStringLiteral("Print puzzle"));
    bool opened = false;
    options.setPreviewRunner([&](PrintPreview &preview) {
        ASSERT_TRUE(preview.saveWebAction()->isEnabled());
        EXPECT_EQ(preview.saveWebAction()->text(), QStringLiteral("Save Web"));
        test::whenModal<WebPageBuilder>([&](WebPageBuilder &b) {
            opened = true;
            EXPECT_EQ(b.windowTitle(), QStringLiteral("Create Playable Puzzle Page"));
            b.reject();
        });
        preview.saveWebAction()->trigger();
    });
    options.viewPrint();
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace gw
