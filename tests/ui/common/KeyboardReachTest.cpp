// Every window can be used without a mouse: each command is reached by Tab,
// an underlined letter or a shortcut, and no key is claimed twice.
#include "core/collection/PuzzleSession.h"
#include "core/create/FitSlots.h"
#include "core/layout/LayoutDesign.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "core/shapes/ShapeLibrary.h"
#include "ui/app/MainWindow.h"
#include "ui/config/PreferencesDialog.h"
#include "ui/create/FitChooser.h"
#include "ui/create/ManualWordAddition.h"
#include "ui/create/WordListEditor.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/PageCreator.h"
#include "ui/render/PrintOptionsDialog.h"
#include "ui/render/PrintPreview.h"
#include "ui/shapes/ShapeChooser.h"
#include "ui/shapes/ShapeEditor.h"
#include "ui/web/TemplateEditor.h"
#include "ui/web/WebPageBuilder.h"

#include "support/ConfigSandbox.h"
#include "support/KeyboardReach.h"
#include "support/ScriptedUiServices.h"
#include "support/TestPuzzles.h"
#include "support/TestShapes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace gw {
namespace {

// A collection holding one printable puzzle, opened and selected, and a
// shapes library with one shape.
class KeyboardReachTest : public ::testing::Test
{
protected:
    // Builds what the windows need: a sandboxed configuration, a shape library holding one ring
    // shape named "Ring", and a collection file with one printable puzzle, recorded as the last
    // group.
    void SetUp() override
    {
        config = sandbox.manager();
        config->loadAll();
        QDir().mkpath(config->dataFolder());
        ShapeRecord ring = test::ring(9, 3);
        ring.setName(QStringLiteral("Ring"));
        ASSERT_TRUE(ShapeLibrary::inFolder(config->dataFolder()).add(ring));
        const QString collection = QDir(config->dataFolder()).filePath(QStringLiteral("Puzzles.GW3"));
        ASSERT_TRUE(PuzzleCollectionFile(collection).append(test::printablePuzzle()));
        // The collection path is set and saved before the PuzzleSession below is constructed from
        // this configuration.
        config->settings.filePaths.lastGroup = collection;
        config->save(SettingsGroup::FilePaths);
        session = std::make_unique<PuzzleSession>(*config);
        session->setSelectedRecord(0);
        // Record 0 is selected and opened, so windows that read session->record() find the
        // printable puzzle.
        ASSERT_TRUE(session->openPuzzle(0));
        // The print job is built from the same puzzle and the current settings, then attached to
        // the writer that the preview and the web page builder also receive.
        job = std::make_unique<PrintJob>(PrintJob::fromSettings(test::printablePuzzle(), config->settings));
        job->attachTo(writer);
    }

    // Opens the print options dialog on one page, so that each page is checked as a separate
    // window, and returns it as a QWidget for the window table.
    std::unique_ptr<QWidget> printOptions(PrintOptionsDialog::Page page)
    {
        auto d = std::make_unique<PrintOptionsDialog>(
            *session, printer, test::printablePuzzle(), QStringLiteral("Print puzzle"));
        d->showPage(page);
        return d;
    }

    test::ConfigSandbox sandbox;
    test::ScriptedUiServices ui;
    std::unique_ptr<AppSettings> config;
    std::unique_ptr<PuzzleSession> session;
    std::unique_ptr<PrintJob> job;
    DocumentWriter writer;
    QPrinter printer;
};

TEST_F(KeyboardReachTest, EveryCommandOfEveryWindowHasAKeyOfItsOwn)
{
    using Open = std::function<std::unique_ptr<QWidget>()>;
    // Each entry pairs a trace name with a factory. The factories run one at a time inside the
    // loop, so one that changes the session (a new puzzle, or record 0 reopened) affects only the
    // windows made after it.
    const std::vector<std::pair<const char *, Open>> windows = {
        {"main window", [&] { return std::make_unique<MainWindow>(*config); }},
        {"word list editor (new)",
            [&] {
                session->newPuzzle();
                return std::make_unique<WordListEditor>(*session, QStringLiteral("Create New Puzzle"));
            }},
        {"word list editor (modify)",
            [&] {
                // Reopens record 0 because the entry before replaced the current record with a new
                // puzzle.
                EXPECT_TRUE(session->openPuzzle(0));
                return std::make_unique<WordListEditor>(*session, QStringLiteral("Modify Existing Puzzle"));
            }},
        {"shape chooser (library)",
            [&] { return std::make_unique<ShapeChooser>(*session, ShapeChooser::Mode::Library); }},
        {"shape chooser (select)",
            [&] { return std::make_unique<ShapeChooser>(*session, ShapeChooser::Mode::Select); }},
        {"shape editor", [&] { return std::make_unique<ShapeEditor>(*session, ShapeEditor::Mode::New); }},
        {"layout library", [&] { return std::make_unique<LayoutLibrary>(*session); }},
        {"layout library (choosing)",
            [&] { return std::make_unique<LayoutLibrary>(*session, session->record().pageLayout()); }},
        {"page layout designer", [&] { return std::make_unique<PageCreator>(*session, LayoutDesign::newLayout(2)); }},
        {"print options (overrides)", [&] { return printOptions(PrintOptionsDialog::Page::Overrides); }},
        {"print options (parts to print)", [&] { return printOptions(PrintOptionsDialog::Page::PartsToPrint); }},
        {"print options (answer key)", [&] { return printOptions(PrintOptionsDialog::Page::AnswerKey); }},
        {"preview", [&] { return std::make_unique<PrintPreview>(*config, writer, *job, printer); }},
        {"web page builder", [&] { return std::make_unique<WebPageBuilder>(*session, *job, writer); }},
        {"fit chooser",
            [&] {
                // A single filled fit: slot 0 holds the current record with its first entry marked
                // used. The last two arguments are the record's used word count and an attempt
                // count of 4.
                FitSlots fits;
                fits[0].record = session->record();
                fits[0].placedCount = 1;
                fits[0].used[0] = true;
                return std::make_unique<FitChooser>(*session, std::move(fits), session->record().usedWordCount(), 4);
            }},
        {"manual word addition", [&] { return std::make_unique<ManualWordAddition>(*session); }},
        {"template editor",
            [&] {
                return std::make_unique<TemplateEditor>(
                    *config, sandbox.path(QStringLiteral("PlayableHTML_Template.htm")));
            }},
    };
    for (const auto &[name, open] : windows) {
        SCOPED_TRACE(name);
        // Windows are built, shown and destroyed one at a time. processEvents lets pending show
        // and layout events run before the widgets are inspected.
        const std::unique_ptr<QWidget> window = open();
        window->show();
        QApplication::processEvents();
        // Both helpers return the offending commands or keys as text, so a failure names them
        // rather than just counting them.
        EXPECT_EQ(test::unreachableCommands(window.get()), QStringList());
        EXPECT_EQ(test::keysTakenTwice(window.get()), QStringList());
    }
}

TEST_F(KeyboardReachTest, EveryPageOfThePreferencesHasItsKeys)
{
    // Fonts are switched on and a silent sound player is given, so the font buttons and play
    // controls are part of what is checked.
    PreferencesDialog::Options options;
    options.settings = config->settings;
    options.defaults = config->defaults();
    options.dictionaries = allDictionaryLanguages();
    options.showFonts = true;
    options.playSound = [](const QString &) {};
    PreferencesDialog dialog(options, [](const Settings &) {});
    dialog.show();
    // The checks repeat after each page switch in the same dialog, and SCOPED_TRACE names the page
    // in any failure.
    for (const QString &page : dialog.pageNames()) {
        SCOPED_TRACE(page.toStdString());
        dialog.showPage(page);
        QApplication::processEvents();
        EXPECT_EQ(test::unreachableCommands(&dialog), QStringList());
        EXPECT_EQ(test::keysTakenTwice(&dialog), QStringList());
    }
}

} // namespace
} // namespace gw
