/*
 * Edits a puzzle's word list: its title, category and bonus question, a grid of used, word and
 * clue rows, and a shape panel with a miniature of the page. It works on m_record, a copy of the
 * session's record, and writes it back only through saveList, which saves the grid into a further
 * copy, or through create, which fits the words and hands the fits to FitChooser. m_loading is set
 * while the code fills widgets, so those fills do not mark the list modified. m_modified drives
 * the "*" in the status bar and the prompt on close. Import, export, spelling, thesaurus, shape
 * and layout commands each run their own dialog and then refresh the grid, the buttons or the
 * picture.
 */
#include "ui/create/WordListEditor.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/create/CreateChecks.h"
#include "core/create/PuzzleFitter.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/render/LayoutMiniature.h"
#include "core/shapes/ShapeLibrary.h"
#include "core/spelling/SpellingLoader.h"
#include "core/text/Cp1252.h"
#include "ui/app/ToolbarIcons.h"
#include "ui/common/HelpPages.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/common/PuzzleTextValidator.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/create/CreationProgress.h"
#include "ui/create/FitChooser.h"
#include "ui/create/ManualWordAddition.h"
#include "ui/create/WordExportDialog.h"
#include "ui/create/WordImportDialog.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/shapes/ShapeChooser.h"
#include "ui/spelling/SpellingCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace gw {

namespace {

// Column indices of the grid; the Used column holds a checkbox item that cannot be edited.
enum Column { UsedColumn, WordColumn, ClueColumn };
// The record entry a row was read from, on its Word item.
constexpr int EntryRole = Qt::UserRole;
// The most rows the grid takes from Add and from import.
constexpr int MaxRows = PuzzleRecord::MaxWords;
// The narrowest width of the shape panel, both in the splitter and when a stored width is
// restored.
constexpr int SplitterMinimum = 162;
// Shapes whose puzzle size is above this get a warning on Create about needing a large page
// layout.
constexpr int BigPuzzle = 30;

// Word and clue cells are edited in a field that keeps to the record's
// sizes and characters.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only text cells get a QLineEdit. The word column is capped at the record's word length and
    // every other column at the clue length.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setValidator(new PuzzleTextValidator(line));
            line->setMaxLength(
                index.column() == WordColumn ? PuzzleRecordFormat::WordCap : PuzzleRecordFormat::ClueCap);
        }
        return editor;
    }
};

// The grid of words and clues, which can close a cell being edited and keep
// what was typed.
class WordGrid : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    // Writes the text of an open cell editor into its item and closes the editor, so rows() reads
    // what was typed and not the older text. Outside the editing state it does nothing.
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// Makes a named single-line field with a placeholder, a length cap and the puzzle-text validator.
QLineEdit *makeField(QWidget *parent, const QString &name, const QString &placeholder, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(maxLength);
    edit->setValidator(new PuzzleTextValidator(edit));
    return edit;
}

} // namespace

// The page of the puzzle in its layout, as a white sheet of the page's
// proportions with the layout's objects and the puzzle's squares, at the
// top of the shape panel.
class PagePictureView : public QWidget
{
public:
    // Starts at least 120 by 150 pixels and grows with the panel.
    explicit PagePictureView(QWidget *parent)
        : QWidget(parent)
    {
        setMinimumSize(120, 150);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // Stores a copy of the record and the colours, then redraws at the current size.
    void setPage(const PuzzleRecord &record, const LayoutMiniature::Colors &colors)
    {
        m_record = record;
        m_colors = colors;
        redraw();
    }
    const QImage &image() const { return m_image; }
    std::function<void()> onDoubleClick;

protected:
    // The image is drawn at the widget's size, so each resize draws it again.
    void resizeEvent(QResizeEvent *) override { redraw(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_image);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onDoubleClick)
            onDoubleClick();
    }

private:
    // The face colour is taken from the palette at each redraw, so the sheet's surroundings match
    // the window background; the puzzle is placed at the top.
    void redraw()
    {
        LayoutMiniature::Colors colors = m_colors;
        colors.face = palette().color(QPalette::Window);
        m_image = LayoutMiniature::sheet(size(), 4, m_record, colors, LayoutMiniature::Placement::Top);
        update();
    }

    PuzzleRecord m_record;
    LayoutMiniature::Colors m_colors;
    QImage m_image;
};

// build must run before load, because load fills the widgets that build creates. firstShown runs
// only after the window state and column widths have been restored.
WordListEditor::WordListEditor(PuzzleSession &session, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmWordList"));
    HelpPages::setTopic(this, HelpTopic::CreatingAPuzzle);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(733, 367);
    resize(820, 520);
    build();
    load();
    WindowStateKeeper::keep(m_session.settings(), this)
        .withColumns(m_grid->horizontalHeader(), QStringLiteral("Creation"))
        .afterRestoring([this] { firstShown(); });
}

WordListEditor::~WordListEditor() = default;

void WordListEditor::build()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    // Each command's button caption underlines a letter of its own (Alt with
    // that letter presses it from any field); the command's text stays the
    // plain caption.
    const auto command = [this, toolbar](Command c, const QIcon &icon, const QString &caption, const QString &hint,
                             const QKeySequence &key = {}) {
        // The action's text drops '&', while the icon text keeps it for the underlined letter; for
        // example, "E&xport" gives the text "Export".
        QAction *a = toolbar->addAction(icon, QString(caption).remove(QLatin1Char('&')));
        a->setIconText(caption);
        a->setToolTip(hint);
        a->setShortcut(key);
        // Actions are kept by their Command index, so action() can enable or check one later.
        m_actions[std::size_t(c)] = a;
        return a;
    };
    QStyle *st = style();
    connect(command(Command::Create, ToolbarIcons::newPuzzle(), tr("&Create"),
                tr("Fit the words into the shape and choose among the best fits")),
        &QAction::triggered, this, [this] { create(); });
    connect(command(Command::Save, st->standardIcon(QStyle::SP_DialogSaveButton), tr("&Save"),
                tr("Save the word list without creating the puzzle"), QKeySequence(tr("Ctrl+S"))),
        &QAction::triggered, this, [this] { save(); });
    connect(command(Command::Import, st->standardIcon(QStyle::SP_DialogOpenButton), tr("&Import"),
                tr("Import words and clues from a text file")),
        &QAction::triggered, this, [this] { importWords(); });
    connect(command(Command::Export, st->standardIcon(QStyle::SP_FileDialogDetailedView), tr("E&xport"),
                tr("Export words and clues to a text file")),
        &QAction::triggered, this, [this] { exportWords(); });
    connect(command(Command::AddWords, st->standardIcon(QStyle::SP_FileDialogNewFolder), tr("A&dd Words"),
                tr("Add words to the created puzzle by hand")),
        &QAction::triggered, this, [this] { addWords(); });
    connect(command(Command::Close, st->standardIcon(QStyle::SP_DialogCloseButton), tr("C&lose"),
                tr("Close ") + windowTitle() + tr(" dialog")),
        &QAction::triggered, this, &QDialog::reject);
    KeyboardAccess::tabToToolButtons(toolbar);

    // The puzzle's own texts.
    m_title = makeField(this, QStringLiteral("edtTitle"), tr("Title"), PuzzleRecordFormat::TitleCap);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("cmbxCategory"));
    m_category->setEditable(true);
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_category->lineEdit()->setPlaceholderText(tr("Category"));
    m_category->lineEdit()->setMaxLength(PuzzleRecordFormat::CategoryCap);
    m_category->lineEdit()->setValidator(new PuzzleTextValidator(m_category));
    m_bonus = makeField(this, QStringLiteral("edtBonus"), tr("Bonus Question"), PuzzleRecordFormat::BonusQuestionCap);

    // The entry line and the grid.
    m_word = makeField(this, QStringLiteral("edtWord"), tr("Enter a word"), PuzzleRecordFormat::WordCap);
    m_clue = makeField(this, QStringLiteral("edtClue"), tr("Enter a clue"), PuzzleRecordFormat::ClueCap);
    m_add = new QPushButton(tr("Add"), this);
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_add->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, [this] { addRow(); });

    m_grid = new WordGrid(0, 3, this);
    m_grid->setObjectName(QStringLiteral("cxWords"));
    m_grid->setHorizontalHeaderLabels({tr("Used"), tr("Word"), tr("Clue")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 types a character; typing or a double click edits a cell.
    m_grid->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegate(new CellDelegate(m_grid));
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(UsedColumn, 48);
    m_grid->setColumnWidth(WordColumn, 170);
    m_grid->setWordWrap(false);
    m_grid->setToolTip(tr("You may make changes to Words or Clues here. Whether or not a word is used\r\n"
                          "is determined when a puzzle is created. Click Create to update the Used column."));
    m_grid->setToolTipDuration(10000);
    // Programmatic fills set m_loading, so only the user's edits mark the list modified.
    connect(m_grid, &QTableWidget::itemChanged, this, [this] {
        if (!m_loading)
            setModified();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });

    m_delete = new QPushButton(tr("Delete"), this);
    m_delete->setObjectName(QStringLiteral("btnDelete"));
    m_delete->setAutoDefault(false);
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteRows(); });
    m_spell = new QPushButton(tr("Spell Check"), this);
    m_spell->setObjectName(QStringLiteral("btnSpell"));
    m_spell->setAutoDefault(false);
    connect(m_spell, &QPushButton::clicked, this, [this] { spellCheck(); });
    m_thesaurus = new QPushButton(tr("Thesaurus"), this);
    m_thesaurus->setObjectName(QStringLiteral("btnThes"));
    m_thesaurus->setAutoDefault(false);
    connect(m_thesaurus, &QPushButton::clicked, this, [this] { lookUpSynonyms(); });
    // The word lists load in the background; the buttons say so meanwhile.
    connect(&SpellingLoader::instance(), &SpellingLoader::loaded, this, [this] { updateButtons(); });
    SpellingCommands::preload(m_session);
    m_letterCount = new QCheckBox(tr("Show Le&tter Count in Puzzle Clues"), this);
    m_letterCount->setObjectName(QStringLiteral("cbxLetterCount"));
    connect(m_letterCount, &QCheckBox::clicked, this, [this](bool on) {
        m_record.setShowLetterCount(on);
        setModified();
    });
    m_shrink = new QCheckBox(tr("S&hrink Shape to Fit Puzzle"), this);
    m_shrink->setObjectName(QStringLiteral("cbxShrink"));
    // Shrink is stored in the program-wide create options at once, and it also marks this list
    // modified.
    connect(m_shrink, &QCheckBox::clicked, this, [this](bool on) {
        m_session.settings().settings.createOptions.shrink = on;
        m_session.settings().save(SettingsGroup::CreateOptions);
        setModified();
    });
    // How Create places the words: a program-wide setting, stored at once.
    m_placement = new QComboBox(this);
    m_placement->setObjectName(QStringLiteral("cmbxPlacement"));
    m_placement->addItem(tr("Classic"), placementSetting(FitPlacement::Classic));
    m_placement->addItem(tr("Dense"), placementSetting(FitPlacement::Dense));
    // activated fires only on the user's choice, so setting the index in load does not write the
    // setting.
    connect(m_placement, &QComboBox::activated, this, [this](int index) {
        m_session.settings().settings.createOptions.placement = m_placement->itemData(index).toInt();
        m_session.settings().save(SettingsGroup::CreateOptions);
        updateSearchTime();
    });
    // How long Dense searches for good fits: also a program-wide setting.
    m_searchTime = new QComboBox(this);
    m_searchTime->setObjectName(QStringLiteral("cmbxSearchTime"));
    // Each choice shows its milliseconds as seconds in the locale's number format, for example
    // 2500 becomes "2.5 s", and keeps the milliseconds as item data.
    for (const int milliseconds : SearchTimeChoices)
        m_searchTime->addItem(tr("%1 s").arg(QLocale().toString(milliseconds / 1000.0)), milliseconds);
    connect(m_searchTime, &QComboBox::activated, this, [this](int index) {
        m_session.settings().settings.createOptions.searchTime = m_searchTime->itemData(index).toInt();
        m_session.settings().save(SettingsGroup::CreateOptions);
    });

    auto *fieldsLayout = new QFormLayout;
    fieldsLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 3);
    titleRow->addWidget(m_category, 2);
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    fieldsLayout->addRow(label(tr("&Puzzle:"), m_title), titleRow);
    fieldsLayout->addRow(label(tr("&Bonus:"), m_bonus), m_bonus);
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(m_word, 2);
    entryRow->addWidget(m_clue, 5);
    entryRow->addWidget(m_add);
    fieldsLayout->addRow(label(tr("&Entry:"), m_word), entryRow);

    // The buttons on one line and the two options below them, so the list
    // keeps its width beside the shape panel.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_delete);
    buttonRow->addWidget(m_spell);
    buttonRow->addWidget(m_thesaurus);
    buttonRow->addStretch(1);
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(m_letterCount);
    optionRow->addWidget(m_shrink);
    optionRow->addStretch(1);
    // How Create fits, on a line of its own so that the list's panel needs
    // no more width than before.
    auto *fitRow = new QHBoxLayout;
    fitRow->addWidget(label(tr("Pl&acement:"), m_placement));
    fitRow->addWidget(m_placement);
    fitRow->addWidget(label(tr("Search ti&me:"), m_searchTime));
    fitRow->addWidget(m_searchTime);
    fitRow->addStretch(1);
    auto *gridButtons = new QVBoxLayout;
    gridButtons->addLayout(buttonRow);
    gridButtons->addLayout(optionRow);
    gridButtons->addLayout(fitRow);

    auto *listPanel = new QWidget(this);
    auto *listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(fieldsLayout);
    listLayout->addWidget(m_grid, 1);
    listLayout->addLayout(gridButtons);

    // The shape panel.
    m_shapePanel = new QWidget(this);
    m_shapePanel->setMinimumWidth(SplitterMinimum);
    m_shape = new QPushButton(tr("Shape"), m_shapePanel);
    m_shape->setObjectName(QStringLiteral("btnShape"));
    m_shape->setAutoDefault(false);
    m_shape->setToolTip(tr("Choose the shape of the puzzle"));
    connect(m_shape, &QPushButton::clicked, this, [this] { chooseShape(); });
    m_layout = new QPushButton(tr("Layout"), m_shapePanel);
    m_layout->setObjectName(QStringLiteral("btnLayout"));
    m_layout->setAutoDefault(false);
    m_layout->setToolTip(tr("Choose the page layout of the puzzle"));
    connect(m_layout, &QPushButton::clicked, this, [this] { chooseLayout(); });
    m_picture = new PagePictureView(m_shapePanel);
    m_picture->setObjectName(QStringLiteral("LayoutImage"));
    m_picture->setToolTip(tr("The puzzle page in its layout; double-click to choose another layout"));
    m_picture->onDoubleClick = [this] { chooseLayout(); };
    auto *shapeButtons = new QHBoxLayout;
    shapeButtons->addWidget(m_shape);
    shapeButtons->addWidget(m_layout);
    auto *shapeLayout = new QVBoxLayout(m_shapePanel);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    shapeLayout->addLayout(shapeButtons);
    shapeLayout->addWidget(m_picture, 1);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("CreationSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(listPanel);
    m_splitter->addWidget(m_shapePanel);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("dxStatus"));
    status->setSizeGripEnabled(true);
    m_countPanel = new QLabel(status);
    m_titlePanel = new QLabel(status);
    status->addWidget(m_countPanel);
    status->addWidget(m_titlePanel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolbar);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(status);
    layout->setContentsMargins(8, 4, 8, 0);

    // Marks the list modified unless the change comes from load filling the fields.
    const auto modifiedByUser = [this] {
        if (!m_loading)
            setModified();
    };
    // The title also appears in the status bar, so each change refreshes it there.
    connect(m_title, &QLineEdit::textChanged, this, [this, modifiedByUser] {
        modifiedByUser();
        updateStatus();
    });
    connect(m_category, &QComboBox::editTextChanged, this, modifiedByUser);
    connect(m_bonus, &QLineEdit::textChanged, this, modifiedByUser);
    connect(m_word, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(m_clue, &QLineEdit::textChanged, this, [this] { updateButtons(); });

    // Insert and F2..F12 type the configured characters.
    const Qt::Key keys[CharacterKeyCount] = {Qt::Key_Insert, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6,
        Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};
    // Insert passes 1 and F2 to F12 pass 2 to 12, matching typeCharacterKey's 1-based key numbers.
    for (int k = 0; k < CharacterKeyCount; ++k) {
        auto *shortcut = new QShortcut(QKeySequence(keys[k]), this);
        connect(shortcut, &QShortcut::activated, this, [this, k] { typeCharacterKey(k + 1); });
    }

    setTabOrder(m_title, m_category);
    setTabOrder(m_category, m_bonus);
    setTabOrder(m_bonus, m_word);
    setTabOrder(m_word, m_clue);
    setTabOrder(m_clue, m_add);
    setTabOrder(m_add, m_grid);
}

// Fills every field from a fresh copy of the session's record with m_loading set, then clears
// m_modified, so the list opens unmodified.
void WordListEditor::load()
{
    m_loading = true;
    m_record = m_session.record();
    PuzzleRecord &record = m_record;
    fillGrid(WordListRecord::rows(record));

    // The shape to start with: the puzzle's own once it has a title, else
    // the shape used last.
    const WordListRecord::OpeningShape opening
        = WordListRecord::openingShape(ShapeLibrary::inFolder(m_session.settings().dataFolder()), record,
            m_session.settings().settings.createOptions.lastShape);
    // Remembered so firstShown can warn once the window is visible.
    m_noShapes = opening.libraryEmpty;
    if (opening.found) {
        m_session.setShapeBuffer(opening.shape);
        // The stored last shape is updated only when the opening shape came from a library record.
        if (opening.libraryRecord >= 0) {
            m_session.settings().settings.createOptions.lastShape = int(opening.libraryRecord);
            m_session.settings().save(SettingsGroup::CreateOptions);
        }
        // A created puzzle keeps its grid; only a puzzle not yet created takes the opening shape.
        if (!record.generated())
            record.applyShape(opening.shape);
    }

    m_category->addItems(m_session.index().categoryNames());
    // Clears the selection so the category shown is the record's own text set below, not the first
    // listed name.
    m_category->setCurrentIndex(-1);
    m_bonus->setText(record.bonusQuestion());
    if (!record.title().isEmpty())
        m_title->setText(record.title());
    m_category->setEditText(record.category());
    m_shrink->setChecked(m_session.settings().settings.createOptions.shrink);
    m_placement->setCurrentIndex(m_placement->findData(
        placementSetting(placementFromSetting(m_session.settings().settings.createOptions.placement))));
    m_searchTime->setCurrentIndex(
        m_searchTime->findData(searchTimeFromSetting(m_session.settings().settings.createOptions.searchTime)));
    updateSearchTime();
    m_letterCount->setChecked(record.showLetterCount());
    m_generatedAtOpen = record.generated();
    // Words are added by hand only to a puzzle that is being changed.
    action(Command::AddWords)->setEnabled(!m_session.isNewPuzzle());
    m_loading = false;
    m_modified = false;
    drawPicture();
    updateButtons();
    updateStatus();
}

// Sets the splitter so the shape panel gets its stored width, at least SplitterMinimum. For
// example, a 820-pixel splitter with a stored 100 gives the panel 162 and the list 658; max(1, …)
// keeps the list's share positive.
void WordListEditor::firstShown()
{
    const int panel = std::max(SplitterMinimum, m_session.settings().settings.createOptions.creationSplitter);
    m_splitter->setSizes({std::max(1, m_splitter->width() - panel), panel});
    m_title->setFocus();
    if (m_noShapes)
        UiServices::show(this, tr("Warning"), tr("There were no saved puzzle shapes."), MessageIcon::Warning);
    // A list being changed is checked at once, as a reminder.
    if (!m_session.isNewPuzzle()) {
        if (const auto warning = CreateChecks::wordClueWarning(WordListRecord::entries(rows())))
            UiServices::show(this, errorCaption(), *warning, MessageIcon::Warning);
    }
}

// Restores the caller's m_loading afterwards, so a fill inside load keeps it set.
void WordListEditor::fillGrid(const std::vector<WordListRecord::Row> &rows)
{
    const bool wasLoading = m_loading;
    m_loading = true;
    m_grid->setRowCount(0);
    for (const WordListRecord::Row &row : rows)
        appendRow(row);
    m_loading = wasLoading;
}

// The Used item is enabled and selectable but not editable. The record entry number is kept on the
// Word item for saving and delete checks.
void WordListEditor::appendRow(const WordListRecord::Row &row)
{
    const bool wasLoading = m_loading;
    m_loading = true;
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    auto *used = new QTableWidgetItem;
    used->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    used->setData(Qt::CheckStateRole, row.used ? Qt::Checked : Qt::Unchecked);
    auto *word = new QTableWidgetItem(row.word);
    word->setData(EntryRole, row.entry);
    m_grid->setItem(r, UsedColumn, used);
    m_grid->setItem(r, WordColumn, word);
    m_grid->setItem(r, ClueColumn, new QTableWidgetItem(row.clue));
    m_loading = wasLoading;
}

// Reads the grid back into rows in display order. A missing item gives empty text, unchecked, or
// entry 0.
std::vector<WordListRecord::Row> WordListEditor::rows() const
{
    std::vector<WordListRecord::Row> out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem *used = m_grid->item(r, UsedColumn);
        const QTableWidgetItem *word = m_grid->item(r, WordColumn);
        const QTableWidgetItem *clue = m_grid->item(r, ClueColumn);
        out.push_back({word ? word->text() : QString(), clue ? clue->text() : QString(),
            used && used->data(Qt::CheckStateRole).toInt() == Qt::Checked, word ? word->data(EntryRole).toInt() : 0});
    }
    return out;
}

// All texts are trimmed before they are checked or saved.
WordListRecord::Fields WordListEditor::fields() const
{
    return {m_title->text().trimmed(), m_category->currentText().trimmed(), m_bonus->text().trimmed(),
        m_letterCount->isChecked()};
}

void WordListEditor::setModified(bool on)
{
    m_modified = on;
    updateStatus();
}

void WordListEditor::updateStatus()
{
    m_countPanel->setText(countPanelText());
    // Keeps the count panel two 'W' widths wider than its text, so the status bar does not squeeze
    // it.
    m_countPanel->setMinimumWidth(
        m_countPanel->fontMetrics().horizontalAdvance(countPanelText() + QStringLiteral("WW")));
    m_titlePanel->setText(titlePanelText());
}

QString WordListEditor::countPanelText() const { return tr(" Word Count: ") + QString::number(m_grid->rowCount()); }

QString WordListEditor::titlePanelText() const
{
    return (m_modified ? QStringLiteral("*") : QString()) + QLatin1Char(' ') + m_title->text();
}

const QImage &WordListEditor::pagePicture() const { return m_picture->image(); }

// Add needs a non-blank word and clue and room below MaxRows. Delete and Thesaurus need a current
// row, and Thesaurus also needs the thesaurus loaded and available.
void WordListEditor::updateButtons()
{
    m_add->setEnabled(
        !m_word->text().trimmed().isEmpty() && !m_clue->text().trimmed().isEmpty() && m_grid->rowCount() < MaxRows);
    m_delete->setEnabled(m_grid->currentRow() >= 0);
    const bool spellLoading = SpellingCommands::dictionaryLoading(m_session);
    m_spell->setText(spellLoading ? tr("Loading...") : tr("Spell Check"));
    m_spell->setEnabled(!spellLoading);
    const bool thesaurusLoading = SpellingCommands::thesaurusLoading(m_session);
    m_thesaurus->setText(thesaurusLoading ? tr("Loading...") : tr("Thesaurus"));
    m_thesaurus->setEnabled(
        !thesaurusLoading && m_grid->currentRow() >= 0 && SpellingCommands::thesaurusAvailable(m_session));
}

// Collects every row's word and clue; the callback copies back only the cells that changed. Words
// are compared trimmed, so a difference only in surrounding spaces leaves the cell as typed.
void WordListEditor::spellCheck()
{
    commitCellEdit();
    std::vector<SpellCheckRun::Row> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        rows.push_back({m_grid->item(r, WordColumn)->text(), m_grid->item(r, ClueColumn)->text()});
    SpellingCommands::spellCheck(this, m_session, rows, [&] {
        for (int r = 0; r < m_grid->rowCount() && std::size_t(r) < rows.size(); ++r) {
            if (m_grid->item(r, WordColumn)->text().trimmed() != rows[std::size_t(r)].word.trimmed())
                m_grid->item(r, WordColumn)->setText(rows[std::size_t(r)].word);
            if (m_grid->item(r, ClueColumn)->text() != rows[std::size_t(r)].clue)
                m_grid->item(r, ClueColumn)->setText(rows[std::size_t(r)].clue);
        }
        setModified();
    });
}

// Replaces either the current row's word or its clue, depending on the target the thesaurus
// returns. A word that was all capitals stays in capitals; for example, "CAT" replaced by "feline"
// becomes "FELINE". Each replacement is cut to its column's length cap.
void WordListEditor::lookUpSynonyms()
{
    commitCellEdit();
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    QTableWidgetItem *word = m_grid->item(row, WordColumn);
    const auto replacement = SpellingCommands::lookUp(this, m_session, word->text());
    if (!replacement)
        return;
    if (replacement->target == ThesaurusDialog::Target::Word) {
        // Puzzle words are kept in capitals.
        const bool capitals = word->text() == word->text().toUpper();
        word->setText((capitals ? replacement->text.toUpper() : replacement->text).left(PuzzleRecordFormat::WordCap));
    } else {
        m_grid->item(row, ClueColumn)->setText(replacement->text.left(PuzzleRecordFormat::ClueCap));
    }
    setModified();
}

// Guards the direct command call on a new puzzle. Unsaved changes must be saved first, because the
// addition starts from the saved record; answering No or failing the checks or the save stops
// here.
void WordListEditor::addWords()
{
    if (!action(Command::AddWords)->isEnabled())
        return;
    commitCellEdit();
    // The words are added to the puzzle as it is saved, and the list then
    // shows what was saved: changes in the list are saved first.
    if (m_modified) {
        if (UiServices::show(this, tr("Add Words"),
                tr("Words are added to the puzzle as it was last saved, and the changes made to this list are not "
                   "saved yet.\r\nSave the changes first?"),
                MessageIcon::Question, MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
        if (!checksPass(tr("Save anyway?")) || !saveList())
            return;
    }
    if (!ManualWordAddition::addTo(m_session, this))
        return;
    // Every word of the list: those placed by hand and by the fit, and
    // those that did not fit.
    m_record = m_session.record();
    fillGrid(WordListRecord::rows(m_record));
    updateButtons();
    updateStatus();
    drawPicture();
}

void WordListEditor::drawPicture()
{
    m_picture->setPage(m_record, LayoutMiniature::Colors::fromSettings(m_session.settings().settings));
}

void WordListEditor::commitCellEdit() { static_cast<WordGrid *>(m_grid)->commitOpenEditor(); }

// Ignores out-of-range rows, such as -1 from an entry number of 0.
void WordListEditor::focusRow(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->setCurrentCell(row, WordColumn);
    m_grid->scrollToItem(m_grid->item(row, WordColumn));
    m_grid->setFocus();
}

// Refreshes the button state first, so the call stops here even when it comes from the default
// button or a direct call while Add would be disabled. New rows start unused with entry 0.
void WordListEditor::addRow()
{
    updateButtons();
    if (!m_add->isEnabled())
        return;
    appendRow({m_word->text(), m_clue->text(), false, 0});
    m_grid->scrollToBottom();
    m_word->clear();
    m_clue->clear();
    m_word->setFocus();
    setModified();
    updateButtons();
}

// Deletes the selected rows, or the current row when none is selected.
void WordListEditor::deleteRows()
{
    std::set<int> doomed;
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        doomed.insert(index.row());
    if (doomed.empty() && m_grid->currentRow() >= 0)
        doomed.insert(m_grid->currentRow());
    if (doomed.empty())
        return;
    // Words of a created puzzle's grid leave it when the list is saved: ask
    // first, naming them.
    if (m_record.generated()) {
        const std::vector<WordListRecord::Row> all = rows();
        QStringList placed;
        for (const int r : doomed) {
            const WordListRecord::Row &row = all[std::size_t(r)];
            if (row.used && row.entry >= 1 && row.entry <= m_record.usedWordCount())
                placed << row.word.trimmed();
        }
        if (!placed.isEmpty()
            && UiServices::show(this, tr("Delete"),
                   tr("These words are placed in the puzzle's grid: %1.\r\nDeleting them takes them out of the grid "
                      "when the list is saved. Delete them?")
                       .arg(placed.join(QStringLiteral(", "))),
                   MessageIcon::Question, MessageButtons::YesNo)
                != MessageAnswer::Yes)
            return;
    }
    // The set is ascending, so removing from the end keeps the lower indices valid; for rows 2 and
    // 5, row 5 goes first, then row 2.
    m_loading = true;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        m_grid->removeRow(*it);
    m_loading = false;
    setModified();
    updateButtons();
}

// Drops any '*' from the window title before adding " Error".
QString WordListEditor::errorCaption() const { return QString(windowTitle()).remove(QLatin1Char('*')) + tr(" Error"); }

// A title, category or shape problem is an error: it moves focus to the field at fault and fails.
// A word or clue warning only asks the given question, and Yes lets the caller go on.
bool WordListEditor::checksPass(const QString &question)
{
    const auto titleProblem = CreateChecks::titleCheck(fields().title, fields().category, m_session.shapeBuffer());
    if (titleProblem) {
        UiServices::show(this, tr("Error"), titleProblem->message, MessageIcon::Error);
        switch (titleProblem->field) {
        case CreateChecks::Field::Title:
            m_title->setFocus();
            break;
        case CreateChecks::Field::Category:
            m_category->setFocus();
            break;
        case CreateChecks::Field::Shape:
            m_shape->setFocus();
            break;
        }
        return false;
    }
    if (const auto warning = CreateChecks::wordClueWarning(WordListRecord::entries(rows()))) {
        return UiServices::show(this, errorCaption(), *warning + QStringLiteral("\r\n") + question,
                   MessageIcon::Warning, MessageButtons::YesNo)
            == MessageAnswer::Yes;
    }
    return true;
}

// Commits any open cell edit, runs the checks, and then saves.
bool WordListEditor::save()
{
    commitCellEdit();
    if (!checksPass(tr("Continue anyway?")))
        return false;
    return saveList();
}

// Saves without running the checks; callers run checksPass first.
bool WordListEditor::saveList()
{
    // The list is written into a copy: the current record changes only
    // once the copy is saved, so a failed save can be tried again.
    PuzzleRecord record = m_record;
    const std::vector<WordListRecord::Row> list = rows();
    const WordListRecord::SaveResult stored
        = WordListRecord::storeForSave(record, fields(), list, m_session.shapeBuffer());
    const auto written = m_session.save(record);
    if (!written) {
        UiServices::show(this, tr("Error"),
            tr("The following error occurred while saving the puzzle:\r\n") + written.error().message,
            MessageIcon::Error);
        return false;
    }
    m_record = m_session.record();
    // When the save renumbers entries, the grid is refilled from the saved record. Otherwise each
    // row's entry becomes its 1-based position, so the third row gets entry 3.
    if (stored.entriesMoved) {
        // The placed words come first and are numbered as the grid has them.
        fillGrid(WordListRecord::rows(m_record));
    } else {
        // The rows now stand at the entries they were saved to.
        m_loading = true;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            if (QTableWidgetItem *word = m_grid->item(r, WordColumn))
                word->setData(EntryRole, r + 1);
        }
        m_loading = false;
    }
    setModified(false);
    drawPicture();
    updateButtons();
    QStringList notice;
    if (!stored.removedFromGrid.isEmpty())
        notice << tr("Deleted words taken out of the puzzle's grid: %1.")
                      .arg(stored.removedFromGrid.join(QStringLiteral(", ")));
    if (!stored.changedOutOfGrid.isEmpty())
        notice << tr("Changed words taken out of the puzzle's grid, where their new letters do not fit: %1. "
                     "They stay in the list; create the puzzle again to place them.")
                      .arg(stored.changedOutOfGrid.join(QStringLiteral(", ")));
    if (!notice.isEmpty()) {
        notice << tr("The remaining words were numbered again.");
        UiServices::show(this, tr("Notice"), notice.join(QStringLiteral("\r\n")), MessageIcon::Information);
    }
    return true;
}

// The checks run in order: title and word warnings, an empty list, a large-shape warning that does
// not stop the run, then the fit checks. A failed fit check focuses its row, whose 1-based entry
// becomes a 0-based row. Once a fit is chosen and saved, m_closing lets done skip the save prompt.
bool WordListEditor::create()
{
    commitCellEdit();
    if (!checksPass(tr("Continue anyway?")))
        return false;
    const std::vector<WordListRecord::Row> list = rows();
    if (list.empty()) {
        UiServices::show(this, tr("Error"), tr("There are no words entered.\r\nPlease correct."), MessageIcon::Error);
        return false;
    }
    const ShapeRecord &shape = m_session.shapeBuffer();
    if (CreateChecks::puzzleSize(shape) > BigPuzzle) {
        UiServices::show(this, tr("Warning"),
            tr("You have selected a puzzle shape with large dimensions.  Be advised that you may need to\r\n"
               "select a \"Page Layout\" that has a very large area for the puzzle in order for the puzzle\r\n"
               "to appear in a normal state."),
            MessageIcon::Warning);
    }
    // The fit works on the record as the rows make it; the current record
    // changes only when a fit is saved.
    const PuzzleRecord input = fitInput();
    if (const auto problem = CreateChecks::check(WordListRecord::entries(list), shape)) {
        UiServices::show(this, tr("Error"), problem->message, MessageIcon::Error);
        focusRow(problem->entry - 1);
        return false;
    }

    FitRun run = CreationProgress::runFitting(
        m_session.settings(), input, shape, FitOptions::fromSettings(m_session.settings().settings, m_seed), this);
    if (!FitChooser::chooseAndSave(m_session, std::move(run.fits), input.usedWordCount(), run.result.attempts, this))
        return false;
    m_record = m_session.record();
    setModified(false);
    m_closing = true;
    accept();
    return true;
}

// Builds the fit's input on a copy of the record, so the editor's record stays unchanged until a
// fit is saved.
PuzzleRecord WordListEditor::fitInput() const
{
    PuzzleRecord input = m_record;
    WordListRecord::storeForCreate(input, fields(), rows(), m_session.shapeBuffer());
    return input;
}

// Only a confirmed selection applies the shape buffer to the record and updates the stored last
// shape; the picture is redrawn either way.
void WordListEditor::chooseShape()
{
    ShapeChooser chooser(m_session, ShapeChooser::Mode::Select, this);
    chooser.exec();
    if (chooser.shapeSelected()) {
        m_record.applyShape(m_session.shapeBuffer());
        if (chooser.currentRecord() >= 0) {
            m_session.settings().settings.createOptions.lastShape = int(chooser.currentRecord());
            m_session.settings().save(SettingsGroup::CreateOptions);
        }
        setModified();
    }
    drawPicture();
}

// A chosen layout replaces the record's page layout and marks the list modified.
void WordListEditor::chooseLayout()
{
    if (auto chosen = LayoutLibrary::chooseLayout(m_session, m_record.pageLayout(), this)) {
        m_record.setPageLayout(*chosen);
        setModified();
    }
    drawPicture();
}

// Passes the current row count so the dialog can warn about the limit. Rows past MaxRows are
// dropped here as well, and imported rows start unused with entry 0.
void WordListEditor::importWords()
{
    WordImportDialog dialog(m_session.settings(), {m_grid->rowCount()}, this);
    if (dialog.exec() != QDialog::Accepted || dialog.rows().empty())
        return;
    for (const WordListText::Item &item : dialog.rows()) {
        if (m_grid->rowCount() >= MaxRows)
            break;
        appendRow({item.word, item.clue, false, 0});
    }
    m_grid->scrollToBottom();
    setModified();
    updateButtons();
}

// Commits an open cell edit first, so the export sees the typed text; only word, clue and the used
// flag are passed.
void WordListEditor::exportWords()
{
    commitCellEdit();
    WordExportDialog::Options options;
    for (const WordListRecord::Row &row : rows())
        options.rows.push_back({row.word, row.clue, row.used});
    options.newPuzzle = m_session.isNewPuzzle();
    WordExportDialog dialog(m_session.settings(), std::move(options), this);
    dialog.exec();
}

// key is 1-based and picks a configured keypad code from intKeys. The character is inserted into
// the focused line edit, or into an editable combo box's line edit, only when it is writable and
// inside this dialog.
void WordListEditor::typeCharacterKey(int key)
{
    if (key < 1 || key > CharacterKeyCount)
        return;
    const auto character = Cp1252::fromKeypadCode(m_session.settings().settings.keyboard.intKeys[std::size_t(key - 1)]);
    if (!character)
        return;
    QWidget *focus = QApplication::focusWidget();
    auto *line = qobject_cast<QLineEdit *>(focus);
    if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->isEditable())
        line = combo->lineEdit();
    if (line && !line->isReadOnly() && isAncestorOf(line))
        line->insert(QString(*character));
}

// Stores the shape panel's width, which firstShown restores.
void WordListEditor::saveSplitter()
{
    m_session.settings().settings.createOptions.creationSplitter = m_shapePanel->width();
    m_session.settings().save(SettingsGroup::CreateOptions);
}

// On a user close with changes, Cancel keeps the dialog open, Yes saves and closes as Accepted,
// and No closes without saving. A close started by create skips the prompt. The splitter width is
// stored on every close.
void WordListEditor::done(int result)
{
    if (!m_closing) {
        commitCellEdit();
        if (m_modified) {
            const MessageAnswer answer = UiServices::show(this, tr("Confirm Close"),
                tr("The puzzle has been modified.\r\nDo you want to save the changes?"), MessageIcon::Question,
                MessageButtons::YesNoCancel);
            if (answer == MessageAnswer::Cancel)
                return;
            if (answer == MessageAnswer::Yes) {
                if (!checksPass(tr("Close anyway?")) || !saveList())
                    return;
                result = QDialog::Accepted;
            }
        }
    }
    m_closing = false;
    saveSplitter();
    QDialog::done(result);
}

// Only the Dense placement uses the search time, so the choice is disabled for Classic.
void WordListEditor::updateSearchTime()
{
    // Classic makes its number of attempts; only Dense searches.
    m_searchTime->setEnabled(placementFromSetting(m_placement->currentData().toInt()) == FitPlacement::Dense);
}

} // namespace gw
