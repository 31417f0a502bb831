/*
 * Gathers the settings for one print of a puzzle and then runs it. Most controls write straight
 * into the report settings and save them as soon as they change. The page layout, fonts, header
 * labels and bonus question change only the dialog's own record and labels. The three sidebar
 * buttons switch a stacked widget between the overrides, parts and answer key pages, and the radio
 * buttons below choose what is printed. OK copies the edited labels into the record, builds a
 * PrintJob, runs it through the status window and then the preview, and closes.
 */
#include "ui/render/PrintOptionsDialog.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/layout/PageLayout.h"
#include "core/render/DocumentWriter.h"
#include "core/render/LayoutMiniature.h"
#include "core/render/PagePainter.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/layout/LayoutFontChoice.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/render/PartialAnswerChooser.h"
#include "ui/render/PrintPreview.h"
#include "ui/render/PrintStatusWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace gw {

namespace {

constexpr QSize kMiniatureSize(200, 250);
constexpr int kMiniatureMargin = 6;
constexpr int LabelLength = 25;
constexpr int BonusLength = 150;

LayoutColor toLayoutColor(const QColor &c)
{
    // Packs a colour into the layout's form: red in bits 0-7, green in 8-15, blue in 16-23. Pure
    // blue (0,0,255) gives 255 << 16 = 16711680.
    return LayoutColor(c.red()) | (LayoutColor(c.green()) << 8) | (LayoutColor(c.blue()) << 16);
}

} // namespace

PrintOptionsDialog::PrintOptionsDialog(
    PuzzleSession &session, QPrinter &printer, const PuzzleRecord &record, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_settings(session.settings())
    , m_session(session)
    , m_printer(printer)
    , m_record(record)
    , m_runPreview([](PrintPreview &preview) { preview.exec(); })
{
    setObjectName(QStringLiteral("frmPrintPuzzle"));
    HelpPages::setTopic(this, HelpTopic::Printing);
    setWindowTitle(caption);

    auto *menuBar = new QMenuBar(this);
    // "F&ile": Alt+F is the Fonts button's.
    QMenu *fileMenu = menuBar->addMenu(tr("F&ile"));
    QAction *view = fileMenu->addAction(tr("&View/Print"), this, &PrintOptionsDialog::viewPrint);
    view->setShortcut(QKeySequence(tr("Ctrl+V")));
    QAction *help = menuBar->addAction(tr("&Help"));
    connect(help, &QAction::triggered, this,
        [this] { HelpPages::show(this, m_session.programFolder(), HelpPages::keywordOf(this)); });

    // The sidebar chooses one of three pages.
    auto *sidebar = new QVBoxLayout;
    auto *group = new QButtonGroup(this);
    const QString names[] = {tr("Overrides"), tr("Parts to Print"), tr("Answer Key")};
    for (std::size_t i = 0; i < m_sidebar.size(); ++i) {
        auto *b = new QToolButton(this);
        b->setText(names[i]);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(36);
        group->addButton(b, int(i));
        sidebar->addWidget(b);
        m_sidebar[i] = b;
    }
    sidebar->addStretch();
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { showPage(Page(id)); });

    m_pages = new QStackedWidget(this);
    // The pages are added in the same order as the sidebar names, so a button's id in the group is
    // its page's index in the stack.
    m_pages->addWidget(buildOverrides());
    m_pages->addWidget(buildParts());
    m_pages->addWidget(buildAnswerKey());

    m_miniature = new QLabel(this);
    m_miniature->setFrameShape(QFrame::StyledPanel);
    m_miniature->setAlignment(Qt::AlignCenter);
    m_miniature->setFixedSize(kMiniatureSize + QSize(4, 4));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintOptionsDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintOptionsDialog::reject);

    auto *body = new QHBoxLayout;
    body->addLayout(sidebar);
    body->addWidget(m_pages, 1);
    body->addWidget(m_miniature, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(body, 1);
    layout->addWidget(buildContents());
    layout->addWidget(buttons);

    // The settings as they are, then what the layout says.
    const Settings::Reports &r = m_settings.settings.reports;
    // The values are copied out first. Each box is then checked under a QSignalBlocker, so its
    // toggled handler doesn't write the value back and save the settings while the window is being
    // filled.
    const bool parts[] = {r.printTitle, r.printBody, r.printClues, r.printWords, r.printBonus};
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const QSignalBlocker block(m_parts[i]);
        m_parts[i]->setChecked(parts[i]);
    }
    // The answer key is never taken from an earlier print.
    m_settings.settings.reports.answerKey = false;
    for (auto [box, on] :
        {std::pair{m_partialAnswer, r.partialAnswer}, std::pair{m_partialLetters, r.partialLetters}}) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    {
        const QSignalBlocker block(m_letters);
        m_letters->setText(r.letters.left(LabelLength));
    }
    // Runs after the check boxes are set, since it enables Select and the letters field from their
    // states. Puzzle is the checked contents at this point, so the partial options are enabled.
    updateAnswerKey();
    // takeLayoutDefaults also saves the report settings, which stores the cleared answer key flag
    // together with the layout's box options.
    takeLayoutDefaults();
    // Partial answer choices start empty for every new print, with no word chosen.
    m_partial.fill(false);
    drawMiniature();
    // The header edits are filled only after takeLayoutDefaults has read the labels from the
    // layout.
    m_acrossEdit->setText(m_acrossLabel);
    m_downEdit->setText(m_downLabel);
    m_bonusEdit->setText(m_record.bonusQuestion().left(BonusLength));
    showPage(Page::Overrides);
    // The fonts from the appearance settings are applied before the saved window state is
    // restored.
    WindowStateKeeper::keep(m_settings, this).beforeRestoring([this] {
        AppearanceFonts::apply(this, m_settings.settings.appearance);
    });
}

QWidget *PrintOptionsDialog::buildOverrides()
{
    auto *page = new QGroupBox(tr("Overrides"), this);
    auto *layoutButton = new QPushButton(tr("Page &Layout"), page);
    connect(layoutButton, &QPushButton::clicked, this, &PrintOptionsDialog::choosePageLayout);
    auto *fontsButton = new QPushButton(tr("&Fonts"), page);
    m_fontMenu = new QMenu(fontsButton);
    fontsButton->setMenu(m_fontMenu);
    m_boxColor = new QPushButton(page);
    m_boxColor->setToolTip(tr("Box Color"));
    m_boxColor->setFixedSize(48, 24);
    connect(m_boxColor, &QPushButton::clicked, this, &PrintOptionsDialog::chooseBoxColor);
    m_skeleton = new QCheckBox(tr("&Skeleton Puzzle"), page);
    connect(m_skeleton, &QCheckBox::toggled, this, [this](bool on) {
        // A skeleton puzzle is one without boxes, so the stored flag is the inverse of the check
        // box.
        m_settings.settings.reports.useBoxes = !on;
        saveReports();
    });
    m_acrossEdit = new QLineEdit(page);
    m_acrossEdit->setMaxLength(LabelLength);
    m_downEdit = new QLineEdit(page);
    m_downEdit->setMaxLength(LabelLength);
    m_bonusEdit = new QLineEdit(page);
    m_bonusEdit->setMaxLength(BonusLength);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(layoutButton);
    buttons->addWidget(fontsButton);
    buttons->addStretch();
    auto *boxRow = new QHBoxLayout;
    boxRow->addWidget(m_boxColor);
    boxRow->addSpacing(12);
    boxRow->addWidget(m_skeleton);
    boxRow->addStretch();
    auto *form = new QFormLayout;
    form->addRow(tr("Box Color"), boxRow);
    form->addRow(tr("Across Header"), m_acrossEdit);
    form->addRow(tr("Down Header"), m_downEdit);
    form->addRow(tr("Bonus Question"), m_bonusEdit);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget *PrintOptionsDialog::buildParts()
{
    auto *page = new QGroupBox(tr("Parts to Print"), this);
    auto *layout = new QVBoxLayout(page);
    const QString captions[]
        = {tr("Puzzle &Title"), tr("Puzzle &Body"), tr("Puzzle &Clues"), tr("Puzzle &Words"), tr("Bonus &Question")};
    bool Settings::Reports::*fields[] = {&Settings::Reports::printTitle, &Settings::Reports::printBody,
        &Settings::Reports::printClues, &Settings::Reports::printWords, &Settings::Reports::printBonus};
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        m_parts[i] = new QCheckBox(captions[i], page);
        // Each box is bound to its field through a member pointer. Captions, fields, m_parts and
        // the constructor's parts array share one order: title, body, clues, words, bonus.
        connect(m_parts[i], &QCheckBox::toggled, this, [this, field = fields[i]](bool on) {
            m_settings.settings.reports.*field = on;
            saveReports();
        });
        layout->addWidget(m_parts[i]);
    }
    layout->addStretch();
    return page;
}

QWidget *PrintOptionsDialog::buildAnswerKey()
{
    auto *page = new QGroupBox(tr("Answer Key"), this);
    m_partialAnswer = new QCheckBox(tr("&Partial Answers"), page);
    m_select = new QPushButton(tr("&Select"), page);
    m_partialLetters = new QCheckBox(tr("Pa&rtial Letters"), page);
    m_letters = new QLineEdit(page);
    m_letters->setMaxLength(LabelLength);
    connect(m_partialAnswer, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.settings.reports.partialAnswer = on;
        saveReports();
        updateAnswerKey();
    });
    connect(m_partialLetters, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.settings.reports.partialLetters = on;
        saveReports();
        updateAnswerKey();
    });
    connect(m_letters, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Stored trimmed and cut to LabelLength, so "  ABC " is saved as "ABC", while the field
        // itself keeps what was typed.
        m_settings.settings.reports.letters = text.trimmed().left(LabelLength);
        saveReports();
    });
    connect(m_select, &QPushButton::clicked, this, &PrintOptionsDialog::choosePartialAnswers);

    auto *partialRow = new QHBoxLayout;
    partialRow->addWidget(m_partialAnswer);
    partialRow->addWidget(m_select);
    partialRow->addStretch();
    auto *lettersRow = new QHBoxLayout;
    lettersRow->addWidget(m_partialLetters);
    lettersRow->addWidget(m_letters, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(partialRow);
    layout->addLayout(lettersRow);
    layout->addStretch();
    return page;
}

QWidget *PrintOptionsDialog::buildContents()
{
    auto *box = new QGroupBox(tr("Print"), this);
    auto *row = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    const QString captions[] = {tr("P&uzzle"), tr("&Answer Key"), tr("Puzzle a&nd Answer Key")};
    for (std::size_t i = 0; i < m_contents.size(); ++i) {
        auto *button = new QRadioButton(captions[i], box);
        group->addButton(button, int(i));
        row->addWidget(button);
        m_contents[i] = button;
    }
    row->addStretch();
    m_contents[0]->setChecked(true);
    // updateAnswerKey tests this radio button, the one for printing only the answer key.
    m_answerKey = m_contents[std::size_t(Contents::AnswerKey)];
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // idToggled fires for the button turning off and for the one turning on, so only the
        // second is handled.
        if (on)
            updateAnswerKey();
    });
    return box;
}

PrintOptionsDialog::Contents PrintOptionsDialog::contents() const
{
    for (std::size_t i = 0; i < m_contents.size(); ++i) {
        if (m_contents[i]->isChecked())
            return Contents(i);
    }
    // Reached only when no radio button is checked; Puzzle is then assumed.
    return Contents::Puzzle;
}

void PrintOptionsDialog::saveReports() { m_settings.save(SettingsGroup::Reports); }

void PrintOptionsDialog::updateAnswerKey()
{
    // When only the answer key is printed, the partial options don't apply and are disabled.
    // Otherwise Select needs Partial Answers checked, and the letters field needs Partial Letters
    // checked.
    const bool key = m_answerKey->isChecked();
    m_partialAnswer->setEnabled(!key);
    m_partialLetters->setEnabled(!key);
    m_select->setEnabled(!key && m_partialAnswer->isChecked());
    m_letters->setEnabled(!key && m_partialLetters->isChecked());
}

void PrintOptionsDialog::takeLayoutDefaults()
{
    // The layout's box options overwrite the stored report settings and are saved. Opening the
    // window or choosing another layout therefore replaces an earlier box colour and skeleton
    // choice.
    const PrintJob defaults = PrintJob::fromSettings(m_record, m_settings.settings);
    m_acrossLabel = defaults.acrossLabel;
    m_downLabel = defaults.downLabel;
    Settings::Reports &r = m_settings.settings.reports;
    r.useBoxes = defaults.options.useBoxes;
    r.boxColor = defaults.options.boxColor;
    saveReports();
    {
        // Blocked so the toggled handler doesn't store useBoxes and save a second time.
        const QSignalBlocker block(m_skeleton);
        m_skeleton->setChecked(!r.useBoxes);
    }
    showBoxColor();
    // The font list is rebuilt from the current layout, and the menu with it, so the menu's
    // entries always index the current m_fonts.
    m_fonts = PrintJob::fontEntries(m_record.pageLayout());
    fillFontMenu();
}

void PrintOptionsDialog::fillFontMenu()
{
    m_fontMenu->clear();
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        // Each font entry gets two actions, the font and then its colour; fontAction and
        // fontColorAction rely on this order.
        m_fontMenu->addAction(m_fonts[i].label, this, [this, i] { chooseFont(i); });
        m_fontMenu->addAction(m_fonts[i].label + tr(" Color"), this, [this, i] { chooseFontColor(i); });
    }
}

void PrintOptionsDialog::showBoxColor()
{
    // The stored int is the colour packed by toLayoutColor, turned back into a QColor for the
    // button's background.
    const QColor color = PagePainter::toColor(std::uint32_t(m_settings.settings.reports.boxColor));
    m_boxColor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(color.name()));
}

void PrintOptionsDialog::drawMiniature()
{
    // Drawn from the record's current layout, with colours from the settings; it is redrawn
    // whenever a new layout is chosen.
    const QImage image = LayoutMiniature::sheet(
        kMiniatureSize, kMiniatureMargin, m_record, LayoutMiniature::Colors::fromSettings(m_settings.settings));
    m_miniature->setPixmap(QPixmap::fromImage(image));
}

void PrintOptionsDialog::showPage(Page page)
{
    // Also checks the matching sidebar button, so the sidebar agrees when the page is set from
    // code, as with Overrides on opening.
    m_pages->setCurrentIndex(int(page));
    for (std::size_t i = 0; i < m_sidebar.size(); ++i)
        m_sidebar[i]->setChecked(i == std::size_t(page));
}

void PrintOptionsDialog::choosePageLayout()
{
    const auto chosen = LayoutLibrary::chooseLayout(m_session, m_record.pageLayout(), this);
    // Nothing changes when the layout chooser gives no layout.
    if (!chosen)
        return;
    m_record.setPageLayout(*chosen);
    // Resets box options, labels and the font list to the new layout. Font changes made on the old
    // layout go with it, since the record's layout is replaced as a whole.
    takeLayoutDefaults();
    // The header fields follow the labels of the new layout.
    m_acrossEdit->setText(m_acrossLabel);
    m_downEdit->setText(m_downLabel);
    drawMiniature();
}

// The font of a Fonts menu entry, and putting one back: both choices below
// change only this print's copy of the record.
LayoutFont PrintOptionsDialog::entryFont(std::size_t entry) const
{
    const PrintFontEntry &e = m_fonts[entry];
    // slot picks the layout object, and numberFont says whether the entry is that object's number
    // font or its main font.
    const LayoutObject object = m_record.pageLayout().object(e.slot);
    return e.numberFont ? object.numFont() : object.font();
}

void PrintOptionsDialog::setEntryFont(std::size_t entry, const LayoutFont &font)
{
    const PrintFontEntry &e = m_fonts[entry];
    // The layout and object are taken and stored by value, so the object is changed on a copy and
    // set back into the layout, and the layout back into the record.
    PageLayout layout = m_record.pageLayout();
    LayoutObject object = layout.object(e.slot);
    if (e.numberFont)
        object.setNumFont(font);
    else
        object.setFont(font);
    layout.setObject(e.slot, object);
    m_record.setPageLayout(layout);
}

void PrintOptionsDialog::chooseFont(std::size_t entry)
{
    // An entry past the end of the font list is ignored.
    if (entry >= m_fonts.size())
        return;
    if (const auto chosen = chooseLayoutFont(this, entryFont(entry)))
        setEntryFont(entry, *chosen);
}

QAction *PrintOptionsDialog::fontAction(std::size_t entry) const
{
    // Entry n's actions sit at 2n and 2n+1, so entry 1 gives actions 2 and 3; value() gives null
    // past the end of the menu.
    return m_fontMenu->actions().value(qsizetype(2 * entry));
}

QAction *PrintOptionsDialog::fontColorAction(std::size_t entry) const
{
    return m_fontMenu->actions().value(qsizetype(2 * entry + 1));
}

void PrintOptionsDialog::chooseFontColor(std::size_t entry)
{
    if (entry >= m_fonts.size())
        return;
    LayoutFont font = entryFont(entry);
    // Only the colour of the entry's font is replaced; the rest of the font is kept.
    if (const auto chosen = chooseLayoutColor(this, font.color)) {
        font.color = *chosen;
        setEntryFont(entry, font);
    }
}

void PrintOptionsDialog::chooseBoxColor()
{
    Settings::Reports &r = m_settings.settings.reports;
    const auto chosen = UiServices::instance().colorDialog(this, PagePainter::toColor(std::uint32_t(r.boxColor)));
    if (!chosen)
        return;
    // Stored and saved in the report settings at once, unlike font changes, which stay in this
    // print's record.
    r.boxColor = int(toLayoutColor(*chosen));
    saveReports();
    showBoxColor();
}

void PrintOptionsDialog::choosePartialAnswers()
{
    // Earlier choices are passed in so the list opens with them selected; Cancel keeps m_partial
    // as it was.
    if (const auto chosen = PartialAnswerChooser::choose(m_record, m_partial, this))
        m_partial = *chosen;
}

PrintJob PrintOptionsDialog::job() const
{
    PrintJob job = PrintJob::fromSettings(m_record, m_settings.settings);
    // The options as set here (the layout's boxes were taken over when the
    // window opened and may have been changed since).
    job.options = m_settings.settings.reports;
    job.acrossLabel = m_acrossLabel;
    job.downLabel = m_downLabel;
    job.partialSelection = m_partial;
    // The stored answer key flag stays cleared and comes only from the Contents buttons here.
    // Answer Key sets it, while Puzzle and Answer Key instead asks for the key on the page after
    // the puzzle.
    job.options.answerKey = contents() == Contents::AnswerKey;
    job.keyOnNextPage = contents() == Contents::PuzzleAndKey;
    return job;
}

void PrintOptionsDialog::viewPrint()
{
    PrintJob printJob = job();
    DocumentWriter writer;
    // The document is set to landscape whenever the layout isn't portrait.
    writer.setLandscape(!m_record.pageLayout().portrait());
    printJob.attachTo(writer);
    // When run() returns false, no preview is built or shown.
    if (!PrintStatusWindow::run(m_settings, writer, printJob, this))
        return;
    PrintPreview preview(m_settings, writer, printJob, m_printer, this);
    preview.setSession(&m_session);
    m_runPreview(preview);
}

void PrintOptionsDialog::confirm()
{
    // The edits' text isn't tracked as it changes, so it is read here and cut to its length before
    // viewPrint builds the job from the labels and record.
    m_acrossLabel = m_acrossEdit->text().left(LabelLength);
    m_downLabel = m_downEdit->text().left(LabelLength);
    m_record.setBonusQuestion(m_bonusEdit->text().left(BonusLength));
    viewPrint();
    // The dialog is accepted once viewPrint returns, whether or not a preview was shown.
    accept();
}

} // namespace gw
