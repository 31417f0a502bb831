#include "ui/app/MainWindow.h"

#include "core/layout/PageLayoutFile.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/puzzle/RecentFiles.h"
#include "core/text/Cp1252.h"
#include "core/text/UniqueName.h"
#include "ui/app/AboutDialog.h"
#include "ui/app/ToolbarIcons.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace gw {

namespace {

const QString kProgram = QStringLiteral("Gridwright");
const QString kWebBase = QStringLiteral("https://www.gridwright.example/");

// Entries sort as the lists of the program always have: by caption,
// ignoring letter case.
class SortedItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int c = Cp1252::compareIgnoreCase(text(0), other.text(0));
        return c != 0 ? c < 0 : text(0) < other.text(0);
    }
};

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

} // namespace

MainWindow::MainWindow(AppSettings &config, QWidget *parent)
    : QMainWindow(parent)
    , m_config(config)
    , m_fitSlots(std::make_unique<FitSlots>())
{
    setObjectName(QStringLiteral("MainWin"));
    setProperty("helpKeyword", QStringLiteral("main_window"));
    setWindowTitle(kProgram);
    setWindowIcon(ToolbarIcons::programIcon());
    resize(644, 419 + 80);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(1);
    m_categories = makeList(QStringLiteral("Categories"), splitter);
    m_categories->setObjectName(QStringLiteral("lvwCategories"));
    m_puzzles = makeList(QStringLiteral("Puzzles"), splitter);
    m_puzzles->setObjectName(QStringLiteral("lvwPuzzles"));
    splitter->addWidget(m_categories);
    splitter->addWidget(m_puzzles);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({m_config.settings.mainWindow.categoryWidth, 480});
    setCentralWidget(splitter);

    m_countPanel = new QLabel(this);
    m_countPanel->setMinimumWidth(125);
    m_filePanel = new QLabel(this);
    statusBar()->addWidget(m_countPanel);
    statusBar()->addWidget(m_filePanel, 1);

    buildMenus();
    buildToolbar();

    connect(m_categories, &QTreeWidget::itemSelectionChanged, this, [this] { categoryChanged(); });
    connect(m_puzzles, &QTreeWidget::itemSelectionChanged, this, [this] { updateActions(); });
    connect(m_puzzles, &QTreeWidget::itemActivated, this, [this] {
        if (action(QStringLiteral("ModifyPuzzle"))->isEnabled())
            action(QStringLiteral("ModifyPuzzle"))->trigger();
    });
    m_puzzles->viewport()->installEventFilter(this);

    // The start counter and the version of the program that ran last.
    m_config.settings.program.version = QStringLiteral("%1.%2.%3.%4")
                                            .arg(GW_VERSION_MAJOR)
                                            .arg(GW_VERSION_MINOR)
                                            .arg(GW_VERSION_RELEASE)
                                            .arg(GW_VERSION_BUILD);
    ++m_config.settings.program.uses;
    m_config.save(SettingsGroup::Program);
    if (m_config.isPortable()) {
        action(QStringLiteral("ImportConfiguration"))->setVisible(false);
        action(QStringLiteral("ExportConfiguration"))->setVisible(false);
    }
    QDir().mkpath(tempFolder());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        screenScaleX = screen->logicalDotsPerInchX() / 96.0;
        screenScaleY = screen->logicalDotsPerInchY() / 96.0;
    }

    // The defaults tool asks for a reload through this server, named after
    // the process.
    m_reloadServer = new QLocalServer(this);
    const QString serverName = QStringLiteral("gridwright-%1").arg(QCoreApplication::applicationPid());
    QLocalServer::removeServer(serverName);
    if (m_reloadServer->listen(serverName)) {
        connect(m_reloadServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_reloadServer->nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().contains("0x0600"))
                        reloadSettings();
                });
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    updateTitle();
    updateActions();
}

MainWindow::~MainWindow() = default;

bool MainWindow::quickStartAvailable() const
{
    return QFileInfo::exists(programFolder() + QStringLiteral("gwkQuickStart.html"));
}

void MainWindow::openQuickStartIfWanted()
{
    if (quickStartAvailable() && !m_config.settings.loadQuickStart)
        QDesktopServices::openUrl(QUrl::fromLocalFile(programFolder() + QStringLiteral("gwkQuickStart.html")));
}

QString MainWindow::tempFolder() const
{
    return QDir(m_config.environment().folders.temp).filePath(QStringLiteral("Quillborne Software/Crossword"))
        + QDir::separator();
}

void MainWindow::cleanTempFolder()
{
    QDir folder(tempFolder());
    if (!folder.exists())
        return;
    if (!folder.removeRecursively())
        UiServices::show(this, QString(),
            QStringLiteral("Error deleting files from:\r\n    %1\r\n\r\nError Message: \r\nThe folder "
                           "could not be emptied")
                .arg(QDir::toNativeSeparators(tempFolder())));
}

void MainWindow::reloadSettings()
{
    m_config.loadAll();
    prepareProgramData();
    updateTitle();
    updateActions();
}

void MainWindow::restoreDefaults()
{
    const QString tool = programFolder() + QStringLiteral("gridwright-defaults");
    if (!QFileInfo::exists(tool)) {
        UiServices::show(this, kProgram + QStringLiteral(" Restore Defaults Error"),
            QStringLiteral("The file, \"%1,\" does not exist.\r\nPlease reinstall the program in order "
                           "to recreate this file.")
                .arg(QDir::toNativeSeparators(tool)),
            MessageIcon::Error);
        return;
    }
    QProcess::startDetached(tool, {QString::number(QCoreApplication::applicationPid())});
}

QString MainWindow::programFolder() const { return m_config.environment().programFolder + QDir::separator(); }

QString MainWindow::collectionFile() const { return m_config.settings.filePaths.lastGroup; }

QAction *MainWindow::addCommand(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    if (menu)
        menu->addAction(a);
    m_actions[name] = a;
    return a;
}

QAction *MainWindow::action(const QString &name) const
{
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(addCommand(file, QStringLiteral("NewGroup"), QStringLiteral("&New Puzzle Collection File..."),
                QKeySequence(QStringLiteral("Ctrl+N"))),
        &QAction::triggered, this, [this] { newCollection(); });
    connect(addCommand(file, QStringLiteral("OpenGroup"), QStringLiteral("&Open Puzzle Collection File..."),
                QKeySequence(QStringLiteral("Ctrl+O"))),
        &QAction::triggered, this, [this] { openCollection(); });
    file->addSeparator();
    m_reopen = file->addMenu(QStringLiteral("&Reopen"));
    file->addSeparator();
    addCommand(
        file, QStringLiteral("ImportPuzzle"), QStringLiteral("&Import..."), QKeySequence(QStringLiteral("Ctrl+I")));
    addCommand(file, QStringLiteral("ExportPuzzles"), QStringLiteral("&Export Puzzles..."),
        QKeySequence(QStringLiteral("Ctrl+E")));
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("PrintPuzzle"), QStringLiteral("Print Puzzle"),
                QKeySequence(QStringLiteral("Ctrl+P"))),
        &QAction::triggered, this, [this] { printPuzzle(QStringLiteral("Print puzzle")); });
    addCommand(file, QStringLiteral("PrinterSetup"), QStringLiteral("Printer &Setup..."),
        QKeySequence(QStringLiteral("Ctrl+S")));
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("Exit"), QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Ctrl+X"))),
        &QAction::triggered, this, &QWidget::close);

    QMenu *puzzle = menuBar()->addMenu(QStringLiteral("&Puzzle"));
    connect(addCommand(puzzle, QStringLiteral("NewPuzzle"), QStringLiteral("New Puzzle")), &QAction::triggered, this,
        [this] { newPuzzle(); });
    addCommand(puzzle, QStringLiteral("ModifyPuzzle"), QStringLiteral("&Modify Puzzle..."),
        QKeySequence(QStringLiteral("Ctrl+M")));
    connect(addCommand(puzzle, QStringLiteral("CopyPuzzle"), QStringLiteral("&Copy Puzzle..."),
                QKeySequence(QStringLiteral("Ctrl+C"))),
        &QAction::triggered, this, [this] { copyPuzzle(); });
    connect(addCommand(puzzle, QStringLiteral("DeletePuzzle"), QStringLiteral("Delete Puzzle")), &QAction::triggered,
        this, [this] { deletePuzzle(); });
    addCommand(puzzle, QStringLiteral("PlayPuzzle"), QStringLiteral("Play Puzzle"));
    connect(addCommand(puzzle, QStringLiteral("SendPuzzle"), QStringLiteral("Send Puzzle to...")), &QAction::triggered,
        this, [this] { printPuzzle(QStringLiteral("Send puzzle to")); });

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    addCommand(
        edit, QStringLiteral("PageLayout"), QStringLiteral("&Page Layout..."), QKeySequence(QStringLiteral("Ctrl+L")));
    addCommand(edit, QStringLiteral("PuzzleShape"), QStringLiteral("Puzzle &Shape..."),
        QKeySequence(QStringLiteral("Ctrl+H")));
    edit->addSeparator();
    addCommand(edit, QStringLiteral("PuzzleWords"), QStringLiteral("Puzzle &Words..."),
        QKeySequence(QStringLiteral("Ctrl+F")));

    QMenu *options = menuBar()->addMenu(QStringLiteral("&Options"));
    addCommand(options, QStringLiteral("AddToDictionary"), QStringLiteral("&Add to Dictionary..."),
        QKeySequence(QStringLiteral("Ctrl+T")));
    addCommand(options, QStringLiteral("ExcludeFromDictionary"), QStringLiteral("&Exclude From Dictionary..."),
        QKeySequence(QStringLiteral("Ctrl+U")));
    options->addSeparator();
    addCommand(options, QStringLiteral("ConfigureBugReporter"), QStringLiteral("Configure &Bug Reporter..."));
    addCommand(options, QStringLiteral("Preferences"), QStringLiteral("&Preferences..."));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    connect(addCommand(tools, QStringLiteral("RestoreDefaults"), QStringLiteral("&Restore Program Defaults...")),
        &QAction::triggered, this, [this] { restoreDefaults(); });
    connect(
        addCommand(tools, QStringLiteral("ImportConfiguration"), QStringLiteral("&Import Program Configuration...")),
        &QAction::triggered, this, [this] { importConfiguration(); });
    connect(
        addCommand(tools, QStringLiteral("ExportConfiguration"), QStringLiteral("&Export Program Configuration...")),
        &QAction::triggered, this, [this] { exportConfiguration(); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(addCommand(help, QStringLiteral("Help"), QStringLiteral("&Gridwright Help..."), QKeySequence(Qt::Key_F1)),
        &QAction::triggered, this, [this] { showHelp(QStringLiteral("main_window")); });
    QAction *quickStart = addCommand(help, QStringLiteral("QuickStart"), QStringLiteral("Quick Start Guide..."));
    quickStart->setVisible(quickStartAvailable());
    connect(quickStart, &QAction::triggered, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(programFolder() + QStringLiteral("gwkQuickStart.html")));
    });
    connect(addCommand(help, QStringLiteral("Tutorial"), QStringLiteral("&Tutorial...")), &QAction::triggered, this,
        [this] { showHelp(QStringLiteral("Tutorials_Introduction")); });
    connect(addCommand(help, QStringLiteral("Support"), QStringLiteral("&Support...")), &QAction::triggered, this,
        [this] { openWebPage(QStringLiteral("support.htm")); });
    connect(addCommand(help, QStringLiteral("CheckForUpdate"), QStringLiteral("&Check for Update...")),
        &QAction::triggered, this, [this] {
            const ProgramVersion v = currentProgramVersion();
            openWebPage(QStringLiteral("upd/gwkv%1_%2_%3.htm").arg(v.major).arg(v.minor).arg(v.release));
        });
    connect(addCommand(help, QStringLiteral("DownloadPuzzles"), QStringLiteral("Download more puzzles...")),
        &QAction::triggered, this, [this] { openWebPage(QStringLiteral("collections.htm")); });
    help->addSeparator();
    connect(addCommand(help, QStringLiteral("About"), QStringLiteral("&About...")), &QAction::triggered, this,
        [this] { about(); });

    // Ctrl+Alt+Shift+Meta+3 opens the program information window (its own
    // issue); the shortcut is reserved here.
    addCommand(nullptr, QStringLiteral("ProgramInformation"), QString(),
        QKeySequence(QStringLiteral("Ctrl+Alt+Shift+Meta+3")));
    addAction(action(QStringLiteral("ProgramInformation")));

    m_popup = new QMenu(this);
    m_popup->addAction(action(QStringLiteral("ModifyPuzzle")));
    m_popup->addAction(action(QStringLiteral("CopyPuzzle")));
    addCommand(m_popup, QStringLiteral("ExportPuzzle"), QStringLiteral("E&xport Puzzle..."));
    m_popup->addSeparator();
    m_popup->addAction(action(QStringLiteral("PuzzleWords")));
    m_popup->addAction(action(QStringLiteral("PrintPuzzle")));
    QAction *sendTo = m_popup->addAction(QStringLiteral("Send Puzzle To..."));
    connect(sendTo, &QAction::triggered, action(QStringLiteral("SendPuzzle")), &QAction::trigger);
    connect(action(QStringLiteral("SendPuzzle")), &QAction::changed, sendTo,
        [this, sendTo] { sendTo->setEnabled(action(QStringLiteral("SendPuzzle"))->isEnabled()); });
}

void MainWindow::buildToolbar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("MainToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setMovable(false);
    action(QStringLiteral("NewPuzzle"))->setIcon(ToolbarIcons::newPuzzle());
    action(QStringLiteral("PlayPuzzle"))->setIcon(ToolbarIcons::playPuzzle());
    action(QStringLiteral("PrintPuzzle"))->setIcon(ToolbarIcons::printPuzzle());
    action(QStringLiteral("DeletePuzzle"))->setIcon(ToolbarIcons::deletePuzzle());
    action(QStringLiteral("OpenGroup"))->setIcon(ToolbarIcons::openCollection());
    m_openButton = new QToolButton(bar);
    m_openButton->setDefaultAction(action(QStringLiteral("OpenGroup")));
    m_openButton->setText(QStringLiteral("Open"));
    m_openButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_openButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_openButton->setMenu(m_reopen);
    bar->addWidget(m_openButton);
    bar->addSeparator();
    for (const char *name : {"NewPuzzle", "PlayPuzzle", "PrintPuzzle", "DeletePuzzle"})
        bar->addAction(action(QString::fromLatin1(name)));
}

qint64 MainWindow::selectedRecord() const
{
    const QList<QTreeWidgetItem *> selected = m_puzzles->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toLongLong();
}

QString MainWindow::countPanelText() const { return m_countPanel->text(); }

QString MainWindow::filePanelText() const { return m_filePanel->text(); }

void MainWindow::updateTitle()
{
    setWindowTitle(kProgram);
    m_filePanel->setText(QLatin1Char(' ') + QDir::toNativeSeparators(collectionFile()));
}

void MainWindow::updateActions()
{
    const bool puzzle = selectedRecord() >= 0;
    for (const char *name :
        {"NewGroup", "OpenGroup", "NewPuzzle", "ImportPuzzle", "ExportPuzzles", "PuzzleShape", "PageLayout"})
        action(QString::fromLatin1(name))->setEnabled(true);
    for (const char *name :
        {"PuzzleWords", "ModifyPuzzle", "CopyPuzzle", "DeletePuzzle", "ExportPuzzle", "PlayPuzzle", "SendPuzzle"})
        action(QString::fromLatin1(name))->setEnabled(puzzle);
    for (const char *name : {"PrintPuzzle", "PrinterSetup"})
        action(QString::fromLatin1(name))->setEnabled(puzzle && printerCount > 0);
}

void MainWindow::reloadIndex()
{
    const qint64 remembered = selectedRecord();
    {
        const QSignalBlocker a(m_categories);
        const QSignalBlocker b(m_puzzles);
        m_categories->clear();
        m_puzzles->clear();
    }
    m_shownCategory = -1;
    const auto result = PuzzleCollectionFile(collectionFile()).buildIndex();
    m_index = result.index;
    using Status = PuzzleCollectionFile::IndexResult::Status;
    if (result.status == Status::ReadError)
        UiServices::show(this, kProgram + QStringLiteral(" Load Puzzle Error"),
            QStringLiteral("Could not load the puzzles due to the following error:\r\n") + result.error,
            MessageIcon::Error);
    else if (result.status == Status::CreateError)
        UiServices::show(this, kProgram + QStringLiteral(" Load Puzzle Error"),
            QStringLiteral("Could not create a blank puzzle file due to the following error:\r\n") + result.error,
            MessageIcon::Error);
    {
        const QSignalBlocker blocker(m_categories);
        for (int i = 0; i < m_index.categoryNames().size(); ++i) {
            auto *item = new SortedItem(m_categories, {m_index.categoryNames()[i]});
            item->setData(0, Qt::UserRole, i);
        }
        if (QTreeWidgetItem *first = m_categories->topLevelItem(0)) {
            first->setSelected(true);
            m_categories->setCurrentItem(first);
            m_categories->scrollToItem(first);
        }
    }
    showCategory();
    if (remembered >= 0) {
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
    updateActions();
}

void MainWindow::showCategory()
{
    if (m_reselect.pending) {
        const QSignalBlocker blocker(m_categories);
        for (int i = 0; i < m_categories->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_categories->topLevelItem(i);
            if (Cp1252::equalsIgnoreCase(item->text(0), m_reselect.category)) {
                m_categories->clearSelection();
                item->setSelected(true);
                m_categories->setCurrentItem(item);
                break;
            }
        }
    }
    const QList<QTreeWidgetItem *> selected = m_categories->selectedItems();
    const int category = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
    m_shownCategory = category;
    {
        const QSignalBlocker blocker(m_puzzles);
        m_puzzles->clear();
        if (category >= 0) {
            for (const PuzzleTitle &t : m_index.titlesIn(category)) {
                auto *item = new SortedItem(m_puzzles, {t.title});
                item->setData(0, Qt::UserRole, t.record);
            }
        }
        if (m_reselect.pending) {
            for (int i = 0; i < m_puzzles->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = m_puzzles->topLevelItem(i);
                if (Cp1252::equalsIgnoreCase(item->text(0), m_reselect.title)) {
                    item->setSelected(true);
                    m_puzzles->setCurrentItem(item);
                    m_puzzles->scrollToItem(item);
                    break;
                }
            }
            m_reselect.pending = false;
        }
    }
    const int n = m_puzzles->topLevelItemCount();
    m_countPanel->setText(QStringLiteral(" %1 Puzzle%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")));
    m_countPanel->setMinimumWidth(
        m_countPanel->fontMetrics().horizontalAdvance(m_countPanel->text() + QLatin1Char('W')));
    updateActions();
}

void MainWindow::categoryChanged()
{
    const QList<QTreeWidgetItem *> selected = m_categories->selectedItems();
    const int category = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
    if (category != m_shownCategory)
        showCategory();
}

void MainWindow::updateReopenMenu()
{
    m_reopen->clear();
    const QStringList entries
        = RecentFiles({m_config.settings.misc.lastFiles.begin(), m_config.settings.misc.lastFiles.end()}).menuEntries();
    for (const QString &file : entries) {
        QAction *a = m_reopen->addAction(QDir::toNativeSeparators(file));
        connect(a, &QAction::triggered, this, [this, file] { switchCollection(file); });
    }
    m_reopen->setEnabled(!entries.isEmpty());
    if (m_openButton)
        m_openButton->setPopupMode(entries.isEmpty() ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

namespace {
void rememberPrevious(AppSettings &config, const QString &previous, const QString &opened)
{
    auto &places = config.settings.misc.lastFiles;
    RecentFiles recent({places.begin(), places.end()});
    recent.update(previous, opened);
    for (int i = 0; i < RecentFiles::Places; ++i)
        places[std::size_t(i)] = recent.places().value(i);
    config.save(SettingsGroup::Misc);
}
} // namespace

void MainWindow::newCollection()
{
    for (;;) {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::Save;
        request.title = QStringLiteral("Create New Puzzle Group");
        request.filter = QStringLiteral("Gridwright Files (*.GW3)|*.GW3");
        request.defaultExtension = QStringLiteral("GW3");
        request.initialFile = collectionFile();
        request.promptOverwrite = true;
        const auto chosen = UiServices::instance().fileDialog(this, request);
        if (!chosen)
            return;
        if (auto ok = PuzzleCollectionFile(*chosen).createEmpty(); !ok) {
            const auto again = UiServices::show(this, QStringLiteral("Error"),
                QStringLiteral("The following error occurred while creating the "
                               "file:\r\n")
                    + ok.error().message
                    + QStringLiteral("\r\nWould you like to create the file in a "
                                     "different location?"),
                MessageIcon::Error, MessageButtons::YesNo);
            if (again == MessageAnswer::Yes)
                continue;
            return;
        }
        const QString previous = collectionFile();
        m_config.settings.filePaths.lastGroup = *chosen;
        m_config.save(SettingsGroup::FilePaths);
        {
            const QSignalBlocker a(m_categories);
            const QSignalBlocker b(m_puzzles);
            m_categories->clear();
            m_puzzles->clear();
        }
        m_index.clear();
        m_shownCategory = -1;
        rememberPrevious(m_config, previous, *chosen);
        updateReopenMenu();
        updateTitle();
        showCategory();
        if (UiServices::show(this, QStringLiteral("New Puzzle"),
                QStringLiteral("Would you like to create your first puzzle now for this new puzzle "
                               "collection?"),
                MessageIcon::Question, MessageButtons::YesNo)
            == MessageAnswer::Yes)
            newPuzzle();
        updateActions();
        return;
    }
}

void MainWindow::openCollection()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = QStringLiteral("Open Puzzle Group");
    request.filter = QStringLiteral("Gridwright Files (*.GW3)|*.GW3");
    request.defaultExtension = QStringLiteral("GW3");
    request.initialFile = collectionFile();
    const auto chosen = UiServices::instance().fileDialog(this, request);
    if (!chosen)
        return;
    if (QFileInfo(*chosen).suffix().compare(QLatin1String("GW3"), Qt::CaseInsensitive) != 0) {
        UiServices::show(this, kProgram + QStringLiteral(" Open Puzzle Collection Error"),
            QStringLiteral("The file selected is not a valid Crossword file."), MessageIcon::Error);
        return;
    }
    const QString previous = collectionFile();
    m_config.settings.filePaths.lastGroup = *chosen;
    m_config.save(SettingsGroup::FilePaths);
    updateTitle();
    reloadIndex();
    rememberPrevious(m_config, previous, *chosen);
    updateReopenMenu();
}

void MainWindow::switchCollection(const QString &file)
{
    if (!QFileInfo::exists(file)) {
        UiServices::show(this, kProgram + QStringLiteral(" Error: File Does Not Exist"),
            QStringLiteral("The file, \"%1\", does not exist.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    rememberPrevious(m_config, collectionFile(), file);
    m_config.settings.filePaths.lastGroup = file;
    m_config.save(SettingsGroup::FilePaths);
    reloadIndex();
    updateTitle();
    updateReopenMenu();
}

void MainWindow::deletePuzzle()
{
    const QList<QTreeWidgetItem *> selected = m_puzzles->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    if (UiServices::show(this, QStringLiteral("Delete"),
            QStringLiteral("Are you sure you want to delete %1?").arg(item->text(0)), MessageIcon::Question,
            MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    QStringList shown;
    for (int i = 0; i < m_puzzles->topLevelItemCount(); ++i)
        shown << m_puzzles->topLevelItem(i)->text(0);
    const QList<QTreeWidgetItem *> category = m_categories->selectedItems();
    m_reselect = Reselection::afterDelete(
        category.isEmpty() ? QString() : category.first()->text(0), shown, m_puzzles->indexOfTopLevelItem(item));
    const qint64 record = item->data(0, Qt::UserRole).toLongLong();
    if (auto ok = PuzzleCollectionFile(collectionFile()).deletePuzzle(record); !ok) {
        m_reselect.pending = false;
        UiServices::show(this, kProgram + QStringLiteral(" Delete Puzzle Error"),
            QStringLiteral("Could not delete the puzzle due to the following error:\r\n") + ok.error().message,
            MessageIcon::Error);
        return;
    }
    m_puzzles->clearSelection();
    reloadIndex();
    updateActions();
}

void MainWindow::copyPuzzle()
{
    const qint64 record = selectedRecord();
    if (record < 0)
        return;
    const auto read = PuzzleCollectionFile(collectionFile()).read(record);
    if (!read) {
        UiServices::show(this, kProgram + QStringLiteral(" Copy Puzzle Error"),
            QStringLiteral("Unable to access word list file due to the following error:\r\n") + read.error().message,
            MessageIcon::Error);
        return;
    }
    isNewPuzzle = true;
    currentIndex = record;
    currentRecord = *read;
    QStringList entries;
    for (int i = 0; i < m_puzzles->topLevelItemCount(); ++i)
        entries << m_puzzles->topLevelItem(i)->text(0);
    currentRecord.setTitle(makeUniqueName(currentRecord.title(), entries).left(35));
    currentRecord.setGenerated(false);
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        currentRecord.setUsed(i, false);
    // The word list editor takes the copy from here once it exists.
}

void MainWindow::newPuzzle()
{
    const QString library = m_config.dataFolder() + QLatin1String(PageLayoutFile::FileName);
    currentRecord.resetForNewPuzzle(loadPageLayout(library, m_config.settings.pageLayouts.defaultPage));
    isNewPuzzle = true;
    // The word list editor opens on the new record once it exists.
    updateActions();
}

void MainWindow::printPuzzle(const QString &caption)
{
    Q_UNUSED(caption);
    if (printerCount <= 0) {
        UiServices::show(this, kProgram + QStringLiteral(" Print Puzzle Error"),
            QStringLiteral("You cannot print this puzzle as there are no printers currently defined."));
        return;
    }
    const qint64 record = selectedRecord();
    if (record < 0) {
        UiServices::show(this, kProgram + QStringLiteral(" Print Error"),
            QStringLiteral("No puzzle selected. Please select a puzzle first."));
        return;
    }
    const auto read = PuzzleCollectionFile(collectionFile()).read(record);
    if (!read) {
        UiServices::show(this, kProgram + QStringLiteral(" Print Puzzle Error"),
            QStringLiteral("Could not load the puzzle due to the following error:\r\n") + read.error().message);
        return;
    }
    currentRecord = *read;
    if (!currentRecord.canBeOutput()) {
        UiServices::show(this, kProgram + QStringLiteral(" Warning"),
            QStringLiteral("A puzzle has never been generated for this word/clue list. Please create "
                           "the puzzle first"),
            MessageIcon::Error);
        return;
    }
    // The print options window takes a copy of the record from here.
}

void MainWindow::importConfiguration()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Import Program Settings");
    request.filter = QStringLiteral("Configuration Files (*.wcfg)|*.wcfg|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("wcfg");
    const auto chosen = UiServices::instance().fileDialog(this, request);
    if (!chosen)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto message = m_config.importConfiguration(*chosen);
    prepareProgramData();
    QGuiApplication::restoreOverrideCursor();
    if (message)
        UiServices::show(this, message->caption, message->text, MessageIcon::Error);
}

void MainWindow::exportConfiguration()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("Export Program Settings");
    request.filter = QStringLiteral("Configuration Files (*.wcfg)|*.wcfg|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("wcfg");
    request.promptOverwrite = true;
    const auto chosen = UiServices::instance().fileDialog(this, request);
    if (!chosen)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto message = m_config.exportConfiguration(*chosen);
    QGuiApplication::restoreOverrideCursor();
    if (message)
        UiServices::show(this, message->caption, message->text, MessageIcon::Error);
}

void MainWindow::prepareProgramData()
{
    const QString data = m_config.dataFolder();
    const QString program = programFolder();
    QDir().mkpath(data);
    const auto copyMissing = [&](const QString &name) {
        const QString target = data + name;
        if (!QFileInfo::exists(target) && QFileInfo::exists(program + name) && QFile::copy(program + name, target))
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
    };
    copyMissing(QStringLiteral("Puzzles.gw3"));
    if (QDir(data).canonicalPath() != QDir(program).canonicalPath()) {
        for (const char *name : {"GWFLAY.DAT", "GWFPAGE.DAT", "Arc de Triumph.jpg", "Bookcase4.jpg"})
            copyMissing(QString::fromLatin1(name));
    }
    if (m_config.settings.filePaths.lastPuzzleFilesDir != data) {
        m_config.settings.filePaths.lastPuzzleFilesDir = data;
        m_config.save(SettingsGroup::FilePaths);
    }
    updateReopenMenu();
    m_reselect.pending = false;
    reloadIndex();
    AppearanceFonts::apply(this, m_config.settings.appearance);
}

void MainWindow::showHelp(const QString &keyword) { HelpPages::show(this, programFolder(), keyword); }

void MainWindow::openWebPage(const QString &page) { QDesktopServices::openUrl(QUrl(kWebBase + page.toLower())); }

void MainWindow::about()
{
    AboutDialog box(m_config.isPortable(), this);
    box.exec();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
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
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {
// The name the main window's tool bar layout is kept under.
const QString kToolbarLayout = QStringLiteral("Main");
} // namespace

void MainWindow::applyPosition() { WindowState(m_config, this).withToolbars(kToolbarLayout).restore(); }

void MainWindow::savePosition() { WindowState(m_config, this).withToolbars(kToolbarLayout).save(); }

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    applyPosition();
    prepareProgramData();
    cleanTempFolder();
    updateTitle();
    updateActions();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    savePosition();
    m_config.settings.mainWindow.categoryWidth = m_categories->width();
    m_config.saveAll();
    QMainWindow::closeEvent(event);
}

} // namespace gw
