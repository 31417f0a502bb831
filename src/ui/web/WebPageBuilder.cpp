/*
 * Lets the user set up and write a playable or printable web page for the current puzzle. The
 * constructor builds the tool bar, the title and author fields, four header and footer rows and
 * one options panel for each page kind. It then loads the settings into the controls, copies the
 * template files, and connects every edit to somethingChanged. m_playable chooses which panel
 * shows, and which of the paired template and page paths the commands use; enableDisable refreshes
 * the panels, the actions and the status bar from that state. Create Page asks for a file name,
 * and makePage then turns htmlOfFields into a WebPage::Job, plans it, asks its questions and
 * writes the page. done() stores the fields back into the settings on every close.
 */
#include "ui/web/WebPageBuilder.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/render/DocumentWriter.h"
#include "core/render/LayoutImage.h"
#include "core/render/PrintJob.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/FontSettings.h"
#include "ui/common/HelpPages.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/web/TemplateEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace gw {

namespace {

// The program name given to the template copy, the page job and the message captions.
const QString kProgram = QStringLiteral("Gridwright");
// Each child widget's tooltip stays up for ten seconds.
constexpr int HintMilliseconds = 10000;
// The cap on each header or footer text; it applies both while typing and when the settings are
// loaded.
constexpr int MaxPartLength = 1000;

// One runner is shared by every builder and kept until it is replaced. While it is empty,
// editTemplate opens the built-in TemplateEditor.
WebPageBuilder::TemplateEditorRunner &templateEditorRunner()
{
    static WebPageBuilder::TemplateEditorRunner runner;
    return runner;
}

// Shared like the runner; while it is empty, playSound opens the file through UiServices::openUrl.
WebPageBuilder::SoundPlayer &soundPlayer()
{
    static WebPageBuilder::SoundPlayer player;
    return player;
}

// The palette's colour for a system colour number, as the fonts of the
// settings name them.
std::optional<std::uint32_t> systemColor(int index)
{
    // The result is the palette's QRgb with the alpha byte masked off, in red-high order, which
    // QColor::fromRgb reads back in chooseColor.
    const QPalette palette = QApplication::palette();
    QPalette::ColorRole role;
    switch (index) {
    case 5: // window
        role = QPalette::Base;
        break;
    case 8: // window text
        role = QPalette::WindowText;
        break;
    case 15: // button face
        role = QPalette::Button;
        break;
    case 18: // button text
        role = QPalette::ButtonText;
        break;
    case 13: // highlight
        role = QPalette::Highlight;
        break;
    case 14: // highlighted text
        role = QPalette::HighlightedText;
        break;
    // An unknown number gives nothing, and chooseColor then falls back to black through
    // value_or(0).
    default:
        return std::nullopt;
    }
    return std::uint32_t(palette.color(role).rgb()) & 0xFFFFFFu;
}

// Returns the untranslated name. QT_TRANSLATE_NOOP only marks it for extraction, under this
// class's context, and makePart translates it with tr(). The last enumerator breaks out of the
// switch, so the return after it also covers any value outside the enum.
const char *partName(WebPage::Part part)
{
    switch (part) {
    case WebPage::Part::FirstHeader:
        return QT_TRANSLATE_NOOP("gw::WebPageBuilder", "first header");
    case WebPage::Part::SecondHeader:
        return QT_TRANSLATE_NOOP("gw::WebPageBuilder", "second header");
    case WebPage::Part::FirstFooter:
        return QT_TRANSLATE_NOOP("gw::WebPageBuilder", "first footer");
    case WebPage::Part::SecondFooter:
        break;
    }
    return QT_TRANSLATE_NOOP("gw::WebPageBuilder", "second footer");
}

// Returns a reference into the Html settings, so readSettings and htmlOfFields can read and write
// each part in one loop; the three helpers below follow the same pattern.
QString &partText(Settings::Html &h, WebPage::Part part)
{
    switch (part) {
    case WebPage::Part::FirstHeader:
        return h.firstHeader;
    case WebPage::Part::SecondHeader:
        return h.secondHeader;
    case WebPage::Part::FirstFooter:
        return h.firstFooter;
    case WebPage::Part::SecondFooter:
        break;
    }
    return h.secondFooter;
}

FontSetting &partFont(Settings::Html &h, WebPage::Part part)
{
    switch (part) {
    case WebPage::Part::FirstHeader:
        return h.firstHeaderFont;
    case WebPage::Part::SecondHeader:
        return h.secondHeaderFont;
    case WebPage::Part::FirstFooter:
        return h.firstFooterFont;
    case WebPage::Part::SecondFooter:
        break;
    }
    return h.secondFooterFont;
}

bool &partCenter(Settings::Html &h, WebPage::Part part)
{
    switch (part) {
    case WebPage::Part::FirstHeader:
        return h.centerFirstHeader;
    case WebPage::Part::SecondHeader:
        return h.centerSecondHeader;
    case WebPage::Part::FirstFooter:
        return h.centerFirstFooter;
    case WebPage::Part::SecondFooter:
        break;
    }
    return h.centerSecondFooter;
}

// A reference to the stored name of one sound, read by readSettings and written by htmlOfFields.
QString &soundName(Settings::SoundNames &names, PlaySound sound)
{
    switch (sound) {
    case PlaySound::Winner:
        return names.winner;
    case PlaySound::DidNotWin:
        return names.didNotWin;
    case PlaySound::RightAnswer:
        return names.rightAnswer;
    case PlaySound::WrongAnswer:
        break;
    }
    return names.wrongAnswer;
}

MessageIcon iconOf(WebPage::Problem::Icon icon)
{
    // Every icon other than Warning shows as an error.
    return icon == WebPage::Problem::Icon::Warning ? MessageIcon::Warning : MessageIcon::Error;
}

// m_parts is indexed by the Part value, so looping over this array visits each slot once.
constexpr std::array<WebPage::Part, 4> AllParts = {
    WebPage::Part::FirstHeader, WebPage::Part::SecondHeader, WebPage::Part::FirstFooter, WebPage::Part::SecondFooter};

} // namespace

void WebPageBuilder::setTemplateEditorRunner(TemplateEditorRunner runner)
{
    templateEditorRunner() = std::move(runner);
}

void WebPageBuilder::setSoundPlayer(SoundPlayer player) { soundPlayer() = std::move(player); }

WebPageBuilder::WebPageBuilder(PuzzleSession &session, const PrintJob &job, DocumentWriter &writer, QWidget *parent)
    : QDialog(parent)
    , m_settings(session.settings())
    , m_session(session)
    , m_job(job)
    , m_writer(writer)
    , m_programFolder(session.programFolder())
{
    setObjectName(QStringLiteral("frmHTMLBuilder"));
    // The title bar has no "?" button; help goes through the topic that enableDisable sets.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("WebToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(32, 32));
    m_playableAction = toolbar->addAction(
        style()->standardIcon(QStyle::SP_MediaPlay), tr("Playable"), this, [this] { setPlayable(true); });
    m_printableAction = toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("Printable"),
        this, [this] { setPlayable(false); });
    toolbar->addSeparator();
    m_templateAction = toolbar->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), tr("Template"), this, &WebPageBuilder::editTemplate);
    m_createAction = toolbar->addAction(
        style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Create Page"), this, &WebPageBuilder::createPage);
    m_viewAction = toolbar->addAction(
        style()->standardIcon(QStyle::SP_DirOpenIcon), tr("View Page"), this, &WebPageBuilder::viewPage);
    toolbar->addSeparator();
    toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"), this, &QDialog::accept);
    KeyboardAccess::tabToToolButtons(toolbar);

    auto *body = new QWidget(this);
    auto *form = new QVBoxLayout(body);
    auto *names = new QGridLayout;
    m_title = new QLineEdit(body);
    m_title->setObjectName(QStringLiteral("edtWebTitle"));
    m_author = new QLineEdit(body);
    m_author->setObjectName(QStringLiteral("edtAuthor"));
    auto *titleLabel = new QLabel(tr("Web Page Title:"), body);
    titleLabel->setBuddy(m_title);
    auto *authorLabel = new QLabel(tr("Puzzle Author:"), body);
    authorLabel->setBuddy(m_author);
    names->addWidget(titleLabel, 0, 0);
    names->addWidget(m_title, 0, 1);
    names->addWidget(authorLabel, 1, 0);
    names->addWidget(m_author, 1, 1);
    form->addLayout(names);
    form->addWidget(makePart(WebPage::Part::FirstHeader, tr("First Header:"), QStringLiteral("FirstHeader")));
    form->addWidget(makePart(WebPage::Part::SecondHeader, tr("Second Header:"), QStringLiteral("SecondHeader")));

    // The printable page's options.
    m_printablePanel = new QGroupBox(tr("Puzzle Options:"), body);
    m_printablePanel->setObjectName(QStringLiteral("PrintablePanel"));
    {
        auto *grid = new QGridLayout(m_printablePanel);
        m_topLine = new QCheckBox(tr("Top Horizontal Line"), m_printablePanel);
        m_centerPrintable = new QCheckBox(tr("Center Puzzle Horizontally"), m_printablePanel);
        m_bottomLine = new QCheckBox(tr("Bottom Horizontal Line"), m_printablePanel);
        m_printableWidth = new QLineEdit(m_printablePanel);
        m_printableWidth->setObjectName(QStringLiteral("edtImgWidthPixels"));
        // Up to four digits fit, so the widest accepted width is 9999 pixels; the box is as wide
        // as five zeros plus a 12-pixel margin.
        m_printableWidth->setMaxLength(4);
        m_printableWidth->setFixedWidth(
            m_printableWidth->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        grid->addWidget(m_topLine, 0, 0);
        grid->addWidget(m_centerPrintable, 1, 0);
        grid->addWidget(m_bottomLine, 2, 0);
        auto *widthRow = new QHBoxLayout;
        widthRow->addWidget(new QLabel(tr("Width of puzzle image (in pixels):"), m_printablePanel));
        widthRow->addWidget(m_printableWidth);
        widthRow->addStretch();
        grid->addLayout(widthRow, 0, 1);
    }
    // The playable page's options.
    m_playablePanel = new QGroupBox(tr("Puzzle Options:"), body);
    m_playablePanel->setObjectName(QStringLiteral("PlayablePanel"));
    {
        auto *grid = new QGridLayout(m_playablePanel);
        m_centerPlayable = new QCheckBox(tr("Center Puzzle Horizontally"), m_playablePanel);
        m_showCheck = new QCheckBox(tr("Show the 'Check Puzzle' button"), m_playablePanel);
        m_showGiveUp = new QCheckBox(tr("Show the 'I Give Up' button"), m_playablePanel);
        m_showTimer = new QCheckBox(tr("Show the game timer"), m_playablePanel);
        m_disableSounds = new QCheckBox(tr("Disable sound effects"), m_playablePanel);
        m_playableWidth = new QLineEdit(m_playablePanel);
        m_playableWidth->setObjectName(QStringLiteral("edtImgWidthPixelsPlayable"));
        m_playableWidth->setMaxLength(4);
        m_playableWidth->setFixedWidth(m_playableWidth->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        grid->addWidget(m_centerPlayable, 0, 0);
        grid->addWidget(m_showCheck, 1, 0);
        grid->addWidget(m_showGiveUp, 2, 0);
        grid->addWidget(m_showTimer, 3, 0);
        grid->addWidget(m_disableSounds, 4, 0);
        auto *widthRow = new QHBoxLayout;
        widthRow->addWidget(new QLabel(tr("Width of puzzle image (in pixels):"), m_playablePanel));
        widthRow->addWidget(m_playableWidth);
        widthRow->addStretch();
        grid->addLayout(widthRow, 5, 0);
        auto *sounds = new QVBoxLayout;
        sounds->addWidget(makeSound(PlaySound::Winner, tr("Winner Sound:")));
        sounds->addWidget(makeSound(PlaySound::DidNotWin, tr("Did Not Win Sound:")));
        sounds->addWidget(makeSound(PlaySound::RightAnswer, tr("Right Answer Sound:")));
        sounds->addWidget(makeSound(PlaySound::WrongAnswer, tr("Wrong Answer Sound:")));
        sounds->addStretch();
        // The four sound rows share the second column across all six rows of the grid.
        grid->addLayout(sounds, 0, 1, 6, 1);
        grid->setColumnStretch(1, 1);
    }
    form->addWidget(m_printablePanel);
    form->addWidget(m_playablePanel);
    form->addWidget(makePart(WebPage::Part::FirstFooter, tr("First Footer:"), QStringLiteral("FirstFooter")));
    form->addWidget(makePart(WebPage::Part::SecondFooter, tr("Second Footer:"), QStringLiteral("SecondFooter")));

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_templateStatus = new QLabel(status);
    m_pageStatus = new QLabel(status);
    status->addWidget(m_templateStatus, 1);
    status->addWidget(m_pageStatus, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(body);
    layout->addWidget(status);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // With a fixed body width and a fixed-size layout, the window follows its content, so showing
    // the other panel changes its height.
    body->setFixedWidth(824);

    // This runs after every control has been created, so each of them gets the ten-second tooltip.
    for (QWidget *w : findChildren<QWidget *>())
        w->setToolTipDuration(HintMilliseconds);

    // Opening: the sound lists, the fonts, the settings, the templates.
    for (const PlaySoundInfo &info : PlaySounds)
        fillSoundList(info.sound);
    // The appearance fonts go on first; showPartFont in readSettings then gives the four part
    // boxes their own fonts on top.
    AppearanceFonts::apply(this, m_settings.settings.appearance);
    readSettings();
    // This depends on readSettings having filled m_templates, and a problem is shown only when one
    // is returned.
    if (const auto problem = WebPage::copyTemplateFiles(
            m_programFolder, m_settings.dataFolder(), m_templates[0], m_templates[1], kProgram))
        UiServices::show(this, problem->caption, problem->text, iconOf(problem->icon));

    // Every edit makes the page out of date.
    const auto watch
        = [this](auto *sender, auto signal) { connect(sender, signal, this, [this] { somethingChanged(); }); };
    // The connections are made after the fields are loaded, so filling them did not count as
    // edits.
    watch(m_title, &QLineEdit::textEdited);
    watch(m_author, &QLineEdit::textEdited);
    watch(m_printableWidth, &QLineEdit::textEdited);
    watch(m_playableWidth, &QLineEdit::textEdited);
    for (QCheckBox *box : {m_topLine, m_centerPrintable, m_bottomLine, m_centerPlayable, m_showCheck, m_showGiveUp,
             m_showTimer, m_disableSounds})
        watch(box, &QCheckBox::toggled);
    for (const PartControls &p : m_parts) {
        watch(p.text, &QPlainTextEdit::textChanged);
        watch(p.center, &QCheckBox::toggled);
    }
    for (const SoundControls &s : m_sounds)
        watch(s.list, &QComboBox::currentIndexChanged);

    // Starting as changed keeps View Page disabled until a page has been written from these
    // fields.
    m_changed = true;
    enableDisable();
    WindowStateKeeper::keep(m_settings, this).placedBy(FormPlacement::Mode::CentreOnOwner);
}

QWidget *WebPageBuilder::makePart(WebPage::Part part, const QString &caption, const QString &name)
{
    auto *box = new QWidget(this);
    auto *row = new QGridLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // This fills the part's slot in m_parts, which readSettings and htmlOfFields use later.
    PartControls &p = m_parts[std::size_t(part)];
    p.text = new QPlainTextEdit(box);
    p.text->setObjectName(QStringLiteral("mem") + name);
    p.text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Three text lines high plus 12 pixels.
    p.text->setFixedHeight(p.text->fontMetrics().lineSpacing() * 3 + 12);
    const QString what = tr(partName(part));
    p.text->setToolTip(
        tr("You may include two different headers and two different footers on the web page.  These\r\nmight include "
           "your name, a company name, a description of the puzzle or special instructions\r\nfor the user.  You may "
           "leave the header and footer fields blank if you do not want them.\r\n\r\nNote that not all fonts are "
           "available for all computers.  Browsers may substitute another font\r\nif the selected font is not "
           "available.\r\n\r\nEnter the text you want in the ")
        + what + tr(" here."));
    // At most 1,000 characters.
    connect(p.text, &QPlainTextEdit::textChanged, this, [edit = p.text] {
        const QString text = edit->toPlainText();
        if (text.size() > MaxPartLength) {
            const QSignalBlocker block(edit);
            edit->setPlainText(text.left(MaxPartLength));
            edit->moveCursor(QTextCursor::End);
        }
    });
    p.font = new QPushButton(tr("Font"), box);
    p.font->setToolTip(tr("Select a font for the ") + what
        + tr(".  Note that not all fonts are available for all computers.") + QStringLiteral("\r\n")
        + tr("Browsers may substitute another font if the selected font is not available."));
    // part is captured by value, so each row's button chooses the font for its own part.
    connect(p.font, &QPushButton::clicked, this, [this, part] { chooseFont(part); });
    p.color = new QPushButton(tr("Color"), box);
    p.color->setToolTip(tr("Select the color of the ") + what + tr("'s font."));
    connect(p.color, &QPushButton::clicked, this, [this, part] { chooseColor(part); });
    p.center = new QCheckBox(tr("Center"), box);
    auto *label = new QLabel(caption, box);
    label->setBuddy(p.text);
    row->addWidget(label, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    row->addWidget(p.font, 0, 2);
    row->addWidget(p.color, 0, 3);
    row->addWidget(p.center, 0, 4);
    row->addWidget(p.text, 1, 0, 1, 5);
    row->setColumnStretch(1, 1);
    return box;
}

QWidget *WebPageBuilder::makeSound(PlaySound sound, const QString &caption)
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // This fills the sound's slot in m_sounds, which fillSoundList and enableDisable look up.
    SoundControls &s = m_sounds[std::size_t(sound)];
    s.list = new QComboBox(box);
    s.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    s.list->setMinimumContentsLength(28);
    s.play = new QToolButton(box);
    s.play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    s.play->setToolTip(tr("Play"));
    connect(s.play, &QToolButton::clicked, this, [this, sound] { playSound(sound); });
    // A new choice can enable or disable the play button, so the buttons are checked again.
    connect(s.list, &QComboBox::currentIndexChanged, this, [this] { enableDisable(); });
    auto *label = new QLabel(caption, box);
    label->setBuddy(s.list);
    // Each label is as wide as the "Right Answer Sound:" caption plus 8 pixels, so the four lists
    // start at the same x.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(tr("Right Answer Sound:")) + 8);
    row->addWidget(label);
    row->addWidget(s.list, 1);
    row->addWidget(s.play);
    return box;
}

void WebPageBuilder::fillSoundList(PlaySound sound)
{
    const PlaySoundInfo &info = playSoundInfo(sound);
    QComboBox *list = m_sounds[std::size_t(sound)].list;
    // Clearing first means a second fill does not repeat the entries.
    list->clear();
    list->addItem(SoundChoice::NoSound);
    list->addItem(QLatin1String(info.builtInName));
    const QDir folder(m_programFolder + QLatin1String(info.folder));
    // A missing folder gives an empty list, the same as a folder with no .wav files.
    const QStringList files = folder.exists()
        ? folder.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase)
        : QStringList();
    if (files.isEmpty())
        return;
    // The surprise entry appears only when there are files to choose from. Each file is listed
    // without its last four characters, so "chime.wav" shows as "chime".
    list->addItem(SoundChoice::SurpriseMe);
    for (const QString &file : files)
        list->addItem(file.left(file.size() - 4));
}

void WebPageBuilder::readSettings()
{
    const Settings &s = m_settings.settings;
    // The texts are the puzzle's own; the styles are the last page's.
    const Settings::Html h = WebPage::fieldsForPuzzle(
        s.html, WebPage::textsOwner(m_session.collectionFile(), m_job.record()), m_job.record().title());
    m_title->setText(h.webTitle);
    m_author->setText(h.author);
    // The copy is non-const because the part and sound helpers return non-const references.
    Settings::Html html = h;
    for (WebPage::Part part : AllParts) {
        PartControls &p = m_parts[std::size_t(part)];
        p.text->setPlainText(partText(html, part).left(MaxPartLength));
        p.center->setChecked(partCenter(html, part));
        // p.setting is the only place the part's font and colour are kept; htmlOfFields writes it
        // back.
        p.setting = partFont(html, part);
        showPartFont(part);
    }
    m_topLine->setChecked(h.topHorizontalLine);
    m_centerPrintable->setChecked(h.centerPrintablePuzzle);
    m_bottomLine->setChecked(h.bottomHorizontalLine);
    m_printableWidth->setText(QString::number(h.imageWidthPixels));
    m_centerPlayable->setChecked(h.centerPlayablePuzzle);
    m_showCheck->setChecked(h.showCheckPuzzleButton);
    m_showGiveUp->setChecked(h.showIGiveUpButton);
    m_showTimer->setChecked(h.showGameTimer);
    m_disableSounds->setChecked(h.disableSoundEffects);
    m_playableWidth->setText(QString::number(h.playableImageWidthPixels));
    for (const PlaySoundInfo &info : PlaySounds) {
        QComboBox *list = m_sounds[std::size_t(info.sound)].list;
        // A stored name that is no longer listed, such as a removed file, falls back to the
        // surprise entry. If that entry is absent too, findText's -1 is raised to 0, which is the
        // no-sound entry.
        int at = list->findText(soundName(html.sounds, info.sound));
        if (at < 0)
            at = std::max(list->findText(SoundChoice::SurpriseMe), 0);
        list->setCurrentIndex(at);
    }
    m_playable = h.playable;
    // Index 0 holds the playable template and page, and index 1 the printable ones.
    m_templates[0] = WebPage::templatePath(s.filePaths.playableTemplateFile, m_settings.dataFolder());
    m_templates[1] = WebPage::templatePath(s.filePaths.printableTemplateFile, m_settings.dataFolder());
    m_pages[0] = s.misc.lastExportHtmlPlayablePuzzleFile;
    m_pages[1] = s.misc.lastExportHtmlPrintablePuzzleFile;
}

Settings::Html WebPageBuilder::htmlOfFields() const
{
    // Starting from the stored settings keeps every field the form does not show.
    Settings::Html h = m_settings.settings.html;
    h.textsPuzzle = WebPage::textsOwner(m_session.collectionFile(), m_job.record());
    h.playable = m_playable;
    // The title and author are trimmed; the header and footer texts are kept as typed.
    h.webTitle = m_title->text().trimmed();
    h.author = m_author->text().trimmed();
    for (WebPage::Part part : AllParts) {
        const PartControls &p = m_parts[std::size_t(part)];
        partText(h, part) = p.text->toPlainText();
        partFont(h, part) = p.setting;
        partCenter(h, part) = p.center->isChecked();
    }
    h.topHorizontalLine = m_topLine->isChecked();
    h.centerPrintablePuzzle = m_centerPrintable->isChecked();
    h.bottomHorizontalLine = m_bottomLine->isChecked();
    h.centerPlayablePuzzle = m_centerPlayable->isChecked();
    h.showCheckPuzzleButton = m_showCheck->isChecked();
    h.showIGiveUpButton = m_showGiveUp->isChecked();
    h.showGameTimer = m_showTimer->isChecked();
    h.disableSoundEffects = m_disableSounds->isChecked();
    // A width that is not a whole number keeps the setting.
    bool ok = false;
    // toInt sets ok on each call: " 640 " becomes 640 after trimming, while "64a" leaves the
    // stored width unchanged.
    if (const int w = m_printableWidth->text().trimmed().toInt(&ok); ok)
        h.imageWidthPixels = w;
    if (const int w = m_playableWidth->text().trimmed().toInt(&ok); ok)
        h.playableImageWidthPixels = w;
    for (const PlaySoundInfo &info : PlaySounds)
        soundName(h.sounds, info.sound) = m_sounds[std::size_t(info.sound)].list->currentText();
    return h;
}

void WebPageBuilder::writeSettings()
{
    Settings &s = m_settings.settings;
    s.html = htmlOfFields();
    s.misc.lastExportHtmlPlayablePuzzleFile = m_pages[0];
    s.misc.lastExportHtmlPrintablePuzzleFile = m_pages[1];
    s.filePaths.playableTemplateFile = m_templates[0];
    s.filePaths.printableTemplateFile = m_templates[1];
    // Only the Html group is saved, and it holds the page and template paths set just above.
    m_settings.save(SettingsGroup::Html);
}

void WebPageBuilder::showPartFont(WebPage::Part part)
{
    PartControls &p = m_parts[std::size_t(part)];
    p.text->setFont(FontSettings::font(p.setting));
    QPalette palette = p.text->palette();
    const auto c = std::uint32_t(p.setting.color);
    // A value with a zero top byte is an 0x00BBGGRR colour; anything else, such as a system
    // colour, shows in the palette's text colour.
    if ((c & 0xFF000000u) == 0)
        palette.setColor(QPalette::Text, FontSettings::color(p.setting.color));
    else
        palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    p.text->setPalette(palette);
}

void WebPageBuilder::somethingChanged()
{
    m_changed = true;
    enableDisable();
}

void WebPageBuilder::enableDisable()
{
    // Only one options panel is visible at a time, the one for the current page kind.
    m_playablePanel->setVisible(m_playable);
    m_printablePanel->setVisible(!m_playable);
    setWindowTitle(m_playable ? tr("Create Playable Puzzle Page") : tr("Create Printable Puzzle Page"));
    HelpPages::setTopic(this, m_playable ? HelpTopic::PlayablePage : HelpTopic::PrintablePage);
    m_playableAction->setEnabled(!m_playable);
    m_printableAction->setEnabled(m_playable);

    const QString &templ = currentTemplate();
    const bool templateThere = QFileInfo::exists(templ);
    m_createAction->setEnabled(templateThere);
    // View Page needs the fields to be unchanged since the last write, and a page path whose file
    // exists.
    m_viewAction->setEnabled(!m_changed && !currentPage().isEmpty() && QFileInfo::exists(currentPage()));
    m_templateStatus->setText(templateThere ? QFileInfo(templ).fileName() : tr("Warning: ") + templ + tr(" not found"));
    m_templateStatus->setToolTip(templ);
    m_pageStatus->setText(currentPage());

    const bool soundsOn = !m_disableSounds->isChecked();
    for (const PlaySoundInfo &info : PlaySounds) {
        const SoundControls &s = m_sounds[std::size_t(info.sound)];
        s.list->setEnabled(soundsOn);
        const QString choice = s.list->currentText();
        // A chosen built-in sound whose file is missing from the program folder cannot be played.
        const bool builtInMissing = choice == QLatin1String(info.builtInName)
            && !QFileInfo::exists(m_programFolder + QLatin1String(info.folder) + QLatin1String(info.builtInFile));
        s.play->setEnabled(soundsOn && choice != SoundChoice::NoSound && !builtInMissing);
    }
}

void WebPageBuilder::setPlayable(bool playable)
{
    // Choosing the kind already shown does nothing.
    if (playable == m_playable)
        return;
    m_playable = playable;
    enableDisable();
}

void WebPageBuilder::editTemplate()
{
    if (templateEditorRunner())
        templateEditorRunner()(this, currentTemplate());
    else
        TemplateEditor::edit(this, m_settings, currentTemplate());
    // The editor returns only once it is closed, and it may have saved the template, so Create
    // Page and the status bar are checked again.
    enableDisable();
}

void WebPageBuilder::chooseFont(WebPage::Part part)
{
    PartControls &p = m_parts[std::size_t(part)];
    const auto chosen = UiServices::instance().fontDialog(this, FontSettings::font(p.setting));
    if (!chosen)
        return;
    // The name is kept as chosen; the page writer turns the system's
    // generic names into the browser's.
    p.setting = FontSettings::setting(*chosen, p.setting.color, 10);
    showPartFont(part);
    somethingChanged();
}

void WebPageBuilder::chooseColor(WebPage::Part part)
{
    PartControls &p = m_parts[std::size_t(part)];
    // The dialog opens on the colour the page gets: a system colour
    // (0xFF0000nn) as the palette shows it, anything else not 0x00BBGGRR
    // black.
    const auto c = std::uint32_t(p.setting.color);
    QColor initial = FontSettings::color(p.setting.color);
    if ((c & 0xFF000000u) == 0xFF000000u)
        initial = QColor::fromRgb(QRgb(systemColor(int(c & 0xFFu)).value_or(0)));
    else if ((c & 0xFF000000u) != 0)
        initial = Qt::black;
    const auto chosen = UiServices::instance().colorDialog(this, initial);
    if (!chosen)
        return;
    p.setting.color = FontSettings::storedColor(*chosen);
    showPartFont(part);
    somethingChanged();
}

void WebPageBuilder::playSound(PlaySound sound)
{
    const QString file = SoundChoice::resolve(m_sounds[std::size_t(sound)].list->currentText(), m_programFolder, sound);
    // An empty result or the no-sound value plays nothing.
    if (file.isEmpty() || file == SoundChoice::NoSoundValue)
        return;
    if (soundPlayer())
        soundPlayer()(file);
    else
        UiServices::instance().openUrl(QUrl::fromLocalFile(file));
}

void WebPageBuilder::createPage()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = tr("Save Web Page");
    request.filter = tr("HTML Files (*.htm, *.html)|*.htm;*.html|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral(".htm");
    // On the current page; before the first, a page named after the puzzle
    // in the data folder.
    request.initialFile = currentPage();
    if (request.initialFile.isEmpty()) {
        // A title "Cats/Dogs" becomes "CatsDogs" before cleanPageName; a title that ends up empty
        // gives "puzzle.htm".
        const QString name = WebPage::cleanPageName(m_job.record().title().remove(QLatin1Char('/'))).trimmed();
        request.initialFile
            = QDir(m_settings.dataFolder())
                  .filePath(name.isEmpty() ? QStringLiteral("puzzle.htm") : name + QStringLiteral(".htm"));
    }
    request.promptOverwrite = true;
    const auto chosen = UiServices::instance().fileDialog(this, request);
    // Cancelling, or choosing an empty name, does nothing.
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = WebPage::cleanPageName(*chosen);
    // The question is asked only when cleaning changed the name; any answer but Yes abandons the
    // page.
    if (path != *chosen
        && UiServices::show(this, tr("Invalid characters in file name"),
               tr("The file name you selected contains one or more invalid characters. Would you like to use this "
                  "file name instead?\r\n\r\n  ")
                   + path,
               MessageIcon::Question, MessageButtons::YesNo)
            != MessageAnswer::Yes)
        return;
    // Refuses both templates, not only the current one, so neither can be overwritten by the page.
    if (WebPage::isTemplateFile(path, {currentTemplate(), m_templates[0], m_templates[1]})) {
        UiServices::show(this, tr("Error: Invalid File"),
            tr("Error: The file you selected is a template file. Choose another file."), MessageIcon::Error);
        return;
    }
    // The path is stored before makePage, because makePage reads it through currentPage(); the
    // status bar then shows it even if the write fails.
    m_pages[modeIndex()] = path;
    makePage();
    enableDisable();
}

void WebPageBuilder::makePage()
{
    WebPage::Job job;
    job.kind = m_playable ? WebPage::Kind::Playable : WebPage::Kind::Printable;
    job.html = htmlOfFields();
    job.puzzleOptions = m_settings.settings.puzzleOptions;
    job.jpegQuality = m_settings.settings.graphics.jpegQuality;
    job.templateFile = QFileInfo(currentTemplate()).absoluteFilePath();
    job.pageFile = currentPage();
    job.programFolder = m_programFolder;
    job.dataFolder = m_settings.dataFolder();
    job.programName = kProgram;
    // The Job's own company name is kept when the application has none.
    job.companyName = QApplication::organizationName().isEmpty() ? job.companyName : QApplication::organizationName();
    // The page writer looks up system colours with the same palette mapping that chooseColor uses.
    job.systemColors = systemColor;

    // The width as typed must be a whole number.
    QLineEdit *widthEdit = m_playable ? m_playableWidth : m_printableWidth;
    bool ok = false;
    const int width = widthEdit->text().trimmed().toInt(&ok);
    // Unlike htmlOfFields, which quietly keeps the stored width, a width such as "12.5" here stops
    // the page with a message, and nothing is written.
    if (!ok) {
        const WebPage::Problem problem = WebPage::createFailure(job.kind, WebPage::notAWholeNumber(widthEdit->text()),
            WebPage::withPageExtension(job.pageFile), job.templateFile, kProgram);
        UiServices::show(this, problem.caption, problem.text, iconOf(problem.icon));
        return;
    }
    (m_playable ? job.html.playableImageWidthPixels : job.html.imageWidthPixels) = width;

    job.record = m_job.record();
    job.acrossLabel = m_job.acrossLabel;
    job.downLabel = m_job.downLabel;
    job.collectionFile = m_session.collectionFile();
    job.pageNamed = true; // the save dialog asked before replacing it
    // The question is shown for each missing picture the writer reports; Yes returns true.
    job.askMissingPicture = [this](const PlayFile::MissingPicture &picture) {
        return UiServices::show(this, tr("%1 Export to Java Error").arg(kProgram),
                   PlayFile::missingPictureMessage(picture), MessageIcon::Warning, MessageButtons::YesNo)
            == MessageAnswer::Yes;
    };
    job.isPicture = LayoutImage::isPicture;
    // Captures this, so the pictures are drawn by this dialog's writer at the size and quality
    // asked for.
    job.renderPicture = [this](int pixels, int quality) { return m_writer.jpegBytes(pixels, quality); };

    const auto show = [this](const WebPage::Problem &problem) {
        // Problems marked silent are dropped and not shown.
        if (!problem.silent())
            UiServices::show(this, problem.caption, problem.text, iconOf(problem.icon));
    };
    // Everything is read and every question asked before a file is written.
    const auto plan = WebPage::plan(job);
    if (!plan) {
        show(plan.error());
        return;
    }
    // If the plan would replace existing files, one Yes/No question covers all of them, and No
    // stops before anything is written.
    if (!plan->replaces.isEmpty()) {
        const WebPage::Problem question = WebPage::replaceQuestion(plan->replaces, kProgram);
        if (UiServices::show(this, question.caption, question.text, MessageIcon::Warning, MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
    }
    const auto made = WebPage::write(job, *plan);
    if (!made) {
        show(made.error());
        return;
    }
    // The page the write reports replaces the stored path, so View Page and the next save dialog
    // use it.
    m_pages[modeIndex()] = made->page;
    // A write that succeeds is the only thing that clears m_changed, and so the only thing that
    // enables View Page.
    m_changed = false;
    // The pictures report shows as a warning when pictures were left out, and as information
    // otherwise.
    if (const QString report = WebPage::picturesReport(*made); !report.isEmpty())
        UiServices::show(this, tr("%1 Pictures").arg(kProgram), report,
            made->picturesLeftOut.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
}

void WebPageBuilder::viewPage()
{
    // Both files are checked again, because either may have been removed since enableDisable last
    // ran.
    if (QFileInfo::exists(currentTemplate()) && QFileInfo::exists(currentPage()))
        UiServices::instance().openUrl(QUrl::fromLocalFile(currentPage()));
}

void WebPageBuilder::done(int result)
{
    // Both accept (the Close action) and reject (Escape) pass through done, so the fields are
    // saved on every close.
    writeSettings();
    QDialog::done(result);
}

} // namespace gw
