/*
 * The player's main window. Opening a file checks and reads its records, lets the user choose a
 * playable puzzle, builds the window-owned PlayBoard and shows the title, clue lists and pictures
 * before handing the board to the grid. The grid's changed signal drives boardChanged, which
 * updates the clue bar and list selection and, after typing, detects a solution. m_loaded and
 * m_finished gate every command. m_seconds counts play time and is stored with the letters per
 * puzzle key when another puzzle is opened or the window closes; the stored progress is removed
 * once the puzzle is finished.
 */
#include "ui/play/PlayerWindow.h"

#include "core/play/PlayProgress.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/LayoutImage.h"
#include "core/render/PrintJob.h"
#include "ui/common/UiServices.h"
#include "ui/play/PlayGridView.h"
#include "ui/play/PlayerSounds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace gw {

namespace {

const QString kPlayer = QStringLiteral("Gridwright Player");
// The list-item role that holds an index into m_board.words(). Zoom changes multiply or divide by
// 1.2.
constexpr int kWordRole = Qt::UserRole + 1;
constexpr double kZoomStep = 1.2;

} // namespace

// Progress files live under the generic data location, and the sounds are resolved from the same
// options as the window.
PlayerWindow::PlayerWindow(const PlayerOptions &options, const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_options(options)
    , m_programFolder(programFolder)
    , m_progressFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
          + QStringLiteral("/gridwright/play-progress"))
    , m_sounds(std::make_unique<PlayerSounds>(options, programFolder))
{
    setWindowTitle(kPlayer);
    m_baseFontPoints = std::max(8, QApplication::font().pointSize());
    buildWindow();
    buildMenus();
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &PlayerWindow::tick);
    // Called before any puzzle is loaded, so every play command starts out disabled.
    updateCommands();
    // Most of the screen: the grid is the point of the window.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 900);
    // Uses 90% of the available screen, never less than 800 by 600; 1280 by 900 is assumed when
    // there is no primary screen.
    resize(std::max(800, screen.width() * 9 / 10), std::max(600, screen.height() * 9 / 10));
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::buildWindow()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    m_title = new QLabel(left);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignCenter);
    m_clueBar = new QLabel(left);
    m_clueBar->setWordWrap(true);
    m_clueBar->setMinimumHeight(48);
    m_clueBar->setMargin(8);
    m_clueBar->setStyleSheet(QStringLiteral("QLabel { background: #cfe3ff; border-radius: 4px; }"));
    m_clueBar->setAccessibleName(tr("Current clue"));
    m_grid = new PlayGridView(left);
    m_gridArea = new QScrollArea(left);
    // A resizable scroll area lets the grid fill the space, with scroll bars only when the minimum
    // size set through setMinimumSquare is larger. The focus proxy passes focus on to the grid.
    m_gridArea->setWidget(m_grid);
    m_gridArea->setWidgetResizable(true);
    m_gridArea->setFrameShape(QFrame::NoFrame);
    m_gridArea->setFocusProxy(m_grid);
    m_bonus = new QLabel(left);
    m_bonus->setWordWrap(true);
    m_bonus->setVisible(false);
    m_pictures = new QWidget(left);
    // The layout is parented to m_pictures and is reached later through layout().
    new QHBoxLayout(m_pictures);
    m_pictures->layout()->setContentsMargins(0, 0, 0, 0);
    m_pictures->setVisible(false);
    leftLayout->addWidget(m_title);
    leftLayout->addWidget(m_clueBar);
    leftLayout->addWidget(m_gridArea, 1);
    leftLayout->addWidget(m_bonus);
    leftLayout->addWidget(m_pictures);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    const auto makeList = [&](QLabel *&header, QListWidget *&list, const QString &name) {
        header = new QLabel(right);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        list = new QListWidget(right);
        list->setWordWrap(true);
        // Letters always go to the grid: a click on a list never takes the
        // keyboard away from it.
        list->setFocusPolicy(Qt::NoFocus);
        list->setAccessibleName(name);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 3px; }"
                                           "QListWidget::item:selected { background: #cfe3ff; color: black; }"));
        // The lambda captures the list, so clueClicked knows which list the row belongs to.
        connect(list, &QListWidget::itemClicked, this,
            [this, l = list](QListWidgetItem *item) { clueClicked(l, l->row(item)); });
        rightLayout->addWidget(header);
        rightLayout->addWidget(list, 1);
    };
    makeList(m_acrossHeader, m_acrossList, tr("Across clues"));
    makeList(m_downHeader, m_downList, tr("Down clues"));

    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);

    connect(m_grid, &PlayGridView::changed, this, &PlayerWindow::boardChanged);
    m_title->setText(tr("Open a puzzle with File, Open."));
    m_clueBar->clear();
    // Made now, so that the first message does not move the grid.
    showHint();
}

void PlayerWindow::buildMenus()
{
    using C = PlayerCommand;
    // Each action is stored in m_actions under its command. That lets action() find it for the
    // tool bar and updateCommands, and one enabled or visible state then covers both the menu
    // entry and the button.
    const auto add = [this](QMenu *menu, C command, const QString &text, const QKeySequence &key, auto &&slot) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty())
            a->setShortcut(key);
        menu->addAction(a);
        connect(a, &QAction::triggered, this, slot);
        m_actions[std::size_t(command)] = a;
        return a;
    };
    QMenu *file = menuBar()->addMenu(tr("&File"));
    add(file, C::Open, tr("&Open..."), QKeySequence::Open, [this] { openCommand(); });
    file->addSeparator();
    add(file, C::Exit, tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });

    QMenu *puzzle = menuBar()->addMenu(tr("&Puzzle"));
    add(puzzle, C::CheckLetter, tr("Check &Letter"), QKeySequence(Qt::CTRL | Qt::Key_L),
        [this] { check(C::CheckLetter); });
    add(puzzle, C::CheckWord, tr("Check &Word"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { check(C::CheckWord); });
    add(puzzle, C::CheckPuzzle, tr("&Check Puzzle"), QKeySequence(Qt::CTRL | Qt::Key_K),
        [this] { check(C::CheckPuzzle); });
    puzzle->addSeparator();
    add(puzzle, C::RevealLetter, tr("Reveal L&etter"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
        [this] { reveal(C::RevealLetter); });
    add(puzzle, C::RevealWord, tr("Reveal W&ord"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
        [this] { reveal(C::RevealWord); });
    puzzle->addSeparator();
    add(puzzle, C::GiveUp, tr("I &Give Up"), {}, [this] { giveUp(); });
    add(puzzle, C::StartOver, tr("&Start Over"), {}, [this] { startOver(); });

    QMenu *view = menuBar()->addMenu(tr("&View"));
    add(view, C::ZoomIn, tr("Zoom &In"), QKeySequence::ZoomIn, [this] { setZoom(m_zoom * kZoomStep); });
    // Zoom In also answers Ctrl+= besides the platform's standard zoom-in key.
    action(C::ZoomIn)->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add(view, C::ZoomOut, tr("Zoom &Out"), QKeySequence::ZoomOut, [this] { setZoom(m_zoom / kZoomStep); });
    add(view, C::ActualSize, tr("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { setZoom(1.0); });

    QToolBar *bar = addToolBar(tr("Puzzle"));
    bar->setObjectName(QStringLiteral("PlayerToolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const C command : {C::CheckWord, C::CheckPuzzle, C::RevealLetter, C::GiveUp})
        bar->addAction(action(command));
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    m_timerLabel = new QLabel(bar);
    m_timerLabel->setAccessibleName(tr("Time"));
    m_timerLabel->setMargin(6);
    // A tool bar shows or hides its widgets through their actions.
    bar->addWidget(m_timerLabel)->setVisible(!m_options.noTimer);
    updateTimer();
}

// Checks, in order, that the file exists, has a size that is a non-zero multiple of the record
// size (2.5 records' worth is refused), can be read, and holds a playable puzzle. Each failure
// shows an error and returns false with the current puzzle left as it was.
bool PlayerWindow::openPlayFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        UiServices::show(this, kPlayer,
            tr("The puzzle file could not be found:\r\n    %1").arg(QDir::toNativeSeparators(path)),
            MessageIcon::Error);
        return false;
    }
    const QFileInfo info(path);
    if (info.size() == 0 || info.size() % qint64(PuzzleRecord::Size) != 0) {
        UiServices::show(this, kPlayer,
            tr("The file\r\n    %1\r\nis not a puzzle file, or it is damaged.").arg(QDir::toNativeSeparators(path)),
            MessageIcon::Error);
        return false;
    }
    const auto records = PuzzleCollectionFile(path).readAll();
    if (!records) {
        UiServices::show(this, kPlayer,
            tr("The puzzle file could not be read:\r\n    %1\r\n\r\n%2")
                .arg(QDir::toNativeSeparators(path), records.error().message),
            MessageIcon::Error);
        return false;
    }
    std::vector<PuzzleRecord> playable;
    for (const PuzzleRecord &r : *records) {
        // A record counts as playable when it can be output and a board built from it without
        // separators has at least one word.
        if (r.canBeOutput() && !PlayBoard(r, QString()).words().empty())
            playable.push_back(r);
    }
    if (playable.empty()) {
        UiServices::show(this, kPlayer,
            tr("The file\r\n    %1\r\nholds no puzzle that can be played.").arg(QDir::toNativeSeparators(path)),
            MessageIcon::Error);
        return false;
    }
    std::size_t chosen = 0;
    // With several puzzles the user chooses by "(category) title", or just the title when there is
    // no category. Cancelling returns false with nothing changed.
    if (playable.size() > 1) {
        QStringList names;
        for (const PuzzleRecord &r : playable)
            names << (r.category().isEmpty() ? r.title() : QStringLiteral("(%1) %2").arg(r.category(), r.title()));
        bool ok = false;
        const QString name = QInputDialog::getItem(
            this, tr("Choose a Puzzle"), tr("This file holds several puzzles. Play:"), names, 0, false, &ok);
        if (!ok)
            return false;
        // indexOf gives the first match, so identical names pick the first such puzzle; -1 is
        // clamped to 0.
        chosen = std::size_t(std::max<qsizetype>(0, names.indexOf(name)));
    }

    // The previous puzzle's progress is saved before m_board and m_key are replaced, because
    // saveProgress reads both.
    if (m_loaded)
        saveProgress();
    m_playFile = path;
    m_record = playable[chosen];
    m_board = PlayBoard(m_record, m_options.separatorChars());
    m_board.setSkipFilled(m_options.skipFilled);
    m_key = PlayProgress::keyOf(m_record);
    m_loaded = true;
    m_finished = false;
    m_fullNoticeShown = false;
    m_seconds = 0;
    // showPuzzle fills the lists before offerProgress may swap in a restored board with the same
    // words. setBoard comes after that, so the grid points at the final board, and
    // setMinimumSquare comes after setBoard so it can use the board's dimensions. The timer then
    // counts on from whatever m_seconds offerProgress set.
    showPuzzle();
    offerProgress();
    m_grid->setBoard(&m_board);
    m_grid->setMinimumSquare(int(22 * m_zoom));
    m_timer->start();
    updateTimer();
    updateCommands();
    showHint();
    m_grid->setFocus();
    return true;
}

// Restores into a copy, so a refused or failed restore leaves the fresh board in place. The filled
// and total editable squares feed the question, e.g. "37 of 120 squares filled in 4:05". Yes
// adopts the copy and its time; No deletes the stored progress.
void PlayerWindow::offerProgress()
{
    const auto progress = PlayProgress::load(m_progressFolder, m_key);
    if (!progress)
        return;
    PlayBoard resumed = m_board;
    if (!resumed.restore(progress->letters, progress->revealed))
        return;
    int filled = 0;
    int squares = 0;
    for (int cell = 1; cell <= 2500; ++cell) {
        if (resumed.isEditable(cell)) {
            ++squares;
            filled += resumed.shown(cell).isNull() ? 0 : 1;
        }
    }
    const auto answer = UiServices::show(this, kPlayer,
        tr("You have played this puzzle before: %1 of %2 squares filled in %3.\r\n\r\n"
           "Do you want to go on where you left off?")
            .arg(filled)
            .arg(squares)
            .arg(clockText(progress->seconds)),
        MessageIcon::Question, MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes) {
        m_board = resumed;
        m_seconds = progress->seconds;
    } else {
        PlayProgress::forget(m_progressFolder, m_key);
    }
}

// Nothing is kept for a finished puzzle or one with no editable square filled, and any earlier
// record is removed. Otherwise the letters, the revealed mask and the seconds are stored; a
// failure only shows a status message.
void PlayerWindow::saveProgress()
{
    if (!m_loaded)
        return;
    bool any = false;
    // The loop stops at the first filled editable square.
    for (int cell = 1; cell <= 2500 && !any; ++cell)
        any = m_board.isEditable(cell) && !m_board.shown(cell).isNull();
    if (m_finished || !any) {
        PlayProgress::forget(m_progressFolder, m_key);
        return;
    }
    if (auto ok = PlayProgress{m_board.letters(), m_board.revealedMask(), m_seconds}.save(m_progressFolder, m_key); !ok)
        statusBar()->showMessage(tr("Your progress could not be kept: %1").arg(ok.error().message));
}

void PlayerWindow::showPuzzle()
{
    const QString title = m_record.title();
    setWindowTitle(title.isEmpty() ? kPlayer : title + QStringLiteral(" - ") + kPlayer);
    m_title->setText(title);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // The title is 1.5 times the zoomed base size.
    titleFont.setPointSizeF(m_baseFontPoints * m_zoom * 1.5);
    m_title->setFont(titleFont);

    const PrintJob labels = PrintJob::fromLayout(m_record);
    // The across and down headings come from the layout, with "Across" and "Down" as defaults. The
    // bonus line is hidden when the question is blank.
    m_acrossHeader->setText(labels.acrossLabel.isEmpty() ? tr("Across") : labels.acrossLabel);
    m_downHeader->setText(labels.downLabel.isEmpty() ? tr("Down") : labels.downLabel);
    const QString bonus = m_record.bonusQuestion().trimmed();
    m_bonus->setText(tr("Bonus question: %1").arg(bonus));
    m_bonus->setVisible(!bonus.isEmpty());
    fillClueLists();
    showPictures();
}

// A word numbered 3 with 5 cells reads "3. <clue> (5)" when letter counts are shown. Each item
// carries its word index, which clueClicked and boardChanged match against.
void PlayerWindow::fillClueLists()
{
    m_acrossList->clear();
    m_downList->clear();
    const auto &words = m_board.words();
    for (std::size_t w = 0; w < words.size(); ++w) {
        const auto &word = words[w];
        QString text = QStringLiteral("%1. %2").arg(word.number).arg(word.clue);
        if (m_record.showLetterCount())
            text += QStringLiteral(" (%1)").arg(word.cells.size());
        auto *item = new QListWidgetItem(text);
        item->setData(kWordRole, int(w));
        (word.direction == PlayBoard::Direction::Across ? m_acrossList : m_downList)->addItem(item);
    }
}

void PlayerWindow::showPictures()
{
    QLayout *row = m_pictures->layout();
    // takeAt also removes the stretch added last time; its widget() is null, and deleting a null
    // pointer does nothing.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const PageLayout layout = m_record.pageLayout();
    const QString folder = QFileInfo(m_playFile).absolutePath() + QLatin1Char('/');
    int shown = 0;
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        if (o.kind() != ObjKind::Image || o.imagePath().isEmpty())
            continue;
        // Only the image's file name is kept, looked up in the puzzle file's folder. The data
        // folder, or the puzzle folder when none is set, goes to the loader as the second
        // location.
        const LayoutImage image = LayoutImage::load(folder + QFileInfo(o.imagePath()).fileName(),
            m_options.dataFolder.isEmpty() ? folder : m_options.dataFolder + QLatin1Char('/'), false);
        if (image.notFound || image.image.isNull())
            continue;
        auto *label = new QLabel(m_pictures);
        // Pictures are scaled to 100 px times the zoom but never enlarged beyond their own height.
        const int height = int(100 * m_zoom);
        label->setPixmap(QPixmap::fromImage(
            image.image.scaledToHeight(std::min(height, image.image.height()), Qt::SmoothTransformation)));
        label->setAccessibleName(o.name());
        label->setToolTip(o.name());
        row->addWidget(label);
        ++shown;
    }
    // The trailing stretch keeps the pictures packed to the left.
    static_cast<QHBoxLayout *>(row)->addStretch();
    m_pictures->setVisible(shown > 0);
}

// The clue bar shows either the end message or the current word as "number heading clue", escaped
// for HTML, with a plain-text copy as its accessible description. Both lists then select the item
// for the current word with signals blocked. Only changes made by typing go on to the solved and
// full tests.
void PlayerWindow::boardChanged(bool typed)
{
    const int w = m_board.currentWord();
    if (m_finished) {
        // "The answers are shown" appears only when letters were revealed and the player did not
        // solve the puzzle.
        m_clueBar->setText(m_board.anyRevealed() && !m_solvedByPlayer ? tr("<b>The answers are shown.</b>")
                                                                      : tr("<b>Solved!</b>&nbsp;&nbsp;Well done."));
    } else if (w >= 0) {
        const auto &word = m_board.words()[std::size_t(w)];
        const QString label
            = word.direction == PlayBoard::Direction::Across ? m_acrossHeader->text() : m_downHeader->text();
        m_clueBar->setText(QStringLiteral("<b>%1 %2</b>&nbsp;&nbsp;%3")
                               .arg(word.number)
                               .arg(label.toHtmlEscaped(), word.clue.toHtmlEscaped()));
        m_clueBar->setAccessibleDescription(QStringLiteral("%1 %2: %3").arg(word.number).arg(label, word.clue));
    } else {
        m_clueBar->clear();
    }
    for (QListWidget *list : {m_acrossList, m_downList}) {
        QListWidgetItem *current = nullptr;
        // A current word of -1 matches no item, so both lists end up with no selection.
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(kWordRole).toInt() == w)
                current = list->item(row);
        }
        list->blockSignals(true);
        if (current) {
            list->setCurrentItem(current);
            list->scrollToItem(current, QAbstractItemView::EnsureVisible);
        } else {
            list->clearSelection();
            list->setCurrentItem(nullptr);
        }
        list->blockSignals(false);
    }
    if (m_finished || !typed)
        return;
    if (m_board.isSolved()) {
        finish(true);
    } else if (m_board.isFull() && !m_fullNoticeShown) {
        m_fullNoticeShown = true;
        statusBar()->showMessage(tr("Every square is filled, but some letters are not right yet."));
    } else if (!m_board.isFull()) {
        m_fullNoticeShown = false;
    }
}

void PlayerWindow::clueClicked(QListWidget *list, int row)
{
    if (row < 0 || row >= list->count())
        return;
    // Selecting the word moves the board's cursor there. Focus goes back to the grid, and refresh
    // announces the new square and emits changed(false), which updates the clue bar.
    m_board.selectWord(list->item(row)->data(kWordRole).toInt());
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->refresh();
}

void PlayerWindow::check(PlayerCommand command)
{
    if (!m_loaded || m_finished)
        return;
    PlayBoard::CheckResult r;
    if (command == PlayerCommand::CheckLetter)
        r = m_board.checkLetter();
    else if (command == PlayerCommand::CheckWord)
        r = m_board.checkWord();
    else
        r = m_board.checkPuzzle();
    m_grid->update();
    // Two wrong letters give "2 letters are wrong". No wrong but 5 right and 3 empty gives "Every
    // letter filled in so far is right." Nothing right and nothing wrong gives the
    // nothing-to-check message.
    if (r.wrong > 0) {
        m_sounds->play(PlaySound::WrongAnswer);
        statusBar()->showMessage(r.wrong == 1 ? tr("1 letter is wrong; it is crossed out.")
                                              : tr("%1 letters are wrong; they are crossed out.").arg(r.wrong));
    } else if (r.right > 0) {
        m_sounds->play(PlaySound::RightAnswer);
        statusBar()->showMessage(r.empty > 0 ? tr("Every letter filled in so far is right.") : tr("All right!"));
    } else {
        statusBar()->showMessage(tr("There is nothing to check yet."));
    }
}

void PlayerWindow::reveal(PlayerCommand command)
{
    if (!m_loaded || m_finished)
        return;
    if (command == PlayerCommand::RevealLetter)
        m_board.revealLetter();
    else
        m_board.revealWord();
    m_grid->update();
    // Treated like typing, so a reveal that completes a correct grid finishes the puzzle as
    // solved, and the congratulations then add "with a little help".
    boardChanged(true);
}

void PlayerWindow::giveUp()
{
    if (!m_loaded || m_finished)
        return;
    if (UiServices::show(this, kPlayer, tr("Do you want to give up and see the answers?"), MessageIcon::Question,
            MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // Reveals every letter, then ends the game as not won.
    m_board.revealAll();
    finish(false);
}

void PlayerWindow::startOver()
{
    if (!m_loaded)
        return;
    if (UiServices::show(this, kPlayer, tr("Do you want to clear the grid and start again?"), MessageIcon::Question,
            MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // The board is cleared in place. Calling setBoard again resets the grid's finished flag and
    // announces the cleared board.
    m_board.clear();
    m_finished = false;
    m_fullNoticeShown = false;
    m_seconds = 0;
    m_grid->setBoard(&m_board);
    m_timer->start();
    updateTimer();
    updateCommands();
    showHint();
}

void PlayerWindow::showHint()
{
    statusBar()->showMessage(tr("Type to fill the squares. Space or a second click turns the direction; "
                                "Tab and Shift+Tab go from clue to clue."));
}

void PlayerWindow::finish(bool won)
{
    // The flags are set before m_grid->refresh(), whose changed signal reaches boardChanged, so
    // the clue bar shows the end message. The progress is forgotten because a finished game has
    // nothing to resume.
    m_finished = true;
    m_solvedByPlayer = won;
    m_timer->stop();
    m_grid->setFinished(true);
    updateCommands();
    updateTimer();
    m_grid->refresh();
    PlayProgress::forget(m_progressFolder, m_key);
    if (won) {
        m_sounds->play(PlaySound::Winner);
        // When the timer is hidden, the time part is left out of the message.
        const QString time = m_options.noTimer ? QString() : tr(" in %1").arg(clockText(m_seconds));
        const QString help = m_board.anyRevealed() ? tr(", with a little help") : QString();
        statusBar()->showMessage(tr("Solved!"));
        UiServices::show(this, tr("Congratulations!"),
            tr("Congratulations! You solved \"%1\"%2%3.").arg(m_record.title(), time, help), MessageIcon::Information);
    } else {
        m_sounds->play(PlaySound::DidNotWin);
        statusBar()->showMessage(tr("The answers are shown. Better luck next time!"));
    }
}

void PlayerWindow::openCommand()
{
    FileDialogRequest request;
    request.title = tr("Open Puzzle");
    request.filter = tr("Puzzle Files (*.gw3)|*.gw3|All Files (*.*)|*.*");
    request.initialFile = m_playFile;
    // A cancelled file dialog returns nothing, and the current puzzle stays.
    if (const auto chosen = UiServices::instance().fileDialog(this, request))
        openPlayFile(*chosen);
}

void PlayerWindow::setZoom(double zoom)
{
    // Zoom stays between 0.5 and 4.0; eight steps in from 1.0 would be about 4.3 and stop at 4.0.
    m_zoom = std::clamp(zoom, 0.5, 4.0);
    QFont f = QApplication::font();
    f.setPointSizeF(m_baseFontPoints * m_zoom);
    centralWidget()->setFont(f);
    m_timerLabel->setFont(f);
    // Widgets with a style sheet of their own do not follow their parent's
    // font.
    for (QWidget *styled : std::initializer_list<QWidget *>{m_acrossList, m_downList, m_clueBar})
        styled->setFont(f);
    f.setBold(true);
    m_acrossHeader->setFont(f);
    m_downHeader->setFont(f);
    // showPuzzle rebuilds the title font and pictures for the new zoom but clears the clue lists,
    // so boardChanged(false) restores their selection. The grid's minimum square becomes 22 px
    // times the zoom, e.g. 31 px at 1.44.
    if (m_loaded) {
        showPuzzle();
        m_grid->setMinimumSquare(int(22 * m_zoom));
        boardChanged(false);
    }
    statusBar()->showMessage(tr("Zoom %1%").arg(qRound(m_zoom * 100)), 2000);
}

void PlayerWindow::tick()
{
    // Fires every second but counts only while a puzzle is being played with the window not
    // minimised.
    if (!timerRunning())
        return;
    ++m_seconds;
    updateTimer();
}

bool PlayerWindow::timerRunning() const { return m_loaded && !m_finished && !isMinimized() && m_timer->isActive(); }

// 3725 seconds give "1:02:05" and 245 give "4:05"; minutes are zero-padded only when hours are
// shown.
QString PlayerWindow::clockText(int seconds)
{
    const int h = seconds / 3600;
    const int m = seconds / 60 % 60;
    const int s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

void PlayerWindow::updateTimer()
{
    if (m_timerLabel)
        m_timerLabel->setText(tr("Time %1").arg(clockText(m_seconds)));
}

// noSolve hides the check and reveal commands and noGiveUp hides giving up; they are enabled only
// while a puzzle is in play. Start Over needs only a loaded puzzle.
void PlayerWindow::updateCommands()
{
    using C = PlayerCommand;
    const bool playing = m_loaded && !m_finished;
    for (const C c : {C::CheckLetter, C::CheckWord, C::CheckPuzzle, C::RevealLetter, C::RevealWord}) {
        action(c)->setVisible(!m_options.noSolve);
        action(c)->setEnabled(playing);
    }
    action(C::GiveUp)->setVisible(!m_options.noGiveUp);
    action(C::GiveUp)->setEnabled(playing);
    action(C::StartOver)->setEnabled(m_loaded);
}

void PlayerWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Outside play nothing changes here, so a finished puzzle's clock stays stopped.
    if (event->type() == QEvent::WindowStateChange && m_loaded && !m_finished) {
        // The clock stands still while the window is minimised.
        if (isMinimized())
            m_timer->stop();
        else if (!m_timer->isActive())
            m_timer->start();
    }
}

void PlayerWindow::closeEvent(QCloseEvent *event)
{
    // Runs on every close; for a finished or empty grid this removes the stored progress instead.
    saveProgress();
    QMainWindow::closeEvent(event);
}

} // namespace gw
