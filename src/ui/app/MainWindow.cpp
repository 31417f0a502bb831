/*
 * Runs the main window: a filter box above a splitter holding the category list, the puzzle list
 * and a preview pane. It also builds the menus, a toolbar and a popup menu whose actions are
 * stored by MainCommand. PuzzleSession holds the open collection and its index. Its signals drive
 * showIndex, which refills the categories. showCategory then fills the puzzle list, and
 * applyFilter hides entries that do not match. puzzleSelectionChanged then hands the selected
 * record back to the session, reloads the preview and lets updateActions enable the commands.
 * Commands take the selected record from the item's UserRole data and report failures through
 * UiServices message boxes.
 */
#include "ui/app/MainWindow.h"

#include "ui/app/PuzzlePreviewPane.h"

#include "core/collection/PuzzleTransfer.h"
#include "core/collection/RecentFiles.h"
#include "core/config/SettingsDefaults.h"
#include "core/errors/BugReporter.h"
#include "core/errors/ErrorLog.h"
#include "core/exchange/PuzzleExchange.h"
#include "core/io/WriteRule.h"
#include "core/program/ProgramData.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/spelling/Dictionaries.h"
#include "core/text/Cp1252.h"
#include "ui/app/AboutDialog.h"
#include "ui/app/PlayCommand.h"
#include "ui/app/ToolbarIcons.h"
#include "ui/collection/PuzzleTransferDialog.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/common/RememberedFile.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/create/ManualWordAddition.h"
#include "ui/create/WordListEditor.h"
#include "ui/errors/ProgramInformationWindow.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/render/PrintOptionsDialog.h"
#include "ui/shapes/ShapeChooser.h"
#include "ui/spelling/SpellingCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace gw {

namespace {

const QString kProgram = QStringLiteral("Gridwright");
const QString kWebBase = QStringLiteral("https://www.gridwright.example/");
// The quick start page is looked for under this name in the program folder, both for the Help menu
// entry and for opening it at start.
const QString kQuickStart = QStringLiteral("gwkQuickStart.html");

// Entries sort as the lists of the program always have: by caption,
// ignoring letter case.
class SortedItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Captions that differ only in case compare equal ignoring case. They then fall back to a
    // case-sensitive comparison, so for example "abc" and "ABC" still get a fixed order rather
    // than being treated as equal.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int c = Cp1252::compareIgnoreCase(text(0), other.text(0));
        return c != 0 ? c < 0 : text(0) < other.text(0);
    }
};

// Every list is a one-column, read-only, single-selection view that always sorts by caption
// ascending. The header can't be clicked and shows no indicator, so the user cannot change that
// order.
QTreeWidget *makeList(const QString &heading, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setColumnCount(1);
    list->setHeaderLabels({heading});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->header()->setSortIndicatorShown(false);
    list->header()->setSectionsClickable(false);
    list->setUniformRowHeights(true);
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(15);
    list->setFont(font);
    return list;
}

// Returns the captions in the list's current, sorted order, hidden entries included. Reselection
// uses them to work out what to select after a delete or an import.
QStringList captionsOf(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// Selects the first entry whose caption equals `caption` ignoring case.
bool selectByCaption(QTreeWidget *list, const QString &caption)
{
    // Only the first match is selected. When nothing matches, the function returns false and
    // leaves the current selection as it was.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (Cp1252::equalsIgnoreCase(item->text(0), caption)) {
            list->clearSelection();
            item->setSelected(true);
            list->setCurrentItem(item);
            list->scrollToItem(item);
            return true;
        }
    }
    return false;
}

} // namespace

// The word list editor, the preferences dialog and the starting of other programs all go through
// these stored callables. By default they run the dialog modally or call BugReporter::start;
// editWordList, preferences, configureBugReporter and offerCrashReport use them.
MainWindow::MainWindow(AppSettings &config, QWidget *parent)
    : QMainWindow(parent)
    , m_config(config)
    , m_session(config)
    , m_runWordListEditor([](WordListEditor &editor) { editor.exec(); })
    , m_runPreferences([](PreferencesDialog &dialog) { dialog.exec(); })
    , m_startProgram(BugReporter::start)
{
    setObjectName(QStringLiteral("MainWin"));
    HelpPages::setTopic(this, HelpTopic::MainWindow);
    setWindowTitle(kProgram);
    setWindowIcon(ToolbarIcons::programIcon());
    // The first size, until the window's own is restored: room for the lists
    // and the picture of the puzzle.
    resize(fontMetrics().height() * 56, fontMetrics().height() * 34);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(1);
    m_categories = makeList(tr("Categories"), splitter);
    m_categories->setObjectName(QStringLiteral("lvwCategories"));
    m_puzzles = makeList(tr("Puzzles"), splitter);
    m_puzzles->setObjectName(QStringLiteral("lvwPuzzles"));
    m_preview = new PuzzlePreviewPane(splitter);
    splitter->addWidget(m_categories);
    splitter->addWidget(m_puzzles);
    splitter->addWidget(m_preview);
    // Only the puzzle list and the preview stretch when the window resizes. The category list
    // keeps its width, which closeEvent saves and the next line restores.
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);
    // The starting widths are the saved category width, 300 pixels for the puzzles, and the
    // preview's preferred width.
    splitter->setSizes({m_config.settings.mainWindow.categoryWidth, 300, m_preview->sizeHint().width()});
    m_filter = new QLineEdit(this);
    m_filter->setPlaceholderText(tr("Filter by title or category"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setAccessibleName(tr("Filter puzzles"));
    m_filter->setToolTip(tr("Shows only the puzzles whose title or category holds this text."));
    // Typing passes true, so that when the filter leaves nothing selected, the first visible
    // category and puzzle are selected again.
    connect(m_filter, &QLineEdit::textChanged, this, [this] { applyFilter(true); });
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_filter);
    column->addWidget(splitter, 1);
    setCentralWidget(central);
    // Drops are accepted in principle; dragEnterEvent decides which files may actually be dropped.
    setAcceptDrops(true);

    m_countPanel = new QLabel(this);
    // This is only the starting width. showCategory widens the panel to fit its text.
    m_countPanel->setMinimumWidth(125);
    m_filePanel = new QLabel(this);
    statusBar()->addWidget(m_countPanel);
    statusBar()->addWidget(m_filePanel, 1);

    // The menus must be built first: buildToolbar uses their actions and the Reopen menu that
    // buildMenus creates.
    buildMenus();
    buildToolbar();

    connect(m_categories, &QTreeWidget::itemSelectionChanged, this, [this] { categoryChanged(); });
    connect(m_puzzles, &QTreeWidget::itemSelectionChanged, this, [this] { puzzleSelectionChanged(); });
    // Enter or a double click on a puzzle runs Modify, but only while that command is enabled,
    // which updateActions ties to a puzzle being selected.
    connect(m_puzzles, &QTreeWidget::itemActivated, this, [this] {
        if (action(MainCommand::ModifyPuzzle)->isEnabled())
            action(MainCommand::ModifyPuzzle)->trigger();
    });
    // The filter on the viewport sees mouse presses before the list does, which lets eventFilter
    // take right clicks for the popup menu.
    m_puzzles->viewport()->installEventFilter(this);

    connect(&m_session, &PuzzleSession::collectionChanged, this, [this] { updateTitle(); });
    connect(&m_session, &PuzzleSession::recentFilesChanged, this, [this] { updateReopenMenu(); });
    // Every index rebuild in the session refills both lists through showIndex.
    connect(&m_session, &PuzzleSession::indexChanged, this, [this] { showIndex(); });
    connect(&m_session, &PuzzleSession::indexFailed, this, [this](const IndexError &e) { reportIndexError(e); });
    // Shown once the operation that raised it has returned: the operation
    // may run inside another window's event handler.
    connect(
        &m_session, &PuzzleSession::notice, this,
        [this](const QString &text) { UiServices::show(this, kProgram, text, MessageIcon::Information); },
        Qt::QueuedConnection);
    // New appearance fonts show at once, whoever stored them.
    connect(&m_config, &AppSettings::changed, this, [this](SettingsGroup group) {
        if (group == SettingsGroup::Appearance)
            AppearanceFonts::apply(this, m_config.settings.appearance);
    });

    // F1 opens the help page of the window it is pressed in.
    qApp->installEventFilter(new HelpKey(programFolder(), this));
    // Alt with a letter presses a control or does nothing; it never types.
    qApp->installEventFilter(new AltKeyFilter(this));

    // The start counter and the version of the program that ran last.
    m_config.settings.program.version = QStringLiteral("%1.%2.%3.%4")
                                            .arg(GW_VERSION_MAJOR)
                                            .arg(GW_VERSION_MINOR)
                                            .arg(GW_VERSION_RELEASE)
                                            .arg(GW_VERSION_BUILD);
    // The use count rises each time the main window is built and is saved at once, for the Program
    // group only. It appears in the program information window.
    ++m_config.settings.program.uses;
    m_config.save(SettingsGroup::Program);
    // A portable build hides the configuration import and export commands. updateActions never
    // touches their visibility, so they stay hidden.
    if (m_config.isPortable()) {
        action(MainCommand::ImportConfiguration)->setVisible(false);
        action(MainCommand::ExportConfiguration)->setVisible(false);
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // The scale is measured against 96 dpi; for example, 144 logical dpi gives 1.5. Both
        // values appear in the program information window.
        screenScaleX = screen->logicalDotsPerInchX() / 96.0;
        screenScaleY = screen->logicalDotsPerInchY() / 96.0;
    }
    updateTitle();
    updateActions();
    // The tool bar layout is kept under the name "Main".
    WindowStateKeeper::keep(m_config, this).withToolbars(QStringLiteral("Main")).afterRestoring([this] {
        // firstShown waits until the saved window geometry and toolbar layout have been restored.
        firstShown();
    });
}

MainWindow::~MainWindow() = default;

// The printer is created on first use and then kept, so settings made in Printer Setup carry over
// to later prints and to the print options window.
QPrinter &MainWindow::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

// The Quick Start menu entry is made visible or hidden from this check once, while the menus are
// built.
bool MainWindow::quickStartAvailable() const { return QFileInfo::exists(programFolder() + kQuickStart); }

void MainWindow::openQuickStartIfWanted()
{
    // The page opens only when its file exists and the loadQuickStart setting is false.
    if (quickStartAvailable() && !m_config.settings.loadQuickStart)
        UiServices::instance().openUrl(QUrl::fromLocalFile(programFolder() + kQuickStart));
}

void MainWindow::prepareTempFolder()
{
    // What earlier runs of the user left; the folders of the user's other
    // programs still running stay.
    const QString temporary = SettingsDefaults::temporaryFolder(m_config.environment(), m_config.isPortable());
    if (auto ok = ProgramData::removeEndedRuns(temporary); !ok)
        UiServices::show(this, QString(),
            tr("Error deleting files from:\r\n    %1\r\n\r\nError Message: \r\n%2")
                .arg(QDir::toNativeSeparators(ok.error().folder), ok.error().message));
    // A failure to remove leftovers is only reported, with no error icon. The folder for this run
    // is still created, and a failure there is shown as an error but does not stop the program.
    if (auto ok = ProgramData::makeRunTempFolder(temporary); !ok)
        UiServices::show(this, QString(),
            tr("Could not create the temporary folder:\r\n    %1\r\n\r\nError Message: \r\n%2")
                .arg(QDir::toNativeSeparators(tempFolder()), ok.error().message),
            MessageIcon::Error);
}

void MainWindow::reloadSettings()
{
    // Every settings group is read from storage again, then the program data, fonts, title and
    // enabled commands are refreshed from it.
    m_config.loadAll();
    prepareProgramData();
    updateTitle();
    updateActions();
}

void MainWindow::restoreDefaults()
{
    // The defaults are reset by the separate gridwright-defaults program in the executable folder.
    // It gets this process's id as its only argument, resets the preferences and sends a reload
    // message to the local server named after that id.
    const QString tool = m_session.executableFolder() + QStringLiteral("gridwright-defaults");
    const QString caption = tr("%1 Restore Defaults Error").arg(kProgram);
    if (!QFileInfo::exists(tool)) {
        UiServices::show(this, caption,
            tr("The file, \"%1,\" does not exist.\r\nPlease reinstall the program in order "
               "to recreate this file.")
                .arg(QDir::toNativeSeparators(tool)),
            MessageIcon::Error);
        return;
    }
    if (UiServices::show(this, tr("Restore Program Defaults"),
            tr("Put every preference back to its default value?\r\n\r\nThe recent files, the puzzle files, "
               "the shapes and the page layouts are kept."),
            MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    QProcess process;
    process.setProgram(tool);
    process.setArguments({QString::number(QCoreApplication::applicationPid())});
    // The tool is started detached, so this window neither waits for it nor sees its exit code;
    // only a failure to start it is reported.
    if (!process.startDetached())
        UiServices::show(this, caption,
            tr("Could not start the file, \"%1,\" due to the following error:\r\n").arg(QDir::toNativeSeparators(tool))
                + process.errorString(),
            MessageIcon::Error);
}

// Registers the action in m_actions at the command's index, where action(command) finds it later.
// An empty shortcut leaves the action without one, and a null menu registers the action without
// adding it anywhere.
QAction *MainWindow::addCommand(QMenu *menu, MainCommand command, const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    if (menu)
        menu->addAction(a);
    m_actions[std::size_t(command)] = a;
    return a;
}

void MainWindow::buildMenus()
{
    using C = MainCommand;
    // The window is the context object, so each connection ends with the window.
    const auto on = [this](QAction *a, auto &&slot) { connect(a, &QAction::triggered, this, slot); };

    QMenu *file = menuBar()->addMenu(tr("&File"));
    on(addCommand(file, C::NewCollection, tr("&New Puzzle Collection File..."), QKeySequence(tr("Ctrl+N"))),
        [this] { newCollection(); });
    on(addCommand(file, C::OpenCollection, tr("&Open Puzzle Collection File..."), QKeySequence(tr("Ctrl+O"))),
        [this] { openCollection(); });
    file->addSeparator();
    // The Reopen submenu stays empty here; updateReopenMenu fills it from the recent files
    // whenever the session reports a change.
    m_reopen = file->addMenu(tr("&Reopen"));
    file->addSeparator();
    on(addCommand(file, C::ImportPuzzle, tr("&Import..."), QKeySequence(tr("Ctrl+I"))), [this] { importPuzzle(); });
    on(addCommand(file, C::ExportPuzzles, tr("&Export Puzzles..."), QKeySequence(tr("Ctrl+E"))),
        [this] { exportPuzzles(); });
    file->addSeparator();
    on(addCommand(file, C::PrintPuzzle, tr("Print Puzzle"), QKeySequence(tr("Ctrl+P"))),
        [this] { printPuzzle(tr("Print puzzle")); });
    on(addCommand(file, C::PrinterSetup, tr("Printer &Setup..."), QKeySequence(tr("Ctrl+S"))),
        [this] { printerSetup(); });
    file->addSeparator();
    // Exit goes through close(), and so through closeEvent, which may refuse while other windows
    // stay open.
    on(addCommand(file, C::Exit, tr("E&xit"), QKeySequence(tr("Ctrl+X"))), [this] { close(); });

    QMenu *puzzle = menuBar()->addMenu(tr("&Puzzle"));
    on(addCommand(puzzle, C::NewPuzzle, tr("New Puzzle")), [this] { newPuzzle(); });
    on(addCommand(puzzle, C::ModifyPuzzle, tr("&Modify Puzzle..."), QKeySequence(tr("Ctrl+M"))),
        [this] { modifyPuzzle(); });
    on(addCommand(puzzle, C::CopyPuzzle, tr("&Copy Puzzle..."), QKeySequence(tr("Ctrl+C"))), [this] { copyPuzzle(); });
    on(addCommand(puzzle, C::DeletePuzzle, tr("Delete Puzzle")), [this] { deletePuzzle(); });
    on(addCommand(puzzle, C::PlayPuzzle, tr("Play Puzzle")), [this] { playPuzzle(); });
    // Send and Print both run printPuzzle. They differ only in the caption handed to the print
    // options window.
    on(addCommand(puzzle, C::SendPuzzle, tr("Send Puzzle to...")), [this] { printPuzzle(tr("Send puzzle to")); });

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    on(addCommand(edit, C::PageLayout, tr("&Page Layout..."), QKeySequence(tr("Ctrl+L"))),
        [this] { LayoutLibrary(m_session, this).exec(); });
    on(addCommand(edit, C::PuzzleShape, tr("Puzzle &Shape..."), QKeySequence(tr("Ctrl+H"))), [this] {
        ShapeChooser chooser(m_session, ShapeChooser::Mode::Library, this);
        chooser.exec();
    });
    edit->addSeparator();
    on(addCommand(edit, C::PuzzleWords, tr("Puzzle &Words..."), QKeySequence(tr("Ctrl+F"))), [this] { addWords(); });

    QMenu *options = menuBar()->addMenu(tr("&Options"));
    on(addCommand(options, C::AddToDictionary, tr("&Add to Dictionary..."), QKeySequence(tr("Ctrl+T"))),
        [this] { SpellingCommands::maintainDictionary(this, m_session, DictionaryMaintenanceDialog::Mode::Accept); });
    on(addCommand(options, C::ExcludeFromDictionary, tr("&Exclude From Dictionary..."), QKeySequence(tr("Ctrl+U"))),
        [this] { SpellingCommands::maintainDictionary(this, m_session, DictionaryMaintenanceDialog::Mode::Refuse); });
    options->addSeparator();
    on(addCommand(options, C::ConfigureBugReporter, tr("Configure &Bug Reporter...")),
        [this] { configureBugReporter(); });
    on(addCommand(options, C::Preferences, tr("&Preferences...")), [this] { preferences(); });

    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    on(addCommand(tools, C::RestoreDefaults, tr("&Restore Program Defaults...")), [this] { restoreDefaults(); });
    on(addCommand(tools, C::ImportConfiguration, tr("&Import Program Configuration...")),
        [this] { importConfiguration(); });
    on(addCommand(tools, C::ExportConfiguration, tr("&Export Program Configuration...")),
        [this] { exportConfiguration(); });

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    // The menu shows F1, but F1 pressed in a window opens that window's own
    // page (HelpKey); the shortcut acts only while the menu has the focus.
    QAction *contents = addCommand(help, C::Help, tr("&Gridwright Help..."), QKeySequence(Qt::Key_F1));
    contents->setShortcutContext(Qt::WidgetShortcut);
    on(contents, [this] { showHelp(HelpPages::Contents); });
    QAction *quickStart = addCommand(help, C::QuickStart, tr("Quick Start Guide..."));
    // Availability is checked only here; a quick start file added or removed later does not change
    // the menu.
    quickStart->setVisible(quickStartAvailable());
    on(quickStart, [this] { UiServices::instance().openUrl(QUrl::fromLocalFile(programFolder() + kQuickStart)); });
    on(addCommand(help, C::Tutorial, tr("&Tutorial...")),
        [this] { showHelp(HelpPages::keyword(HelpTopic::Tutorial)); });
    on(addCommand(help, C::Support, tr("&Support...")), [this] { openWebPage(QStringLiteral("support.htm")); });
    on(addCommand(help, C::CheckForUpdate, tr("&Check for Update...")), [this] {
        const ProgramVersion v = currentProgramVersion();
        // The update page name is built from the version; for example 3.1.2 gives
        // "upd/gwkv3_1_2.htm". openWebPage lowercases it and appends it to the web base.
        openWebPage(QStringLiteral("upd/gwkv%1_%2_%3.htm").arg(v.major).arg(v.minor).arg(v.release));
    });
    on(addCommand(help, C::DownloadPuzzles, tr("Download more puzzles...")),
        [this] { openWebPage(QStringLiteral("collections.htm")); });
    // The diagnostics for support, also on Ctrl+Alt+Shift+Meta+3.
    on(addCommand(help, C::ProgramInformation, tr("Program &Information..."),
           QKeySequence(QStringLiteral("Ctrl+Alt+Shift+Meta+3"))),
        [this] { showProgramInformation(); });
    help->addSeparator();
    on(addCommand(help, C::About, tr("&About...")), [this] { about(); });

    // The popup reuses the menu actions, so their enabled state follows updateActions without
    // further work.
    m_popup = new QMenu(this);
    m_popup->addAction(action(C::ModifyPuzzle));
    m_popup->addAction(action(C::CopyPuzzle));
    // ExportPuzzle exists only in the popup. Its action is registered like the others, so
    // updateActions enables it together with the puzzle commands.
    on(addCommand(m_popup, C::ExportPuzzle, tr("E&xport Puzzle...")), [this] { exportPuzzle(); });
    m_popup->addSeparator();
    m_popup->addAction(action(C::PuzzleWords));
    m_popup->addAction(action(C::PrintPuzzle));
    // The popup's "Send Puzzle To..." is a separate action with its own caption. Triggering it
    // triggers SendPuzzle, and it copies SendPuzzle's enabled state every time that action
    // changes.
    QAction *sendTo = m_popup->addAction(tr("Send Puzzle To..."));
    connect(sendTo, &QAction::triggered, action(C::SendPuzzle), &QAction::trigger);
    connect(action(C::SendPuzzle), &QAction::changed, sendTo,
        [this, sendTo] { sendTo->setEnabled(action(MainCommand::SendPuzzle)->isEnabled()); });
}

void MainWindow::buildToolbar()
{
    using C = MainCommand;
    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("MainToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setMovable(false);
    action(C::NewPuzzle)->setIcon(ToolbarIcons::newPuzzle());
    action(C::PlayPuzzle)->setIcon(ToolbarIcons::playPuzzle());
    action(C::PrintPuzzle)->setIcon(ToolbarIcons::printPuzzle());
    action(C::DeletePuzzle)->setIcon(ToolbarIcons::deletePuzzle());
    action(C::OpenCollection)->setIcon(ToolbarIcons::openCollection());
    // The Open button runs OpenCollection when clicked and shows the Reopen menu from its arrow.
    // updateReopenMenu switches it to a delayed popup while there are no recent files.
    m_openButton = new QToolButton(bar);
    m_openButton->setDefaultAction(action(C::OpenCollection));
    m_openButton->setText(tr("Open"));
    m_openButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_openButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_openButton->setMenu(m_reopen);
    bar->addWidget(m_openButton);
    bar->addSeparator();
    bar->addAction(action(C::NewPuzzle));
    bar->addAction(action(C::PlayPuzzle));
    // The tool bar's print button opens the print window under its own
    // caption; it is enabled with the menu's command.
    m_printButton = bar->addAction(ToolbarIcons::printPuzzle(), tr("Print Puzzle"));
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    // The enabled state is copied once here, because the changed signal below fires only on later
    // changes.
    m_printButton->setEnabled(action(C::PrintPuzzle)->isEnabled());
    connect(m_printButton, &QAction::triggered, this, [this] { printPuzzle(tr("Print")); });
    connect(action(C::PrintPuzzle), &QAction::changed, m_printButton,
        [this] { m_printButton->setEnabled(action(MainCommand::PrintPuzzle)->isEnabled()); });
    bar->addAction(action(C::DeletePuzzle));
}

qint64 MainWindow::selectedRecord() const
{
    const QList<QTreeWidgetItem *> selected = m_puzzles->selectedItems();
    // -1 means that no puzzle is selected; the commands check for it with record < 0. Otherwise
    // the result is the record number stored on the item.
    return selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toLongLong();
}

QString MainWindow::countPanelText() const { return m_countPanel->text(); }

QString MainWindow::filePanelText() const { return m_filePanel->text(); }

void MainWindow::updateTitle()
{
    setWindowTitle(kProgram);
    // The panel shows the collection path with native separators after a leading space.
    m_filePanel->setText(QLatin1Char(' ') + QDir::toNativeSeparators(collectionFile()));
}

void MainWindow::updateActions()
{
    using C = MainCommand;
    // The collection-level commands are always enabled, and the puzzle commands need a selected
    // puzzle. Play is also disabled while a player is being prepared. Print and Printer Setup also
    // need printerCount above zero.
    const bool puzzle = selectedRecord() >= 0;
    for (const C command : {C::NewCollection, C::OpenCollection, C::NewPuzzle, C::ImportPuzzle, C::ExportPuzzles,
             C::PuzzleShape, C::PageLayout})
        action(command)->setEnabled(true);
    for (const C command :
        {C::PuzzleWords, C::ModifyPuzzle, C::CopyPuzzle, C::DeletePuzzle, C::ExportPuzzle, C::SendPuzzle})
        action(command)->setEnabled(puzzle);
    action(C::PlayPuzzle)->setEnabled(puzzle && !m_preparingPlay);
    for (const C command : {C::PrintPuzzle, C::PrinterSetup})
        action(command)->setEnabled(puzzle && printerCount > 0);
}

void MainWindow::puzzleSelectionChanged()
{
    const qint64 record = selectedRecord();
    // The session learns of every selection, even when the preview below is left as it is.
    m_session.setSelectedRecord(record);
    // The file is read again only for another puzzle, or after the index
    // was rebuilt (the puzzle shown may have changed).
    if (record != m_previewRecord) {
        m_previewRecord = record;
        if (record < 0) {
            // With no puzzle selected, the preview is cleared.
            m_preview->showPuzzle(std::nullopt);
        } else if (const auto puzzle = m_session.read(record)) {
            m_preview->showPuzzle(*puzzle);
        } else {
            // A puzzle that can't be read shows its error inside the preview pane rather than in a
            // message box.
            m_preview->showProblem(puzzle.error().message);
        }
    }
    updateActions();
}

void MainWindow::reportIndexError(const IndexError &error)
{
    // The title is the same for both kinds; only the first line of the text tells whether a blank
    // file could not be created or the puzzles could not be loaded.
    const QString text = error.kind == IndexError::Kind::Create
        ? tr("Could not create a blank puzzle file due to the following error:\r\n")
        : tr("Could not load the puzzles due to the following error:\r\n");
    UiServices::show(this, tr("%1 Load Puzzle Error").arg(kProgram), text + error.error.message, MessageIcon::Error);
}

void MainWindow::showIndex()
{
    // The puzzle selected before the rebuild is selected again when the
    // category shown holds it, unless the operation named the puzzle to
    // select (a saved puzzle is selected under its category and title).
    const qint64 remembered = m_session.reselection().pending ? -1 : m_session.selectedRecord();
    const PuzzleIndex &index = m_session.index();
    // NoPreview makes the final puzzleSelectionChanged read the selected puzzle again, even when
    // its record number is unchanged.
    m_previewRecord = NoPreview;
    {
        // Signals are blocked while the lists are refilled, so categoryChanged and
        // puzzleSelectionChanged never run on half-built lists. showCategory and the final
        // puzzleSelectionChanged do their work once, afterwards.
        const QSignalBlocker a(m_categories);
        const QSignalBlocker b(m_puzzles);
        m_categories->clear();
        m_puzzles->clear();
        for (int i = 0; i < index.categoryNames().size(); ++i) {
            auto *item = new SortedItem(m_categories, {index.categoryNames()[i]});
            // Each item keeps its position in the index's category name list. titlesIn needs that
            // position, because the sorted list order differs from the index order.
            item->setData(0, Qt::UserRole, i);
        }
        // After sorting, the top item is the alphabetically first category. It becomes the
        // default, and showCategory replaces it when a reselection is pending.
        if (QTreeWidgetItem *first = m_categories->topLevelItem(0)) {
            first->setSelected(true);
            m_categories->setCurrentItem(first);
            m_categories->scrollToItem(first);
        }
    }
    m_shownCategory = -1;
    showCategory();
    // The earlier puzzle is found by record number rather than caption, so of two puzzles with the
    // same title the right one is selected.
    if (remembered >= 0) {
        const QSignalBlocker blocker(m_puzzles);
        for (int i = 0; i < m_puzzles->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_puzzles->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toLongLong() == remembered) {
                m_puzzles->clearSelection();
                item->setSelected(true);
                m_puzzles->setCurrentItem(item);
                m_puzzles->scrollToItem(item);
            }
        }
    }
    puzzleSelectionChanged();
}

void MainWindow::showCategory()
{
    // A pending reselection names the category and the title by caption. It is applied to both
    // lists below and then cleared in the session, so it acts only once.
    const Reselection reselect = m_session.reselection();
    if (reselect.pending) {
        const QSignalBlocker blocker(m_categories);
        selectByCaption(m_categories, reselect.category);
    }
    const QList<QTreeWidgetItem *> selected = m_categories->selectedItems();
    // The selected category's index position, or -1 when there is none, for example in an empty
    // collection.
    const int category = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
    m_shownCategory = category;
    {
        const QSignalBlocker blocker(m_puzzles);
        m_puzzles->clear();
        if (category >= 0) {
            for (const PuzzleTitle &t : m_session.index().titlesIn(category)) {
                auto *item = new SortedItem(m_puzzles, {t.title});
                item->setData(0, Qt::UserRole, t.record);
            }
        }
        // The title is looked up only after the list has been refilled for the chosen category.
        if (reselect.pending) {
            selectByCaption(m_puzzles, reselect.title);
            m_session.clearReselection();
        }
        // A list with puzzles always has one selected, so that what it holds
        // shows at once.
        if (m_puzzles->selectedItems().isEmpty()) {
            if (QTreeWidgetItem *first = m_puzzles->topLevelItem(0)) {
                first->setSelected(true);
                m_puzzles->setCurrentItem(first);
            }
        }
    }
    // Passing false keeps the selection unless the filter hides the selected category or puzzle;
    // in that case the first visible one is selected instead.
    applyFilter(false);
    const int n = m_puzzles->topLevelItemCount();
    // The count covers every puzzle of the category, including those the filter hides. Singular
    // and plural have separate texts, for example " 1 Puzzle" and " 3 Puzzles".
    m_countPanel->setText(n == 1 ? tr(" %1 Puzzle").arg(n) : tr(" %1 Puzzles").arg(n));
    // The minimum width is the text plus one 'W', so the panel grows to fit longer counts.
    m_countPanel->setMinimumWidth(
        m_countPanel->fontMetrics().horizontalAdvance(m_countPanel->text() + QLatin1Char('W')));
    // This runs explicitly because the selection changes above happened with the list's signals
    // blocked.
    puzzleSelectionChanged();
}

void MainWindow::categoryChanged()
{
    const QList<QTreeWidgetItem *> selected = m_categories->selectedItems();
    const int category = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
    // The puzzle list is rebuilt only when the selected category really changed. A selection
    // cleared and set again on the same category causes no refill.
    if (category != m_shownCategory)
        showCategory();
}

void MainWindow::updateReopenMenu()
{
    m_reopen->clear();
    const auto &places = m_config.settings.misc.lastFiles;
    // The stored recent files are turned into menu entries. Each entry opens its file through
    // switchCollection, which reports a file that no longer exists.
    const QStringList entries = RecentFiles({places.begin(), places.end()}).menuEntries();
    for (const QString &file : entries) {
        QAction *a = m_reopen->addAction(QDir::toNativeSeparators(file));
        connect(a, &QAction::triggered, this, [this, file] { switchCollection(file); });
    }
    m_reopen->setEnabled(!entries.isEmpty());
    if (m_openButton)
        m_openButton->setPopupMode(entries.isEmpty() ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

namespace {
// The overwrite prompt is asked only in Save mode. The current file is offered as the starting
// name.
FileDialogRequest collectionDialog(FileDialogRequest::Mode mode, const QString &title, const QString &current)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = title;
    request.filter = MainWindow::tr("Puzzle Collections (*.gw3)|*.gw3");
    request.defaultExtension = QStringLiteral("gw3");
    request.initialFile = current;
    request.promptOverwrite = mode == FileDialogRequest::Mode::Save;
    return request;
}
} // namespace

void MainWindow::newCollection()
{
    // If the file can't be created, the user may choose another place, which shows the dialog
    // again. No, or a cancelled dialog, ends the command.
    for (;;) {
        const auto chosen = UiServices::instance().fileDialog(this,
            collectionDialog(FileDialogRequest::Mode::Save, tr("Create New Puzzle Collection"), collectionFile()));
        if (!chosen)
            return;
        if (auto ok = m_session.newCollection(*chosen); !ok) {
            const auto again = UiServices::show(this, tr("Error"),
                tr("The following error occurred while creating the file:\r\n") + ok.error().message
                    + tr("\r\nWould you like to create the file in a different location?"),
                MessageIcon::Error, MessageButtons::YesNo);
            if (again == MessageAnswer::Yes)
                continue;
            return;
        }
        // After a successful creation the user is offered to write the first puzzle at once, which
        // runs the same path as New Puzzle.
        if (UiServices::show(this, tr("New Puzzle"),
                tr("Would you like to create your first puzzle now for this new puzzle collection?"),
                MessageIcon::Question, MessageButtons::YesNo)
            == MessageAnswer::Yes)
            newPuzzle();
        updateActions();
        return;
    }
}

void MainWindow::openCollection()
{
    const auto chosen = UiServices::instance().fileDialog(
        this, collectionDialog(FileDialogRequest::Mode::Open, tr("Open Puzzle Collection"), collectionFile()));
    if (!chosen)
        return;
    // Every failure to open gets the same "not a valid Crossword file" text, without further
    // detail.
    if (!m_session.openCollection(*chosen))
        UiServices::show(this, tr("%1 Open Puzzle Collection Error").arg(kProgram),
            tr("The file selected is not a valid Crossword file."), MessageIcon::Error);
}

void MainWindow::switchCollection(const QString &file)
{
    if (!m_session.switchCollection(file))
        UiServices::show(this, tr("%1 Error: File Does Not Exist").arg(kProgram),
            tr("The file, \"%1\", does not exist.").arg(QDir::toNativeSeparators(file)));
}

// Opens a file named from outside this window, such as a dropped collection. The window is
// restored and brought to the front first.
void MainWindow::openCollectionFile(const QString &file)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // A window open on the current file (the word list editor, a print)
    // finishes first; the file opens once it is closed.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
        // The attempt repeats every 500 ms, until no modal window other than this one is active.
        QTimer::singleShot(500, this, [this, file] { openCollectionFile(file); });
        return;
    }
    // A missing file goes through switchCollection, which reports that the file does not exist.
    if (!QFileInfo::exists(file)) {
        switchCollection(file);
        return;
    }
    if (!m_session.openCollection(file))
        UiServices::show(this, tr("%1 Open Puzzle Collection Error").arg(kProgram),
            tr("The file selected is not a valid Crossword file."), MessageIcon::Error);
}

void MainWindow::deletePuzzle()
{
    const QList<QTreeWidgetItem *> selected = m_puzzles->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    if (UiServices::show(this, tr("Delete"), tr("Are you sure you want to delete %1?").arg(item->text(0)),
            MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    const QList<QTreeWidgetItem *> category = m_categories->selectedItems();
    // What to select afterwards is worked out before the delete, from the category caption, the
    // list's captions and the deleted entry's row. The session then applies it when the index has
    // been rebuilt.
    const Reselection then = Reselection::afterDelete(category.isEmpty() ? QString() : category.first()->text(0),
        captionsOf(m_puzzles), m_puzzles->indexOfTopLevelItem(item));
    const qint64 record = item->data(0, Qt::UserRole).toLongLong();
    // A failed delete leaves the lists and commands as they were.
    if (auto ok = m_session.deletePuzzle(record, then); !ok) {
        UiServices::show(this, tr("%1 Delete Puzzle Error").arg(kProgram),
            tr("Could not delete the puzzle due to the following error:\r\n") + ok.error().message, MessageIcon::Error);
        return;
    }
    updateActions();
}

void MainWindow::copyPuzzle()
{
    const qint64 record = selectedRecord();
    if (record < 0)
        return;
    // The session prepares the copy first; the word list editor then opens on it under a "copy"
    // caption.
    if (auto ok = m_session.copyPuzzle(record); !ok) {
        UiServices::show(this, tr("%1 Copy Puzzle Error").arg(kProgram),
            tr("Unable to access word list file due to the following error:\r\n") + ok.error().message,
            MessageIcon::Error);
        return;
    }
    editWordList(tr("Create New Puzzle (copy of existing puzzle)"));
}

void MainWindow::modifyPuzzle()
{
    const qint64 record = selectedRecord();
    if (record < 0)
        return;
    // The puzzle is loaded into the session before the editor opens, and the editor works on the
    // session's copy.
    if (auto ok = m_session.openPuzzle(record); !ok) {
        UiServices::show(this, tr("%1 Modify Puzzle Error").arg(kProgram),
            tr("Could not access the word list file due to the following error:\r\n\r\n") + ok.error().message,
            MessageIcon::Error);
        return;
    }
    editWordList(tr("Modify Existing Puzzle"));
}

void MainWindow::addWords()
{
    const qint64 record = selectedRecord();
    if (record < 0)
        return;
    // Adding words needs the puzzle loaded into the session just as Modify does, but it runs the
    // manual word addition instead of the editor.
    if (auto ok = m_session.openPuzzle(record); !ok) {
        UiServices::show(this, tr("%1 Add Words Error").arg(kProgram),
            tr("Could not access the word list file due to the following error:\r\n") + ok.error().message,
            MessageIcon::Error);
        return;
    }
    ManualWordAddition::addTo(m_session, this);
}

void MainWindow::newPuzzle()
{
    // The session starts a fresh puzzle before the editor opens. The commands are refreshed from
    // the selection once the editor has closed.
    m_session.newPuzzle();
    editWordList(tr("Create New Puzzle"));
    updateActions();
}

void MainWindow::editWordList(const QString &caption)
{
    WordListEditor editor(m_session, caption, this);
    m_runWordListEditor(editor);
}

void MainWindow::printPuzzle(const QString &caption)
{
    // Printing to a PDF file counts among the printers, so this only
    // happens where not even that is possible.
    if (printerCount <= 0) {
        UiServices::show(this, tr("%1 Print Puzzle Error").arg(kProgram),
            tr("You cannot print this puzzle as there are no printers currently defined."));
        return;
    }
    const qint64 record = selectedRecord();
    if (record < 0) {
        UiServices::show(
            this, tr("%1 Print Error").arg(kProgram), tr("No puzzle selected. Please select a puzzle first."));
        return;
    }
    // The puzzle is read to be shown; the puzzle being edited stays.
    const auto puzzle = m_session.read(record);
    if (!puzzle) {
        UiServices::show(this, tr("%1 Print Puzzle Error").arg(kProgram),
            tr("Could not load the puzzle due to the following error:\r\n") + puzzle.error().message);
        return;
    }
    // A puzzle whose grid has never been generated has nothing to print, so it is refused before
    // the print window opens.
    if (!puzzle->canBeOutput()) {
        UiServices::show(this, tr("%1 Warning").arg(kProgram),
            tr("A puzzle has never been generated for this word/clue list. Please create the puzzle first"),
            MessageIcon::Error);
        return;
    }
    // The print options window works on its own copy of the record.
    PrintOptionsDialog dialog(m_session, printer(), *puzzle, caption, this);
    dialog.exec();
}

// Page setup works on the same printer object that printPuzzle passes on, so the choices made here
// apply to later prints.
void MainWindow::printerSetup() { UiServices::instance().pageSetupDialog(this, printer()); }

namespace {
// The files of other crossword programs, after Gridwright's own.
const QString kExchangeFilters = QStringLiteral("ipuz (*.ipuz)|*.ipuz|Across Lite (*.puz)|*.puz");
} // namespace

void MainWindow::exportPuzzle()
{
    const QString caption = tr("%1 Export Puzzle Error").arg(kProgram);
    const qint64 selected = selectedRecord();
    if (selected < 0) {
        UiServices::show(this, caption, tr("No puzzle selected. Please select a puzzle first."));
        return;
    }
    // The record is read straight from the collection file rather than through the session, so the
    // puzzle being edited is not touched.
    const auto record = PuzzleCollectionFile(collectionFile()).read(selected);
    if (!record) {
        UiServices::show(this, caption,
            tr("The following error occurred while reading the puzzle collection:\r\n") + record.error().message,
            MessageIcon::Error);
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Export Puzzle");
    request.filter = tr("Crossword Files (*.gw3)|*.gw3|") + kExchangeFilters;
    request.defaultExtension = QStringLiteral(".gw3");
    request.promptOverwrite = true;
    // The extension follows the filter the user picks, so choosing ipuz or Across Lite changes the
    // type of file written.
    request.extensionFromFilter = true;
    // The dialog starts from the file last used for an export, which is kept in the
    // lastExportPuzzleFile setting.
    const auto chosen = chooseRememberedFile(this, request, m_config, &Settings::Misc::lastExportPuzzleFile);
    if (!chosen)
        return;
    // Writing the one puzzle over the open file would lose all the others.
    if (WriteRule::sameFile(*chosen, collectionFile())) {
        UiServices::show(
            this, caption, tr("Export File cannot be the same as the currently open file."), MessageIcon::Error);
        return;
    }
    const QString failed = tr("The following error occurred while exporting the puzzle:\r\n");
    // A name in no exchange format is written as a collection file holding this one record. Only
    // exchange formats need a generated grid, which is checked below.
    if (!exchangeFormatOf(*chosen)) {
        // The record as it is, alone in a collection file.
        if (auto ok = PuzzleTransfer::exportRecord(*record, *chosen); !ok)
            UiServices::show(this, caption, failed + ok.error().message, MessageIcon::Error);
        return;
    }
    if (!record->canBeOutput()) {
        UiServices::show(this, caption,
            tr("A puzzle has never been generated for this word/clue list. Please create the puzzle first"),
            MessageIcon::Error);
        return;
    }
    if (auto ok = exportPuzzleFile(*record, *chosen); !ok) {
        // A refusal shows its own message alone. Any other failure gets the "error occurred while
        // exporting" prefix in front of it.
        UiServices::show(this, caption,
            ok.error().kind == ExchangeError::Kind::Refused ? ok.error().message : failed + ok.error().message,
            MessageIcon::Error);
    }
}

void MainWindow::exportPuzzles()
{
    const QString source = collectionFile();
    // The dialog lists the open file's puzzles and calls back with the chosen record numbers and
    // the target file.
    PuzzleTransferDialog dialog(
        m_config, PuzzleTransferDialog::Direction::Export, source, PuzzleTransfer::listPuzzles(source),
        [&](const std::vector<qint64> &records, const QString &target) {
            // source is captured by reference; this is sound only because the dialog runs modally
            // inside this scope.
            return PuzzleTransfer::exportRecords(source, records, target);
        },
        this, source);
    dialog.exec();
}

void MainWindow::importPuzzle()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Import Puzzles");
    // The filters are "description|pattern" pairs joined by '|'. The first pair gathers every
    // supported extension in one entry.
    request.filter = tr("All Supported Files|*.gw3;*.gwk;*.ipuz;*.puz|Puzzle Collections (*.gw3)|*.gw3|")
        + tr("16 bit Gridwright Files (*.gwk)|*.gwk|") + tr("Crossword Files (*.ipuz;*.puz)|*.ipuz;*.puz|")
        + kExchangeFilters;
    request.defaultExtension = QStringLiteral("gw3");
    // The dialog starts from the file last used for an import, which is kept in the
    // lastImportPuzzleFile setting.
    const auto chosen = chooseRememberedFile(this, request, m_config, &Settings::Misc::lastImportPuzzleFile);
    if (!chosen)
        return;
    importFile(*chosen);
}

void MainWindow::importFile(const QString &file)
{
    const QString refused = tr("%1 Import Puzzle Error").arg(kProgram);
    // importKindOf picks the route: an older format, an exchange format, another collection, or
    // refusal.
    switch (PuzzleTransfer::importKindOf(file)) {
    case ImportKind::OlderFormat:
        importOlderPuzzle(file);
        break;
    case ImportKind::Exchange:
        importExchangePuzzle(file);
        break;
    case ImportKind::Unknown:
        UiServices::show(
            this, refused, tr("The file selected is not a valid Gridwright file."), MessageIcon::Information);
        return;
    case ImportKind::Collection: {
        if (WriteRule::sameFile(file, collectionFile())) {
            UiServices::show(
                this, refused, tr("Import File cannot be the same as the currently open file."), MessageIcon::Error);
            return;
        }
        const QString source = file;
        // The dialog lists the source's puzzles. The callback ignores the target, because the
        // chosen records join the open collection.
        PuzzleTransferDialog dialog(
            m_config, PuzzleTransferDialog::Direction::Import, source, PuzzleTransfer::listPuzzles(source),
            [&](const std::vector<qint64> &records, const QString &) {
                // The category and puzzle shown stay selected.
                const auto category = m_categories->selectedItems();
                const auto puzzle = m_puzzles->selectedItems();
                const QString selectedCategory = category.isEmpty() ? QString() : category.first()->text(0);
                const QString selectedTitle = puzzle.isEmpty() ? QString() : puzzle.first()->text(0);
                // The current category and puzzle are recorded as captions together with the
                // current captions, so the session can select them again after the import rebuilds
                // the index.
                const Reselection then = Reselection::afterAppend(category.isEmpty() ? nullptr : &selectedCategory,
                    captionsOf(m_categories), puzzle.isEmpty() ? nullptr : &selectedTitle, captionsOf(m_puzzles));
                return m_session.importPuzzles(source, records, then);
            },
            this);
        dialog.exec();
        break;
    }
    }
    // This is reached after every import route except the refused ones, which return early.
    updateActions();
}

void MainWindow::openOrImportDropped(const QString &file)
{
    // A dropped collection is opened in place of the current one; every other kind is imported
    // into it.
    if (PuzzleTransfer::importKindOf(file) == ImportKind::Collection) {
        openCollectionFile(file);
        return;
    }
    importFile(file);
}

namespace {
// The one local file of a drag, or nothing.
std::optional<QString> droppedFile(const QMimeData *data)
{
    // Only a drag carrying exactly one URL, and that URL a local file, counts.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return std::nullopt;
    return data->urls().first().toLocalFile();
}
} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const auto file = droppedFile(event->mimeData());
    // Qt delivers a drop only after its drag enter was accepted, so files of unknown kind are
    // turned away here and never reach dropEvent.
    if (file && PuzzleTransfer::importKindOf(*file) != ImportKind::Unknown)
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const auto file = droppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    // Acted on once the drop is over: the import may open its own window.
    QTimer::singleShot(0, this, [this, path = *file] { openOrImportDropped(path); });
}

// A category stays visible when its name or any of its titles contains the filter text, ignoring
// case. Inside the selected category, every puzzle shows if the category's name matches; otherwise
// only the matching titles show. For example, with "sea", a category "Ocean" holding "Sea Life"
// and "Reefs" stays, and only "Sea Life" shows in it.
void MainWindow::applyFilter(bool selectIfNone)
{
    bool selectFirstCategory = false;
    // The text is trimmed; empty text shows everything again.
    const QString text = m_filter ? m_filter->text().trimmed() : QString();
    const auto holds = [&text](const QString &s) { return s.contains(text, Qt::CaseInsensitive); };
    const PuzzleIndex &index = m_session.index();
    {
        const QSignalBlocker blocker(m_categories);
        bool lost = false;
        for (int i = 0; i < m_categories->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_categories->topLevelItem(i);
            bool shown = text.isEmpty() || holds(item->text(0));
            if (!shown) {
                // Titles are searched only when the category's own name does not match.
                for (const PuzzleTitle &t : index.titlesIn(item->data(0, Qt::UserRole).toInt()))
                    shown = shown || holds(t.title);
            }
            item->setHidden(!shown);
            if (!shown && item->isSelected()) {
                item->setSelected(false);
                lost = true;
            }
        }
        // The first visible category is chosen when the selected one was just hidden, or when the
        // caller asked for a selection and none exists.
        selectFirstCategory = lost || (selectIfNone && m_categories->selectedItems().isEmpty());
    }
    // The category shown is one the filter leaves.
    if (selectFirstCategory) {
        for (int i = 0; i < m_categories->topLevelItemCount(); ++i) {
            if (QTreeWidgetItem *item = m_categories->topLevelItem(i); !item->isHidden()) {
                item->setSelected(true); // a new category shows its puzzles through categoryChanged
                m_categories->setCurrentItem(item);
                break;
            }
        }
    }
    const QList<QTreeWidgetItem *> category = m_categories->selectedItems();
    // A category whose name matches shows all of its puzzles; otherwise each title is tested on
    // its own.
    const bool wholeCategory = text.isEmpty() || (!category.isEmpty() && holds(category.first()->text(0)));
    bool changed = false;
    {
        const QSignalBlocker blocker(m_puzzles);
        QTreeWidgetItem *firstShown = nullptr;
        for (int i = 0; i < m_puzzles->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_puzzles->topLevelItem(i);
            const bool shown = wholeCategory || holds(item->text(0));
            item->setHidden(!shown);
            if (!shown && item->isSelected()) {
                item->setSelected(false);
                changed = true;
            }
            if (shown && !firstShown)
                firstShown = item;
        }
        // The first visible puzzle is selected when the selected one was hidden, or when the
        // caller asked for a selection and none exists.
        if ((changed || selectIfNone) && m_puzzles->selectedItems().isEmpty() && firstShown) {
            firstShown->setSelected(true);
            m_puzzles->setCurrentItem(firstShown);
            changed = true;
        }
    }
    // This runs only when this function changed the puzzle selection, because the list's signals
    // were blocked above.
    if (changed)
        puzzleSelectionChanged();
}

void MainWindow::importOlderPuzzle(const QString &file)
{
    const auto imported = m_session.importOlderPuzzle(file);
    // A successful import shows nothing here; the session's own signals refresh the lists.
    if (imported)
        return;
    const OlderImportError &e = imported.error();
    // Each kind has its own text: a corrupt file gets a fixed message, while read and write
    // failures show the underlying message after their prefix.
    switch (e.kind) {
    case OlderImportError::Kind::Corrupt:
        UiServices::show(this, tr("%1 Import Puzzle Error").arg(kProgram),
            tr("Puzzle file is corrupt or incompatible. Import aborted."), MessageIcon::Error);
        break;
    case OlderImportError::Kind::Read:
        UiServices::show(this, tr("%1 Import Error").arg(kProgram),
            tr("The puzzle could not be imported due to the following error:\r\n\r\n") + e.message, MessageIcon::Error);
        break;
    case OlderImportError::Kind::Write:
        UiServices::show(this, tr("%1 Import Error").arg(kProgram),
            tr("Could not save the puzzle due to the following error:\r\n\r\n") + e.message, MessageIcon::Error);
        break;
    }
}

void MainWindow::importExchangePuzzle(const QString &file)
{
    const auto imported = m_session.importPuzzle(file);
    if (imported) {
        // Once, for everything the collection could not keep of the file.
        if (!imported->warnings.isEmpty())
            UiServices::show(this, tr("%1 Import Puzzle").arg(kProgram),
                tr("Imported with changes: %1").arg(imported->warnings.join(QLatin1Char(' '))), MessageIcon::Warning);
        return;
    }
    const ExchangeError &e = imported.error();
    // A refusal shows the session's message as it is. Read and write failures get a prefix that
    // says which of the two went wrong.
    if (e.kind == ExchangeError::Kind::Refused)
        UiServices::show(this, tr("%1 Import Puzzle Error").arg(kProgram), e.message, MessageIcon::Error);
    else
        UiServices::show(this, tr("%1 Import Error").arg(kProgram),
            (e.kind == ExchangeError::Kind::Read
                    ? tr("The puzzle could not be imported due to the following error:\r\n\r\n")
                    : tr("Could not save the puzzle due to the following error:\r\n\r\n"))
                + e.message,
            MessageIcon::Error);
}

namespace {
FileDialogRequest configurationDialog(FileDialogRequest::Mode mode, const QString &title)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = title;
    // Besides configuration files, the dialog also offers all files.
    request.filter = MainWindow::tr("Configuration Files (*.wcfg)|*.wcfg|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("wcfg");
    request.promptOverwrite = mode == FileDialogRequest::Mode::Save;
    return request;
}
} // namespace

void MainWindow::importConfiguration()
{
    const auto chosen = UiServices::instance().fileDialog(
        this, configurationDialog(FileDialogRequest::Mode::Open, tr("Import Program Settings")));
    if (!chosen)
        return;
    // The wait cursor covers both the import and the refresh, and is restored before any message
    // box appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto message = m_config.importConfiguration(*chosen);
    // Program data and fonts are refreshed whether or not the import returned an error message.
    prepareProgramData();
    QGuiApplication::restoreOverrideCursor();
    if (message)
        UiServices::show(this, message->caption, message->text, MessageIcon::Error);
}

void MainWindow::exportConfiguration()
{
    const auto chosen = UiServices::instance().fileDialog(
        this, configurationDialog(FileDialogRequest::Mode::Save, tr("Export Program Settings")));
    if (!chosen)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto message = m_config.exportConfiguration(*chosen);
    QGuiApplication::restoreOverrideCursor();
    if (message)
        UiServices::show(this, message->caption, message->text, MessageIcon::Error);
}

QList<DictionaryChoice> MainWindow::dictionaryChoices() const
{
    // Only the languages whose word lists are installed.
    QList<DictionaryChoice> choices;
    for (const Dictionaries::InstalledLanguage &l :
        Dictionaries::installedLanguages(Dictionaries::SearchPaths::standard(programFolder())))
        choices.append({l.name, l.code, l.hasThesaurus, l.thesaurusNote});
    return choices;
}

void MainWindow::preferences()
{
    PreferencesDialog::Options options;
    // The dialog gets a copy of the settings and their defaults, so nothing changes until the
    // callback below runs.
    options.settings = m_config.settings;
    options.defaults = m_config.defaults();
    options.dictionaries = dictionaryChoices();
    options.showFonts = m_config.settings.advOptions.selectFonts;
    options.programFolder = programFolder();
    options.playSound = soundPlayer;
    options.positions = &m_config;
    PreferencesDialog dialog(
        options,
        [this](const Settings &edited) {
            PreferencesDialog::copyEdited(edited, m_config.settings);
            m_config.saveAll();
            // Read back as every start reads them: a folder typed without
            // its trailing separator is stored so, but used with it.
            m_config.loadAll();
        },
        this);
    AppearanceFonts::apply(&dialog, m_config.settings.appearance);
    // After the dialog returns, program data and fonts are refreshed again, whether or not
    // anything was applied.
    m_runPreferences(dialog);
    prepareProgramData();
}

QString MainWindow::bugReporter() const
{
    // The bug reporter is looked up from the executable folder and the common program files
    // folder, and the portable flag takes part in the lookup too.
    return BugReporter::locate(
        m_session.executableFolder(), m_config.environment().folders.commonProgramFiles, m_config.isPortable());
}

void MainWindow::configureBugReporter()
{
    m_startProgram(bugReporter(), BugReporter::configureArguments(kProgram, kWebBase));
}

void MainWindow::offerCrashReport(const QString &logFile)
{
    const MessageAnswer answer = UiServices::show(this, kProgram,
        tr("%1 ended unexpectedly the last time it ran. The error log was saved as:\r\n    %2\r\n\r\n"
           "Do you want to open the bug reporter to send the report?")
            .arg(kProgram, QDir::toNativeSeparators(logFile)),
        MessageIcon::Question, MessageButtons::YesNo);
    // Only a Yes starts the bug reporter, with the log file among its report arguments.
    if (answer == MessageAnswer::Yes)
        m_startProgram(bugReporter(), BugReporter::reportArguments(kProgram, logFile, QString()));
}

void MainWindow::showProgramInformation()
{
    // At most one information window is opened from here; a second request brings the open one to
    // the front instead.
    if (ProgramInformationWindow *open = ProgramInformationWindow::openWindow()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const ProgramVersion v = currentProgramVersion();
    const Settings &s = m_config.settings;
    ProgramInformationWindow::Facts f;
    f.productName = kProgram;
    f.programVersion = kProgram + versionLabel(v)
        + QStringLiteral(" (%1.%2.%3.%4)").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
    f.programFolder = programFolder();
    f.settingsLocation
        = m_config.locationName() + QStringLiteral(" (") + m_config.locationPath(DataScope::PerUserRoam) + u')';
    f.systemName = QSysInfo::prettyProductName();
    f.reportNumber = s.program.reportNumber;
    f.crashFolder = s.filePaths.errorPath;
    f.trace = m_errorLog ? m_errorLog->trace() : QString();
    f.otherVariables = {{tr("Number of Uses"), QString::number(s.program.uses)},
        {tr("Printers"), QString::number(printerCount)}, {QStringLiteral("ScaleX"), QString::number(screenScaleX)},
        {QStringLiteral("ScaleY"), QString::number(screenScaleY)}};
    const StandardFolders &d = m_config.environment().folders;
    const QString autostart = QStringLiteral("/autostart");
    f.folders = {{QStringLiteral("My Documents"), d.documents}, {QStringLiteral("Shared Documents"), d.commonDocuments},
        {QStringLiteral("Common Documents"), d.commonDocuments}, {QStringLiteral("Application Data"), d.roamingAppData},
        {QStringLiteral("Local Application Data"), d.localAppData},
        {QStringLiteral("Common Application Data"), d.commonAppData},
        {QStringLiteral("Common Application Data #2"), d.commonAppData},
        {QStringLiteral("Program Files"), d.programFiles},
        {QStringLiteral("Common Program Files"), d.commonProgramFiles},
        {QStringLiteral("Common Program Files #2"), d.commonProgramFiles},
        {QStringLiteral("Temporary directory"), d.temp}, {QStringLiteral("Desktop"), d.desktop},
        {QStringLiteral("Startup directory"), d.roamingAppData + autostart},
        {QStringLiteral("Common Startup directory"), d.commonAppData + autostart}};
    f.printers = QPrinterInfo::availablePrinterNames();
    // "PDF file" is always added as the last printer.
    f.printers << tr("PDF file");
    const int current = int(f.printers.indexOf(QPrinterInfo::defaultPrinterName()));
    // The current printer is the default printer's 1-based position. If the default isn't listed,
    // it falls back to the list's length, which is the PDF entry. For example, with {A, B, PDF
    // file} and default B the value is 2; with no default it is 3.
    f.currentPrinter = current >= 0 ? current + 1 : int(f.printers.size());
    auto *window = new ProgramInformationWindow(f, this);
    // The window deletes itself when closed and isn't kept by this window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void MainWindow::playPuzzle()
{
    // One player for one request: while a player is being prepared the
    // command is disabled, and the clicks of the burst that started one
    // (a double click on the button) start no second player.
    if (m_preparingPlay || (m_playStarted.isValid() && m_playStarted.elapsed() < QApplication::doubleClickInterval()))
        return;
    // The flag is set and the commands refreshed before PlayCommand::run, so Play is disabled for
    // as long as it runs.
    m_preparingPlay = true;
    updateActions();
    const QList<QTreeWidgetItem *> category = m_categories->selectedItems();
    const bool started = PlayCommand::run(
        this, m_session, category.isEmpty() ? std::nullopt : std::optional<QString>(category.first()->text(0)));
    // The time is recorded only when a player actually started, so a failed attempt doesn't block
    // an immediate retry.
    if (started)
        m_playStarted.start();
    m_preparingPlay = false;
    updateActions();
}

void MainWindow::prepareProgramData()
{
    m_session.prepareProgramData();
    AppearanceFonts::apply(this, m_config.settings.appearance);
}

void MainWindow::showHelp(const QString &keyword) { HelpPages::show(this, programFolder(), keyword); }

// The page name is lowercased and appended to the web base, then opened in the user's browser.
void MainWindow::openWebPage(const QString &page) { UiServices::instance().openUrl(QUrl(kWebBase + page.toLower())); }

void MainWindow::about()
{
    AboutDialog box(m_config.isPortable(), this);
    box.exec();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a right-button press with no other button and no modifier is taken over; every other
    // event goes on to the list as usual.
    if (watched == m_puzzles->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton && mouse->buttons() == Qt::RightButton
            && mouse->modifiers() == Qt::NoModifier) {
            // The entry under the pointer becomes the selected one (none on
            // empty space), then the popup opens there.
            QTreeWidgetItem *item = m_puzzles->itemAt(mouse->position().toPoint());
            m_puzzles->clearSelection();
            if (item) {
                item->setSelected(true);
                m_puzzles->setCurrentItem(item);
            }
            updateActions();
            m_popup->popup(m_puzzles->viewport()->mapToGlobal(mouse->position().toPoint()));
            // Returning true keeps the press from the list, so its own handling doesn't change the
            // selection again after the lines above.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::firstShown()
{
    // Program data is prepared before the index is shown again.
    prepareProgramData();
    // The puzzle selected when the program was last closed, if the file
    // still holds it.
    const auto &last = m_config.settings.mainWindow;
    if (!last.selectedCategory.isEmpty()) {
        // The category and puzzle saved at the last close are selected by caption through a
        // one-time reselection, which showCategory applies and then clears.
        m_session.setReselection({true, last.selectedCategory, last.selectedPuzzle});
        showIndex();
    }
    // The temporary folder is prepared after the lists are shown, so its messages appear over a
    // filled window.
    prepareTempFolder();
    updateTitle();
    updateActions();
}

bool MainWindow::closeOtherWindows()
{
    // The window on top first, each through its own close: a window with
    // changes asks whether to save them, and one that stays open (Cancel)
    // keeps the program running.
    while (QWidget *top = QApplication::activeModalWidget()) {
        // The loop ends when this window itself is the top modal window, when a window refuses to
        // close, or when it stays the active modal one (for example, its user pressed Cancel). Any
        // of these keeps the program running.
        if (top == this || !top->close() || top == QApplication::activeModalWidget())
            return false;
    }
    // QPointer is used because closing one window may delete others in the list before their turn
    // comes.
    QList<QPointer<QWidget>> others;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            others << w;
    }
    for (const QPointer<QWidget> &w : std::as_const(others)) {
        // Windows already deleted or hidden by an earlier close are skipped.
        if (w && w->isVisible() && !w->close())
            return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!closeOtherWindows()) {
        event->ignore();
        return;
    }
    // The category list's width is saved for the splitter's starting sizes at the next start.
    m_config.settings.mainWindow.categoryWidth = m_categories->width();
    const QList<QTreeWidgetItem *> category = m_categories->selectedItems();
    const QList<QTreeWidgetItem *> puzzle = m_puzzles->selectedItems();
    // The selection is saved as captions, which firstShown matches again ignoring case at the next
    // start.
    m_config.settings.mainWindow.selectedCategory = category.isEmpty() ? QString() : category.first()->text(0);
    m_config.settings.mainWindow.selectedPuzzle = puzzle.isEmpty() ? QString() : puzzle.first()->text(0);
    // All settings groups are saved before the window actually closes.
    m_config.saveAll();
    QMainWindow::closeEvent(event);
}

} // namespace gw
