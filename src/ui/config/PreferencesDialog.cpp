/*
 * Builds an eight-page preferences dialog: a list of page names on the left, sorted
 * alphabetically, selects a page of a stacked widget on the right. Widgets are tied to Settings
 * fields by index through fixed-order arrays: seven colours, three fonts, twelve international
 * keys, five separators and four sounds. load() fills the widgets from a Settings, and edited()
 * builds a Settings from them, starting from m_options.settings so that fields the dialog does not
 * show survive. apply() passes edited() to the store callback and makes it the new baseline. Reset
 * Page reloads only the current page's widgets from defaults and stores nothing. copyEdited()
 * copies just the fields the dialog edits into another Settings.
 */
#include "ui/config/PreferencesDialog.h"

#include "core/config/PrefStore.h"
#include "core/play/PlaySound.h"
#include "ui/common/FontSettings.h"
#include "ui/common/HelpPages.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

// Order must match colorFields(), m_colors and m_swatches, since all are walked by the same index.
const char *const kColorNames[7] = {QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Puzzle:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Across:"), QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Down:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Words:"), QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Title:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Bonus:"), QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Shapes:")};
const char *const kFontNames[3] = {QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Label Font:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Edit Font:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Button Font:")};
const char *const kSoundNames[4] = {QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Winner Sound:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Did Not Win Sound:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Right Answer Sound:"),
    QT_TRANSLATE_NOOP("gw::PreferencesDialog", "Wrong Answer Sound:")};

// The international-key combos list the 64 character codes from 192 upward, so an item's index is
// its code minus kFirstIntChar.
constexpr int kFirstIntChar = 192;
constexpr int kIntChars = 64;

// Pointers into `a` in the order of kColorNames, so loops can read or write the colours by index.
// They are valid only while `a` lives.
std::array<int *, 7> colorFields(Settings::Appearance &a)
{
    return {&a.puzzleColor, &a.acrossColor, &a.downColor, &a.wordsColor, &a.titleColor, &a.bonusColor, &a.shapesColor};
}

// Same order as kSoundNames and PlaySounds, which index m_sounds the same way.
std::array<QString *, 4> soundFields(Settings::SoundNames &s)
{
    return {&s.winner, &s.didNotWin, &s.rightAnswer, &s.wrongAnswer};
}

// A bold heading followed by a line to the page's right edge.
void addSection(QVBoxLayout *page, const QString &title)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(title);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(label);
    row->addSpacing(3);
    // Stretch factor 1 lets the line take all width left after the label.
    row->addWidget(line, 1);
    row->addSpacing(6);
    page->addLayout(row);
}

// The validator accepts only digits, including none, so toInt() on the text fails only when it is
// empty. With maxLength 3, the values run from 0 to 999.
QLineEdit *digitsEdit(int maxLength)
{
    auto *edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaximumWidth(60);
    return edit;
}

// Exact, case-sensitive comparison of item texts; -1 when no item matches.
int indexOfText(const QComboBox *box, const QString &text)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            return i;
    }
    return -1;
}

} // namespace

// Language numbers 1 to 8, with only the first two offering a thesaurus. 0 is taken in both combos
// by the choose-later entry.
QList<DictionaryChoice> allDictionaryLanguages()
{
    return {{QStringLiteral("English (U.S.)"), 1, true, {}}, {QStringLiteral("English (U.K.)"), 2, true, {}},
        {QStringLiteral("Spanish"), 3, false, {}}, {QStringLiteral("Italian"), 4, false, {}},
        {QStringLiteral("French"), 5, false, {}}, {QStringLiteral("German"), 6, false, {}},
        {QStringLiteral("Dutch"), 7, false, {}}, {QStringLiteral("Swedish"), 8, false, {}}};
}

PreferencesDialog::PreferencesDialog(Options options, Store store, QWidget *parent)
    : QDialog(parent)
    , m_options(std::move(options))
    , m_store(std::move(store))
{
    // The object name is what WindowStateKeeper stores the dialog's position under, so it is set
    // before keep() at the end.
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(tr("Preferences"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(605, 404);

    m_pageList = new QListWidget(this);
    m_pageList->setObjectName(QStringLiteral("lbxPages"));
    m_pageList->setMaximumWidth(140);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("nbkMain"));

    buildAppearance();
    buildFileSystem();
    buildGraphics();
    buildKeyboard();
    buildLanguage();
    buildPuzzleOptions();
    buildPuzzlePlayer();
    buildStartup();
    // Sorting by translated name decouples the list order from the build order. Each item carries
    // its page pointer, so the stack's order does not matter.
    m_pageList->sortItems();
    // The page is found through the item's UserRole data rather than its row. UserRole + 1 holds
    // the help topic, which is copied onto the dialog.
    connect(m_pageList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        auto *page = item->data(Qt::UserRole).value<QWidget *>();
        m_pages->setCurrentWidget(page);
        HelpPages::setTopic(this, HelpTopic(item->data(Qt::UserRole + 1).toInt()));
    });

    auto *reset = new QPushButton(tr("Reset Page"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_apply = new QPushButton(tr("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Goes through UiServices so a scripted responder can answer the confirmation.
    connect(reset, &QPushButton::clicked, this, [this] {
        if (UiServices::show(this, tr("Confirm Reset"),
                tr("This will reset the settings on the current page.\r\nDo you want to continue?"),
                MessageIcon::Question, MessageButtons::YesNo)
            == MessageAnswer::Yes)
            resetPage();
    });
    // OK stores the settings before closing. Cancel only rejects, so anything already stored by
    // Apply stays stored.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(m_apply, &QPushButton::clicked, this, &PreferencesDialog::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(m_pageList);
    top->addWidget(m_pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_apply);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // load() touches every page's widgets, so it runs after all the builders. Row 0 is the
    // alphabetically first page, since sorting came before. updateEnabling() then reflects the
    // loaded values.
    load(m_options.settings);
    m_pageList->setCurrentRow(0);
    updateEnabling();
    // Without a positions store, the dialog's position and size are not kept.
    if (m_options.positions)
        WindowStateKeeper::keep(*m_options.positions, this);
}

// Both the page's object name and its list text are the translated name, which resetPage()
// compares against. Each page gets an empty QVBoxLayout that the builders then fill.
QWidget *PreferencesDialog::addPage(const QString &name, HelpTopic help)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    HelpPages::setTopic(page, help);
    new QVBoxLayout(page);
    m_pages->addWidget(page);
    auto *item = new QListWidgetItem(name, m_pageList);
    item->setData(Qt::UserRole, QVariant::fromValue(page));
    item->setData(Qt::UserRole + 1, int(help));
    return page;
}

void PreferencesDialog::buildAppearance()
{
    QWidget *page = addPage(tr("Appearance"), HelpTopic::PrefAppearance);
    // The static_cast holds because addPage() always installs a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("Colors"));
    auto *grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        auto *swatch = new QLabel;
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setFixedSize(40, 16);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        m_swatches[std::size_t(i)] = swatch;
        auto *change = new QPushButton(tr("Change"));
        change->setObjectName(QStringLiteral("btnColor%1").arg(i));
        connect(change, &QPushButton::clicked, this, [this, i] { chooseColor(i); });
        // Colours 0 to 3 fill columns 0 to 2 and colours 4 to 6 fill columns 3 to 5. For example,
        // i = 5 goes to row 1, column 3.
        const int row = i % 4;
        const int column = i / 4 * 3;
        grid->addWidget(new QLabel(tr(kColorNames[i])), row, column);
        grid->addWidget(swatch, row, column + 1);
        grid->addWidget(change, row, column + 2);
    }
    layout->addLayout(grid);

    // The fonts block sits in its own widget so that it can be hidden as a whole when
    // options.showFonts is false.
    m_fontSection = new QWidget;
    auto *fonts = new QVBoxLayout(m_fontSection);
    fonts->setContentsMargins(0, 0, 0, 0);
    addSection(fonts, tr("Fonts"));
    auto *fontGrid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto *change = new QPushButton(tr("Change"));
        change->setObjectName(QStringLiteral("btnFont%1").arg(i));
        connect(change, &QPushButton::clicked, this, [this, i] { chooseFont(i); });
        auto *sample = new QLabel;
        sample->setObjectName(QStringLiteral("fontSample%1").arg(i));
        sample->setMinimumWidth(200);
        m_fontSamples[std::size_t(i)] = sample;
        fontGrid->addWidget(new QLabel(tr(kFontNames[i])), i, 0);
        fontGrid->addWidget(change, i, 1);
        fontGrid->addWidget(sample, i, 2);
    }
    fontGrid->setColumnStretch(2, 1);
    fonts->addLayout(fontGrid);
    m_fontSection->setVisible(m_options.showFonts);
    layout->addWidget(m_fontSection);
    layout->addStretch(1);
}

void PreferencesDialog::buildFileSystem()
{
    QWidget *page = addPage(tr("File System"), HelpTopic::PrefFileSystem);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("File Paths"));
    // Adds a caption, a line edit and a "..." button. The button hands the edit to `browse`.
    // `layout` is captured by reference, which is fine because the lambda is only called inside
    // this function.
    const auto row = [&](const QString &caption, const QString &name, const std::function<void(QLineEdit *)> &browse) {
        layout->addWidget(new QLabel(caption));
        auto *line = new QHBoxLayout;
        auto *edit = new QLineEdit;
        edit->setObjectName(name);
        auto *button = new QToolButton;
        button->setText(QStringLiteral("..."));
        button->setObjectName(name + QStringLiteral("Browse"));
        // `browse` is copied into the slot, so it stays valid after buildFileSystem() returns.
        connect(button, &QToolButton::clicked, this, [edit, browse] { browse(edit); });
        line->addWidget(edit, 1);
        line->addWidget(button);
        layout->addLayout(line);
        return edit;
    };
    m_crashFolder = row(tr("Crash report folder"), QStringLiteral("edtPathCrashDir"),
        [this](QLineEdit *e) { chooseFolder(e, tr("Save Crash Reports to")); });
    m_dataFolder = row(tr("Puzzle data folder"), QStringLiteral("edtPuzzleDataDir"),
        [this](QLineEdit *e) { chooseFolder(e, tr("Puzzle data folder")); });
    m_playableTemplate = row(tr("Playable Puzzle HTML Template file"), QStringLiteral("edtPlayableHTMLTemplateFile"),
        [this](QLineEdit *e) { chooseTemplate(e, tr("Playable HTML Template File")); });
    m_printableTemplate = row(tr("Printable Puzzle HTML Template file"), QStringLiteral("edtPrintableHTMLTemplateFile"),
        [this](QLineEdit *e) { chooseTemplate(e, tr("Printable HTML Template File")); });
    layout->addStretch(1);
}

void PreferencesDialog::buildGraphics()
{
    QWidget *page = addPage(tr("Graphic Options"), HelpTopic::PrefGraphics);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("Image Compression"));
    auto *row = new QHBoxLayout;
    m_jpegSlider = new QSlider(Qt::Horizontal);
    m_jpegSlider->setObjectName(QStringLiteral("trkJpeg"));
    m_jpegSlider->setRange(1, 100);
    m_jpegEdit = digitsEdit(3);
    m_jpegEdit->setObjectName(QStringLiteral("edtJpeg"));
    row->addWidget(new QLabel(tr("JPG:")));
    row->addWidget(m_jpegSlider, 1);
    row->addWidget(m_jpegEdit);
    layout->addLayout(row);
    auto *note = new QLabel(tr("When the Factor is high, the image will be sharper, but the file size will be larger.  "
                               "If the factor is lower, then the file size will be smaller, but the image will not be "
                               "as sharp."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    // The slider and the edit follow each other. The equality check leaves text such as "050"
    // alone when the slider reaches 50.
    connect(m_jpegSlider, &QSlider::valueChanged, this, [this](int v) {
        if (m_jpegEdit->text().toInt() != v)
            m_jpegEdit->setText(QString::number(v));
    });
    connect(m_jpegEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        // Empty or out-of-range text leaves the slider where it was. edited() later clamps the
        // value, so "0" is stored as 1.
        if (ok && v >= 1 && v <= 100)
            m_jpegSlider->setValue(v);
    });
}

void PreferencesDialog::buildKeyboard()
{
    QWidget *page = addPage(tr("Keyboard"), HelpTopic::PrefKeyboard);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("International Characters"));
    auto *grid = new QGridLayout;
    // Twelve keys: Insert first, then F2 to F12, six rows in two label/combo column pairs. For
    // example, i = 7 ("F8:") goes to row 1, columns 2 and 3.
    for (int i = 0; i < 12; ++i) {
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("cmbxIntKey%1").arg(i + 1));
        for (int c = 0; c < kIntChars; ++c)
            box->addItem(QString(QChar(kFirstIntChar + c)));
        m_intKeys[std::size_t(i)] = box;
        const QString caption = i == 0 ? tr("Insert:") : tr("F%1:").arg(i + 1);
        grid->addWidget(new QLabel(caption), i % 6, i / 6 * 2);
        grid->addWidget(box, i % 6, i / 6 * 2 + 1);
    }
    layout->addLayout(grid);
    auto *note = new QLabel(tr("The function keys F2 through F12 and the Insert key can be assigned any number of "
                               "international characters.  The function keys will play back the assigned "
                               "international key in the Puzzle Creation Window."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void PreferencesDialog::buildLanguage()
{
    QWidget *page = addPage(tr("Language"), HelpTopic::PrefLanguage);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("Dictionary"));
    m_dictionary = new QComboBox;
    m_dictionary->setObjectName(QStringLiteral("cmbxDictionaryLanguage"));
    // Item data is the language number, which load() and resetPage() look up with findData(). 0
    // means choose later.
    m_dictionary->addItem(tr("Choose at Spell Check Time"), 0);
    for (const DictionaryChoice &d : m_options.dictionaries)
        m_dictionary->addItem(d.name, d.language);
    layout->addWidget(m_dictionary);
    addSection(layout, tr("Thesaurus"));
    m_thesaurus = new QComboBox;
    m_thesaurus->setObjectName(QStringLiteral("cmbxThesaurus"));
    m_thesaurus->addItem(tr("Choose at Thesaurus Use Time"), 0);
    for (const DictionaryChoice &d : m_options.dictionaries) {
        // Only choices that have a thesaurus are listed. A non-empty note is appended in
        // parentheses after the name.
        if (d.hasThesaurus)
            m_thesaurus->addItem(
                d.thesaurusNote.isEmpty() ? d.name : d.name + QStringLiteral(" (") + d.thesaurusNote + QLatin1Char(')'),
                d.language);
    }
    layout->addWidget(m_thesaurus);
    layout->addStretch(1);
}

void PreferencesDialog::buildPuzzleOptions()
{
    QWidget *page = addPage(tr("Puzzle Options"), HelpTopic::PrefPuzzleOptions);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("Clue Headers"));
    auto *labels = new QGridLayout;
    m_acrossLabel = new QLineEdit;
    m_acrossLabel->setObjectName(QStringLiteral("edtAcross"));
    m_acrossLabel->setMaxLength(25);
    m_downLabel = new QLineEdit;
    m_downLabel->setObjectName(QStringLiteral("edtDown"));
    m_downLabel->setMaxLength(25);
    labels->addWidget(new QLabel(tr("Across:")), 0, 0);
    labels->addWidget(m_acrossLabel, 0, 1);
    labels->addWidget(new QLabel(tr("Down:")), 1, 0);
    labels->addWidget(m_downLabel, 1, 1);
    layout->addLayout(labels);
    layout->addWidget(new QLabel(tr("These only affect newly created page layouts.")));

    addSection(layout, tr("Word Separator Characters"));
    auto *seps = new QHBoxLayout;
    // Caption order matches the flags in loadPuzzleOptions() and the indices in edited(): dash,
    // slash, plus, star, user defined.
    const QString captions[5]
        = {tr("&Dash (-)"), tr("&Slash (/)"), tr("&Plus (+)"), tr("S&tar (*)"), tr("&User Defined")};
    for (std::size_t i = 0; i < 5; ++i) {
        m_separators[i] = new QCheckBox(captions[i]);
        m_separators[i]->setObjectName(QStringLiteral("chkSep%1").arg(i));
        connect(m_separators[i], &QCheckBox::toggled, this, &PreferencesDialog::updateEnabling);
        seps->addWidget(m_separators[i]);
    }
    m_separatorChar = new QLineEdit;
    m_separatorChar->setObjectName(QStringLiteral("edtSepChar"));
    m_separatorChar->setMaxLength(1);
    m_separatorChar->setMaximumWidth(30);
    // Allows at most one character that is not an ASCII letter or digit. Empty text is allowed
    // too, and edited() stores it as a space.
    m_separatorChar->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^A-Za-z0-9]?")), m_separatorChar));
    seps->addWidget(m_separatorChar);
    seps->addStretch(1);
    layout->addLayout(seps);

    addSection(layout, tr("Other"));
    auto *other = new QHBoxLayout;
    m_attempts = digitsEdit(3);
    m_attempts->setObjectName(QStringLiteral("edtAttempts"));
    other->addWidget(new QLabel(tr("Puzzle Creation Attempts:")));
    other->addWidget(m_attempts);
    other->addStretch(1);
    layout->addLayout(other);
    layout->addStretch(1);
}

void PreferencesDialog::buildPuzzlePlayer()
{
    QWidget *page = addPage(tr("Puzzle Player"), HelpTopic::PrefPuzzlePlayer);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("Puzzle Player Options"));
    m_showSolve = new QCheckBox(tr("Show the 'Check Puzzle' button"));
    m_showGiveUp = new QCheckBox(tr("Show the 'I Give Up' button"));
    m_showTimer = new QCheckBox(tr("Show the game timer"));
    m_showSolve->setObjectName(QStringLiteral("chkShowSolve"));
    m_showGiveUp->setObjectName(QStringLiteral("chkShowGiveUp"));
    m_showTimer->setObjectName(QStringLiteral("chkShowTimer"));
    layout->addWidget(m_showSolve);
    layout->addWidget(m_showGiveUp);
    layout->addWidget(m_showTimer);
    m_skipFilled = new QCheckBox(tr("Skip filled squares while typing"));
    m_skipFilled->setObjectName(QStringLiteral("chkSkipFilled"));
    layout->addWidget(m_skipFilled);
    addSection(layout, tr("Sound Effects"));
    m_disableSounds = new QCheckBox(tr("Disable sound effects"));
    m_disableSounds->setObjectName(QStringLiteral("chkDisableSounds"));
    connect(m_disableSounds, &QCheckBox::toggled, this, &PreferencesDialog::updateEnabling);
    layout->addWidget(m_disableSounds);
    auto *grid = new QGridLayout;
    // Each list holds "no sound", then the built-in name, then, only when the sound's folder has
    // .wav files, "surprise me" followed by each file's base name in case-insensitive order.
    for (int i = 0; i < 4; ++i) {
        const PlaySoundInfo &info = PlaySounds[std::size_t(i)];
        SoundRow &row = m_sounds[std::size_t(i)];
        row.list = new QComboBox;
        row.list->setObjectName(QStringLiteral("cmbxSound%1").arg(i));
        row.list->addItem(SoundChoice::NoSound);
        row.list->addItem(QLatin1String(info.builtInName));
        // programFolder and info.folder are joined without adding a separator.
        const QDir folder(m_options.programFolder + QLatin1String(info.folder));
        const QStringList waves = folder.exists()
            ? folder.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase)
            : QStringList();
        if (!waves.isEmpty()) {
            row.list->addItem(SoundChoice::SurpriseMe);
            for (const QString &w : waves)
                row.list->addItem(QFileInfo(w).completeBaseName());
        }
        row.play = new QToolButton;
        row.play->setObjectName(QStringLiteral("btnPlay%1").arg(i));
        row.play->setText(QStringLiteral("\u25B6"));
        connect(row.play, &QToolButton::clicked, this, [this, i] { playSound(i); });
        // A new selection can change whether the play button is usable.
        connect(row.list, &QComboBox::currentIndexChanged, this, &PreferencesDialog::updateEnabling);
        grid->addWidget(new QLabel(tr(kSoundNames[i])), i, 0);
        grid->addWidget(row.list, i, 1);
        grid->addWidget(row.play, i, 2);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void PreferencesDialog::buildStartup()
{
    QWidget *page = addPage(tr("Startup"), HelpTopic::PrefStartup);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    addSection(layout, tr("Program Startup"));
    m_quickStart = new QCheckBox(tr("Show &Quick Start Guide"));
    m_quickStart->setObjectName(QStringLiteral("chkQuickStart"));
    layout->addWidget(m_quickStart);
    layout->addStretch(1);
}

void PreferencesDialog::loadAppearance(const Settings::Appearance &a)
{
    // colorFields() needs a mutable Appearance, so it works on a copy.
    Settings::Appearance copy = a;
    const auto fields = colorFields(copy);
    for (std::size_t i = 0; i < 7; ++i) {
        m_colors[i] = *fields[i];
        showColor(int(i));
    }
    // Order: label, edit, button, as in kFontNames and in edited().
    m_fonts = {a.labelFont, a.editFont, a.buttonFont};
    for (int i = 0; i < 3; ++i)
        showFontSample(i);
}

void PreferencesDialog::loadFilePaths(const Settings::FilePaths &f)
{
    m_crashFolder->setText(f.errorPath);
    m_dataFolder->setText(f.puzzleFilesDir);
    m_playableTemplate->setText(f.playableTemplateFile);
    m_printableTemplate->setText(f.printableTemplateFile);
}

void PreferencesDialog::loadPuzzleOptions(const Settings::PuzzleOptions &p)
{
    m_acrossLabel->setText(p.acrossLabel);
    m_downLabel->setText(p.downLabel);
    const bool flags[5] = {p.wordSepDash, p.wordSepSlash, p.wordSepPlus, p.wordSepStar, p.wordSepOther};
    for (std::size_t i = 0; i < 5; ++i)
        m_separators[i]->setChecked(flags[i]);
    m_separatorChar->setText(p.wordSepChar.left(1));
    m_attempts->setText(QString::number(p.creationAttempts));
}

void PreferencesDialog::loadPlayer(const Settings::PuzzlePlayer &p)
{
    m_showSolve->setChecked(p.showSolveButton);
    m_showGiveUp->setChecked(p.showGiveUpButton);
    m_showTimer->setChecked(p.showGameTimer);
    m_disableSounds->setChecked(p.disableSoundEffects);
    m_skipFilled->setChecked(p.skipFilledSquares);
    Settings::SoundNames names = p.sounds;
    const auto fields = soundFields(names);
    for (std::size_t i = 0; i < 4; ++i) {
        QComboBox *list = m_sounds[i].list;
        // A stored name that is no longer listed, such as a removed .wav file, falls back to
        // "surprise me". Without .wav files that entry is missing too, and index 0, "no sound", is
        // chosen.
        int index = indexOfText(list, *fields[i]);
        if (index < 0)
            index = indexOfText(list, SoundChoice::SurpriseMe);
        list->setCurrentIndex(std::max(index, 0));
    }
}

void PreferencesDialog::load(const Settings &s)
{
    loadAppearance(s.appearance);
    loadFilePaths(s.filePaths);
    m_jpegEdit->setText(QString::number(s.graphics.jpegQuality));
    // The edit is set first. Moving the slider then rewrites the edit through valueChanged, unless
    // the slider already held the clamped value. So a stored 150 normally ends up shown as 100.
    m_jpegSlider->setValue(std::clamp(s.graphics.jpegQuality, 1, 100));
    for (std::size_t i = 0; i < 12; ++i) {
        bool ok = false;
        // Keys are stored as digit strings such as "0233", giving 233 - 192 = 41. Text that is not
        // a number or lies outside 192 to 255 selects item 0.
        const int index = s.keyboard.intKeys[i].trimmed().toInt(&ok) - kFirstIntChar;
        m_intKeys[i]->setCurrentIndex(ok && index >= 0 && index < kIntChars ? index : 0);
    }
    // A language that is not offered gives -1, which becomes index 0, the choose-later entry.
    const int dictionary = m_dictionary->findData(s.language.dictionary);
    m_dictionary->setCurrentIndex(std::max(dictionary, 0));
    m_thesaurus->setCurrentIndex(std::max(m_thesaurus->findData(s.language.thesaurus), 0));
    loadPuzzleOptions(s.puzzleOptions);
    loadPlayer(s.puzzlePlayer);
    // The box shows the negation of loadQuickStart, and edited() negates it back.
    m_quickStart->setChecked(!s.loadQuickStart);
}

Settings PreferencesDialog::edited() const
{
    // Starts from the baseline so that fields without widgets keep their values. After an Apply,
    // the baseline is the applied settings.
    Settings s = m_options.settings;
    auto &a = s.appearance;
    const auto fields = colorFields(a);
    for (std::size_t i = 0; i < 7; ++i)
        *fields[i] = m_colors[i];
    a.labelFont = m_fonts[0];
    a.editFont = m_fonts[1];
    a.buttonFont = m_fonts[2];

    s.filePaths.errorPath = m_crashFolder->text();
    s.filePaths.puzzleFilesDir = m_dataFolder->text();
    s.filePaths.playableTemplateFile = m_playableTemplate->text();
    s.filePaths.printableTemplateFile = m_printableTemplate->text();
    // An empty box keeps the value it was opened with; a quality outside
    // what a JPEG writer takes is brought into range.
    bool ok = false;
    const int quality = m_jpegEdit->text().toInt(&ok);
    if (ok)
        s.graphics.jpegQuality = std::clamp(quality, 1, 100);
    for (std::size_t i = 0; i < 12; ++i)
        s.keyboard.intKeys[i] = QStringLiteral("0%1").arg(kFirstIntChar + std::max(m_intKeys[i]->currentIndex(), 0));
    s.language.dictionary = m_dictionary->currentData().toInt();
    s.language.thesaurus = m_thesaurus->currentData().toInt();

    auto &p = s.puzzleOptions;
    p.acrossLabel = m_acrossLabel->text();
    p.downLabel = m_downLabel->text();
    p.wordSepDash = m_separators[0]->isChecked();
    p.wordSepSlash = m_separators[1]->isChecked();
    p.wordSepPlus = m_separators[2]->isChecked();
    p.wordSepStar = m_separators[3]->isChecked();
    p.wordSepOther = m_separators[4]->isChecked();
    // An empty user-defined separator is stored as a single space, and longer text is cut to one
    // character.
    p.wordSepChar = m_separatorChar->text().isEmpty() ? QStringLiteral(" ") : m_separatorChar->text().left(1);
    // At least one attempt: with none, Create could offer no fit at all.
    const int attempts = m_attempts->text().toInt(&ok);
    // An empty box keeps the earlier count. For example, "0" is stored as 1 and "999" as 999.
    if (ok)
        p.creationAttempts = std::clamp(attempts, 1, 999);

    auto &player = s.puzzlePlayer;
    player.showSolveButton = m_showSolve->isChecked();
    player.showGiveUpButton = m_showGiveUp->isChecked();
    player.showGameTimer = m_showTimer->isChecked();
    player.disableSoundEffects = m_disableSounds->isChecked();
    player.skipFilledSquares = m_skipFilled->isChecked();
    const auto sounds = soundFields(player.sounds);
    for (std::size_t i = 0; i < 4; ++i)
        *sounds[i] = m_sounds[i].list->currentText();
    s.loadQuickStart = !m_quickStart->isChecked();
    return s;
}

// Only the fields the dialog edits are copied. Any other members of target.filePaths and
// target.language keep their values.
void PreferencesDialog::copyEdited(const Settings &edited, Settings &target)
{
    target.appearance = edited.appearance;
    target.filePaths.errorPath = edited.filePaths.errorPath;
    target.filePaths.puzzleFilesDir = edited.filePaths.puzzleFilesDir;
    target.filePaths.playableTemplateFile = edited.filePaths.playableTemplateFile;
    target.filePaths.printableTemplateFile = edited.filePaths.printableTemplateFile;
    target.graphics = edited.graphics;
    target.keyboard = edited.keyboard;
    target.language.dictionary = edited.language.dictionary;
    target.language.thesaurus = edited.language.thesaurus;
    target.puzzleOptions = edited.puzzleOptions;
    target.puzzlePlayer = edited.puzzlePlayer;
    target.loadQuickStart = edited.loadQuickStart;
}

QStringList PreferencesDialog::pageNames() const
{
    QStringList names;
    for (int i = 0; i < m_pageList->count(); ++i)
        names << m_pageList->item(i)->text();
    return names;
}

void PreferencesDialog::showPage(const QString &name)
{
    // Needs the exact translated page name; an unknown name leaves the current page shown.
    const QList<QListWidgetItem *> found = m_pageList->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        m_pageList->setCurrentItem(found.first());
}

QString PreferencesDialog::currentPage() const
{
    return m_pageList->currentItem() ? m_pageList->currentItem()->text() : QString();
}

void PreferencesDialog::resetPage()
{
    const Settings &d = m_options.defaults;
    // The page is identified by its object name, which addPage() set to the translated page name.
    const QString page = m_pages->currentWidget()->objectName();
    if (page == tr("Appearance")) {
        Settings::Appearance a = d.appearance;
        // The fonts of a current system.
        a.editFont = {QStringLiteral("Calibri"), 9, ColorWindowText, 0};
        a.labelFont = {QStringLiteral("Segoe UI"), 8, ColorButtonText, 0};
        a.buttonFont = a.labelFont;
        loadAppearance(a);
    } else if (page == tr("File System")) {
        Settings::FilePaths f = d.filePaths;
        // The template paths are the defaults' data folder with the file name appended directly.
        f.playableTemplateFile = f.puzzleFilesDir + QStringLiteral("PlayableHTML_Template.htm");
        f.printableTemplateFile = f.puzzleFilesDir + QStringLiteral("PrintableHTML_Template.htm");
        loadFilePaths(f);
    } else if (page == tr("Graphic Options")) {
        m_jpegEdit->setText(QStringLiteral("100"));
        m_jpegSlider->setValue(100);
    } else if (page == tr("Keyboard")) {
        for (std::size_t i = 0; i < 12; ++i) {
            // Unlike load(), the default key text is not trimmed before parsing; an out-of-range
            // value selects item 0.
            const int index = d.keyboard.intKeys[i].toInt() - kFirstIntChar;
            m_intKeys[i]->setCurrentIndex(index >= 0 && index < kIntChars ? index : 0);
        }
    } else if (page == tr("Language")) {
        m_dictionary->setCurrentIndex(std::max(m_dictionary->findData(d.language.dictionary), 0));
        m_thesaurus->setCurrentIndex(std::max(m_thesaurus->findData(d.language.thesaurus), 0));
    } else if (page == tr("Puzzle Options")) {
        // Fields not set here, including the five separator flags, take PuzzleOptions' default
        // values.
        Settings::PuzzleOptions p;
        p.acrossLabel = QStringLiteral("Across");
        p.downLabel = QStringLiteral("Down");
        p.wordSepChar = QStringLiteral(" ");
        p.creationAttempts = 99;
        loadPuzzleOptions(p);
    } else if (page == tr("Puzzle Player")) {
        Settings::PuzzlePlayer p;
        // Every sound resets to "surprise me", which loadPlayer() turns into "no sound" for lists
        // that have no .wav files.
        p.sounds = {SoundChoice::SurpriseMe, SoundChoice::SurpriseMe, SoundChoice::SurpriseMe, SoundChoice::SurpriseMe};
        loadPlayer(p);
    } else if (page == tr("Startup")) {
        m_quickStart->setChecked(true);
    }
    // The reset may have changed the user-defined box or the sound selections that enabling
    // depends on.
    updateEnabling();
}

void PreferencesDialog::apply()
{
    m_ok->setEnabled(false);
    m_apply->setEnabled(false);
    const Settings s = edited();
    // Without a store callback, Apply only moves the baseline.
    if (m_store)
        m_store(s);
    // What was applied is what Cancel now leaves in place.
    m_options.settings = s;
    m_ok->setEnabled(true);
    m_apply->setEnabled(true);
}

void PreferencesDialog::showColor(int index)
{
    QLabel *swatch = m_swatches[std::size_t(index)];
    QPalette p = swatch->palette();
    // The stored colour value is converted to a QColor for the swatch's background.
    p.setColor(QPalette::Window, FontSettings::color(m_colors[std::size_t(index)]));
    swatch->setPalette(p);
}

void PreferencesDialog::showFontSample(int index)
{
    QLabel *sample = m_fontSamples[std::size_t(index)];
    const FontSetting &f = m_fonts[std::size_t(index)];
    QFont font = FontSettings::font(f);
    // The sample text is the font's stored name followed by a space.
    const QString text = f.name + QLatin1Char(' ');
    // Smaller until it fits the row, then cut until it fits the width.
    const int rowHeight = 24;
    // Drops one point at a time until the line height fits 24 pixels or the size reaches 4. A font
    // sized in pixels reports pointSize() as -1 and is left as it is.
    while (font.pointSize() > 4 && QFontMetrics(font).height() > rowHeight)
        font.setPointSize(font.pointSize() - 1);
    sample->setFont(font);
    // Before the dialog is shown, the label can be narrower than its 200-pixel minimum, so the
    // larger width is used.
    const int width = std::max(sample->width(), sample->minimumWidth());
    QString cut = text;
    // Cuts one character at a time from the end; text that never fits ends up empty.
    while (!cut.isEmpty() && QFontMetrics(font).horizontalAdvance(cut) > width)
        cut.chop(1);
    sample->setText(cut);
}

void PreferencesDialog::chooseColor(int index)
{
    if (const auto chosen
        = UiServices::instance().colorDialog(this, FontSettings::color(m_colors[std::size_t(index)]))) {
        // The chosen QColor is turned back into the stored colour form; a cancelled dialog leaves
        // the colour as it was.
        m_colors[std::size_t(index)] = FontSettings::storedColor(*chosen);
        showColor(index);
    }
}

void PreferencesDialog::chooseFont(int index)
{
    FontSetting &f = m_fonts[std::size_t(index)];
    if (const auto chosen = UiServices::instance().fontDialog(this, FontSettings::font(f))) {
        // The new setting keeps the colour the font had before.
        f = FontSettings::setting(*chosen, f.color, 8);
        showFontSample(index);
        updateEnabling();
    }
}

void PreferencesDialog::chooseFolder(QLineEdit *edit, const QString &title)
{
    // The browser opens at the current text; cancelling leaves the box unchanged.
    if (const auto chosen = UiServices::instance().folderDialog(this, title, edit->text()))
        edit->setText(*chosen);
}

void PreferencesDialog::chooseTemplate(QLineEdit *edit, const QString &title)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = title;
    // "Description|pattern" pairs, which UiServices turns into Qt name filters.
    request.filter = tr("Template files (*.htm)|*.htm|Template files *.html|*.html|All Files (*.*)|*.*");
    request.initialFile = edit->text();
    if (const auto chosen = UiServices::instance().fileDialog(this, request))
        edit->setText(*chosen);
}

void PreferencesDialog::playSound(int index)
{
    const SoundRow &row = m_sounds[std::size_t(index)];
    // Turns the shown choice into a file to play, using programFolder and the row's built-in
    // sound. An empty result or NoSoundValue plays nothing.
    const QString file
        = SoundChoice::resolve(row.list->currentText(), m_options.programFolder, PlaySounds[std::size_t(index)].sound);
    if (m_options.playSound && !file.isEmpty() && file != SoundChoice::NoSoundValue)
        m_options.playSound(file);
}

void PreferencesDialog::updateEnabling()
{
    const bool userDefined = m_separators[4]->isChecked();
    // The separator character can only be edited while User Defined is checked.
    m_separatorChar->setEnabled(userDefined);
    for (std::size_t i = 0; i < 4; ++i) {
        const PlaySoundInfo &info = PlaySounds[i];
        const QString shown = m_sounds[i].list->currentText();
        // A row can play only when there is a player callback and the choice is not "no sound".
        // The built-in entry also needs its file at programFolder + folder + builtInFile. Other
        // choices are enabled without checking any file.
        bool playable = bool(m_options.playSound) && shown != SoundChoice::NoSound;
        if (shown == QLatin1String(info.builtInName))
            playable = playable
                && QFileInfo::exists(
                    m_options.programFolder + QLatin1String(info.folder) + QLatin1String(info.builtInFile));
        m_sounds[i].play->setEnabled(playable);
    }
}

} // namespace gw
