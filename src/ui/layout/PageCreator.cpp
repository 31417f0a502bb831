/*
 * Runs the page layout designer as a modal dialog: a tool bar for the layout's name, paper, size
 * and orientation, a scrolling canvas with rulers, a list of object kinds to drop, and a zoom bar.
 * The canvas passes mouse events back in page coordinates. A left press and release drops the
 * armed kind, moves or resizes the selected object, or selects one; a right release opens a
 * per-kind context menu that runs the ObjectDialogs. Every edit goes through change(), which
 * pushes before-and-after snapshots only when the layout differs. layoutChanged() then refreshes
 * the controls and the canvas.
 */
#include "ui/layout/PageCreator.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/DocumentWriter.h"
#include "core/render/LayoutImage.h"
#include "core/render/PrintJob.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/KeyboardAccess.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/layout/ObjectDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

namespace gw {

namespace {

// The program name, put in front of the captions of the save prompts.
const QString kProgram = QStringLiteral("Gridwright");
// The thickness of both rulers. Page coordinates sit this far right and down on the canvas.
constexpr int kRuler = LayoutSchematic::RulerThickness;
// The longest text a Text object keeps from its dialog.
constexpr int kTextObjectLength = 999;

// Draws a 16 by 16 list icon for a kind: an ellipse for Circle, otherwise a rectangle in the
// kind's schematic colour, with a peaked line inside for Image. A greyed kind keeps its shape in
// grey tones.
QIcon kindIcon(ObjKind kind, const LayoutMiniature::Colors &colors, bool grey)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // An image's icon is a white picture.
    QColor fill = kind == ObjKind::Image ? QColor(Qt::white) : LayoutSchematic::kindColor(kind, colors);
    QColor line = Qt::black;
    if (grey) {
        // Turns the fill into a grey that follows its brightness. qGray gives 0 to 255; halved and
        // raised by 110, that becomes 110 to 237. A black kind ends as mid-grey and a white one as
        // near-white.
        const int g = qGray(fill.rgb()) / 2 + 110;
        fill = QColor(g, g, g);
        line = Qt::gray;
    }
    p.setPen(line);
    p.setBrush(fill);
    if (kind == ObjKind::Circle)
        p.drawEllipse(1, 1, 13, 13);
    else
        p.drawRect(1, 2, 13, 11);
    if (kind == ObjKind::Image) {
        p.drawLine(3, 11, 7, 6);
        p.drawLine(7, 6, 12, 11);
    }
    return QIcon(pixmap);
}

// The enabled context entries of a kind, apart from size and position,
// order and delete, which every kind has.
struct KindEntries
{
    // One flag per optional entry, in the order that entriesOf lists its values.
    bool border, fill, changeText, alignment, textFont, clueNumberFont, loadImage, properties;
};

// Fill is only for Rectangle and Circle, Load Image only for Image, Clue Number Font only for
// Puzzle, and Change Text only for the headers and Text. Rectangle and Circle have no Properties
// entry.
KindEntries entriesOf(ObjKind kind)
{
    switch (kind) {
    case ObjKind::Title:
    case ObjKind::BonusQuestion:
        return {true, false, false, true, true, false, false, true};
    case ObjKind::Puzzle:
        return {false, false, false, false, true, true, false, true};
    case ObjKind::DownHeader:
    case ObjKind::AcrossHeader:
    case ObjKind::Text:
        return {true, false, true, true, true, false, false, true};
    case ObjKind::DownClues:
    case ObjKind::AcrossClues:
    case ObjKind::WordList:
    case ObjKind::CombinedClues:
        return {true, false, false, false, true, false, false, true};
    case ObjKind::Image:
        return {true, false, false, false, false, false, true, true};
    case ObjKind::Rectangle:
    case ObjKind::Circle:
        return {true, true, false, false, false, false, false, false};
    }
    // A value outside the enumeration leaves every optional entry disabled.
    return {false, false, false, false, false, false, false, false};
}

} // namespace

// One change of the layout: the states before and after, with the zoom
// each was drawn at.
class LayoutSnapshotCommand : public QUndoCommand
{
public:
    // Holds whole copies of the layout, so undo and redo each restore one copy through
    // restoreState, which also reloads pictures and redraws.
    LayoutSnapshotCommand(PageCreator &creator, const QString &text, const PageLayout &before, int beforeZoom,
        const PageLayout &after, int afterZoom)
        : QUndoCommand(text)
        , m_creator(creator)
        , m_before(before)
        , m_after(after)
        , m_beforeZoom(beforeZoom)
        , m_afterZoom(afterZoom)
    {
    }

    void undo() override { m_creator.restoreState(m_before, m_beforeZoom); }
    // QUndoStack::push calls redo straight away. That first call is skipped because change() has
    // already applied the edit; every later redo restores the after state.
    void redo() override
    {
        // The change is made when the command is recorded.
        if (m_first) {
            m_first = false;
            return;
        }
        m_creator.restoreState(m_after, m_afterZoom);
    }

private:
    PageCreator &m_creator;
    PageLayout m_before;
    PageLayout m_after;
    int m_beforeZoom;
    int m_afterZoom;
    bool m_first = true;
};

PageCreator::PageCreator(PuzzleSession &session, LayoutDesign design, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_design(std::move(design))
    , m_colors(LayoutMiniature::Colors::fromSettings(session.settings().settings))
{
    // runPreview decides how preview() shows its window; by default the window runs modally.
    runPreview = [](QDialog &dialog) { dialog.exec(); };
    build();
    // The interface fonts are applied only after the window's stored place is restored, and the
    // odd-paper warning then appears over the shown window.
    WindowStateKeeper::keep(m_session.settings(), this).afterRestoring([this] {
        AppearanceFonts::apply(this, m_session.settings().settings.appearance);
        // Opening chose the layout's paper again, as the user would have.
        if (m_design.openedOnOddPaper())
            UiServices::show(this, tr("Warning"), LayoutDesign::oddPaperWarning(), MessageIcon::Warning);
    });
}

PageCreator::~PageCreator() = default;

// Blocks until the designer closes. It returns the saved record if a save went through, otherwise
// nothing; the dialog's exit code is not consulted.
std::optional<qint64> PageCreator::run(PuzzleSession &session, LayoutDesign design, QWidget *parent)
{
    PageCreator creator(session, std::move(design), parent);
    creator.exec();
    return creator.saved() ? std::optional(creator.savedRecord()) : std::nullopt;
}

// Converts page coordinates to canvas coordinates by adding the ruler thickness on both axes. With
// a 20-pixel ruler, page (10, 20) becomes canvas (30, 40).
QPoint PageCreator::canvasPoint(QPoint pagePoint) { return pagePoint + QPoint(kRuler, kRuler); }

QString PageCreator::libraryPath() const
{
    // The layout library file in the settings' data folder; save() writes to it.
    return m_session.settings().dataFolder() + QLatin1String(PageLayoutFile::FileName);
}

void PageCreator::build()
{
    setObjectName(QStringLiteral("frmPageCreator"));
    HelpPages::setTopic(this, HelpTopic::PageCreator);
    setWindowTitle(tr("Page Creator"));

    m_undo = new QUndoStack(this);
    // Keeps at most 200 steps; older snapshots are dropped.
    m_undo->setUndoLimit(200);

    m_canvas = new PageCreatorCanvas(*this);
    // The filter lets the hint label follow the pointer as it enters and leaves the canvas.
    m_canvas->installEventFilter(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);

    m_kinds = new QListWidget(this);
    m_kinds->setObjectName(QStringLiteral("lbxComponents"));
    m_kinds->setFixedWidth(185);
    m_kinds->setUniformItemSizes(true);
    m_kinds->installEventFilter(this);
    // Rows 0 to 12 hold kinds 1 to 13. The click handler and updateKindList turn a row into a kind
    // by adding one.
    for (int k = 1; k <= 13; ++k) {
        auto *item = new QListWidgetItem(tr(qPrintable(objKindName(std::int16_t(k)))), m_kinds);
        item->setSizeHint(QSize(160, 20));
    }
    connect(m_kinds, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { armKind(static_cast<ObjKind>(m_kinds->row(item) + 1)); });

    buildContextMenu();

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(m_scroll, 1);
    body->addWidget(m_kinds);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_propertiesBar = buildPropertiesBar();
    layout->addWidget(m_propertiesBar);
    layout->addLayout(body, 1);
    layout->addWidget(buildZoomBar());

    resize(814, 420);
    // loadPictures must run before layoutChanged, because the first redraw looks up the pictures
    // by their path.
    showPageSettings();
    loadPictures();
    layoutChanged();
}

QWidget *PageCreator::buildPropertiesBar()
{
    auto *bar = new QToolBar(tr("Properties"), this);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    QStyle *s = style();

    QAction *save = bar->addAction(s->standardIcon(QStyle::SP_DialogSaveButton), tr("Save"));
    save->setObjectName(QStringLiteral("dxSave"));
    connect(save, &QAction::triggered, this, &PageCreator::saveAndClose);

    m_objectsMenu = new QMenu(this);
    m_objectsButton = new QToolButton(bar);
    m_objectsButton->setObjectName(QStringLiteral("dxObjMenu"));
    m_objectsButton->setText(tr("Objects"));
    m_objectsButton->setIcon(s->standardIcon(QStyle::SP_FileDialogListView));
    m_objectsButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_objectsButton->setPopupMode(QToolButton::InstantPopup);
    m_objectsButton->setMenu(m_objectsMenu);
    bar->addWidget(m_objectsButton);

    QAction *undo = m_undo->createUndoAction(this, tr("Undo"));
    undo->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo->createRedoAction(this, tr("Redo"));
    redo->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The buttons keep short captions; what would be undone shows in the tip,
    // so the tool bar does not grow with every change.
    undo->setIconText(tr("Undo"));
    redo->setIconText(tr("Redo"));
    bar->addAction(undo);
    bar->addAction(redo);

    QAction *preview = bar->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView), tr("Preview"));
    preview->setObjectName(QStringLiteral("dxPreview"));
    preview->setToolTip(tr("The page as it prints, with the current puzzle"));
    connect(preview, &QAction::triggered, this, &PageCreator::preview);
    KeyboardAccess::tabToToolButtons(bar);
    bar->addSeparator();

    // Adds a label, with the widget as its buddy, followed by the widget, and returns both actions
    // so the custom size ones can be shown or hidden together.
    const auto labelled = [this, bar](const QString &text, QWidget *widget) {
        auto *label = new QLabel(text, bar);
        label->setBuddy(widget);
        label->setContentsMargins(6, 0, 3, 0);
        return QList<QAction *>{bar->addWidget(label), bar->addWidget(widget)};
    };
    m_name = new QLineEdit(bar);
    m_name->setObjectName(QStringLiteral("dxName"));
    m_name->setMaxLength(PageLayoutFormat::LayoutNameCap);
    m_name->setText(m_design.layout().layoutName());
    m_name->setFixedWidth(130);
    // Only typing marks the design modified, because textEdited is not emitted for setText.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_design.setModified(true); });
    labelled(tr("Name:"), m_name);

    m_paper = new QComboBox(bar);
    m_paper->setObjectName(QStringLiteral("dxSize"));
    m_paper->addItems(LayoutDesign::paperNames());
    // m_settingUp is set while showPageSettings fills the controls. Those programmatic changes are
    // therefore not taken as user choices and are not recorded as changes.
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_settingUp)
            paperChosen();
    });
    labelled(tr("Paper Size:"), m_paper);

    m_width = new QLineEdit(bar);
    m_width->setObjectName(QStringLiteral("dxWidth"));
    m_height = new QLineEdit(bar);
    m_height->setObjectName(QStringLiteral("dxHeight"));
    // Both size edits are filtered: Return or Enter, and a loss of focus, apply the typed value
    // through applySize.
    for (QLineEdit *edit : {m_width, m_height}) {
        edit->setFixedWidth(50);
        edit->setMaxLength(6);
        edit->installEventFilter(this);
    }
    m_inches = new QCheckBox(tr("Inches"), bar);
    m_inches->setObjectName(QStringLiteral("dxInches"));
    connect(m_inches, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_settingUp)
            inchesToggled(on);
    });
    // Width, Height and Inches are shown only for the Custom paper; showPageSettings toggles these
    // actions.
    m_customSizeActions << labelled(tr("Width:"), m_width) << labelled(tr("Height:"), m_height)
                        << bar->addWidget(m_inches);

    m_orientation = new QComboBox(bar);
    m_orientation->setObjectName(QStringLiteral("dxOrient"));
    m_orientation->addItems({tr("Portrait"), tr("Landscape")});
    connect(m_orientation, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_settingUp)
            orientationChosen();
    });
    labelled(tr("Orientation:"), m_orientation);
    return bar;
}

QWidget *PageCreator::buildZoomBar()
{
    auto *bar = new QToolBar(tr("Zoom Bar"), this);
    bar->setMovable(false);
    bar->setFloatable(false);
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    const QString names[] = {tr("&Small"), tr("&Medium"), tr("&Large")};
    const Qt::Key keys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3};
    // Levels 1, 2 and 3 are Small, Medium and Large, on Ctrl+F1 to Ctrl+F3. The exclusive group
    // keeps exactly one checked, starting with the design's zoom.
    for (int level = 1; level <= 3; ++level) {
        QAction *a = bar->addAction(names[level - 1]);
        a->setCheckable(true);
        a->setShortcut(QKeySequence(Qt::CTRL | keys[level - 1]));
        a->setChecked(level == m_design.zoom());
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, level] { setZoom(level); });
        m_zoomActions[std::size_t(level - 1)] = a;
    }
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    m_hint = new QLabel(bar);
    m_hint->setContentsMargins(0, 0, 8, 0);
    bar->addWidget(m_hint);
    return bar;
}

void PageCreator::buildContextMenu()
{
    m_menu = new QMenu(this);
    // Each entry's action is stored in m_entries under its Entry value, so setupContextMenu can
    // enable and retitle it for each kind.
    const auto add = [this](QMenu *menu, Entry e, const QString &text) {
        QAction *a = menu->addAction(text);
        m_entries[std::size_t(e)] = a;
        return a;
    };
    AppSettings &settings = m_session.settings();
    connect(add(m_menu, Entry::SizeAndPosition, tr("&Size and Position...")), &QAction::triggered, this, [this] {
        // The page figures are read when the entry is chosen, so they match the current zoom and
        // unit.
        const ObjectDialogs::PageGeometry page{
            m_design.pixelsPerUnit(), m_design.layout().useInches(), m_design.pageWidthPx(), m_design.pageHeightPx()};
        editWith(tr("Size and Position"), [this, page](const LayoutObject &o) {
            return ObjectDialogs::sizeAndLocation(m_session.settings(), o, page, this);
        });
    });
    connect(add(m_menu, Entry::Border, tr("B&order")), &QAction::triggered, this, [this, &settings] {
        editWith(tr("Border"),
            [this, &settings](const LayoutObject &o) { return ObjectDialogs::border(settings, o, this); });
    });
    connect(add(m_menu, Entry::Fill, tr("&Fill")), &QAction::triggered, this, [this, &settings] {
        editWith(
            tr("Fill"), [this, &settings](const LayoutObject &o) { return ObjectDialogs::fill(settings, o, this); });
    });
    m_orderMenu = m_menu->addMenu(tr("Order"));
    connect(add(m_orderMenu, Entry::BringToFront, tr("&Bring To Front")), &QAction::triggered, this, [this] {
        // After reordering, a slot number may name a different object, so the selection and the
        // context slot are cleared.
        change(tr("Bring To Front"), [this] { m_design.bringToFront(m_context); });
        m_selected = 0;
        m_context = 0;
        m_canvas->update();
    });
    connect(add(m_orderMenu, Entry::SendToBack, tr("&Send To Back")), &QAction::triggered, this, [this] {
        change(tr("Send To Back"), [this] { m_design.sendToBack(m_context); });
        m_selected = 0;
        m_context = 0;
        m_canvas->update();
    });
    connect(add(m_menu, Entry::ChangeText, tr("Change &Text...")), &QAction::triggered, this, [this, &settings] {
        editWith(tr("Change Text"), [this, &settings](const LayoutObject &o) {
            // Only a Text object is cut to 999 characters; a header's text is kept as the dialog
            // returned it.
            auto edited = ObjectDialogs::changeText(settings, o, this);
            if (edited && edited->kind() == ObjKind::Text)
                edited->setText(edited->text().left(kTextObjectLength));
            return edited;
        });
    });
    m_alignMenu = m_menu->addMenu(tr("Text &Alignment"));
    auto *alignGroup = new QActionGroup(this);
    const std::pair<Entry, QString> aligns[]
        = {{Entry::AlignLeft, tr("&Left")}, {Entry::AlignCenter, tr("&Center")}, {Entry::AlignRight, tr("&Right")}};
    // Alignment codes 1, 2 and 3 stand for Left, Center and Right, matching the checks in
    // setupContextMenu.
    int align = 1;
    for (const auto &[e, text] : aligns) {
        QAction *a = add(m_alignMenu, e, text);
        a->setCheckable(true);
        alignGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, align] {
            change(tr("Text Alignment"), [this, align] { m_design.setTextAlign(m_context, align); });
        });
        ++align;
    }
    connect(add(m_menu, Entry::TextFont, tr("Text &Font")), &QAction::triggered, this, [this] {
        editWith(tr("Text Font"), [this](const LayoutObject &o) { return ObjectDialogs::textFont(o, this); });
    });
    connect(add(m_menu, Entry::TextFontColor, tr("Text Font Colo&r")), &QAction::triggered, this, [this] {
        editWith(
            tr("Text Font Color"), [this](const LayoutObject &o) { return ObjectDialogs::textFontColor(o, this); });
    });
    connect(add(m_menu, Entry::ClueNumberFont, tr("&Clue Number Font")), &QAction::triggered, this, [this, &settings] {
        editWith(tr("Clue Number Font"),
            [this, &settings](const LayoutObject &o) { return ObjectDialogs::clueNumberFont(settings, o, this); });
    });
    connect(add(m_menu, Entry::LoadImage, tr("Load Image")), &QAction::triggered, this, &PageCreator::loadImage);
    connect(add(m_menu, Entry::Delete, tr("&Delete")), &QAction::triggered, this, &PageCreator::deleteContextObject);
    connect(add(m_menu, Entry::Properties, tr("&Properties")), &QAction::triggered, this, [this, &settings] {
        editWith(tr("Properties"),
            [this, &settings](const LayoutObject &o) { return ObjectDialogs::properties(settings, o, this); });
    });
}

// Runs for Cancel, for Escape and for the window's close button. With unsaved changes, Cancel
// keeps the designer open, No closes without saving, and Yes saves and closes as accepted. If the
// save fails, the user chooses between closing anyway and staying to correct it.
void PageCreator::reject()
{
    if (m_design.isModified()) {
        const MessageAnswer answer = UiServices::show(this, kProgram + tr(" Save changes?"),
            tr("Do you want to save changes to ") + m_name->text() + QLatin1Char('?'), MessageIcon::Question,
            MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return;
        if (answer == MessageAnswer::Yes) {
            if (save()) {
                QDialog::done(QDialog::Accepted);
                return;
            }
            const MessageAnswer anyway = UiServices::show(this, kProgram + tr(" Page Creator: Error saving Layout"),
                tr("There was an error saving the Layout\r\n\r\nClose the Page Creator anyway?"), MessageIcon::Question,
                MessageButtons::YesNo);
            if (anyway != MessageAnswer::Yes)
                return;
        }
    }
    QDialog::reject();
}

// Applies both size edits before writing, height first and then width; a refusal in either stops
// the save with that edit focused. The written record is kept for run().
bool PageCreator::save()
{
    // Both as typed: checking one shows the page's values in the other.
    const QString widthText = m_width->text();
    const QString heightText = m_height->text();
    // applySize goes through change(), so a typed size becomes an undo step like any other edit.
    if (!applySize(m_height, false, heightText) || !applySize(m_width, true, widthText))
        return false;
    // A failed write shows its message, and the designer stays open with the design still
    // modified.
    const auto written = m_design.save(libraryPath(), m_name->text());
    if (!written) {
        UiServices::show(this, kProgram + tr(" Error saving Page Layout"),
            tr("Unable to add page layout due to the following error:\r\n") + written.error().message,
            MessageIcon::Error);
        return false;
    }
    m_saved = true;
    m_savedRecord = *written;
    return true;
}

void PageCreator::saveAndClose()
{
    if (save())
        accept();
}

void PageCreator::setZoom(int level)
{
    // Out-of-range levels are clamped. The action is checked even when the level is unchanged, so
    // the group follows callers other than the zoom bar.
    level = std::clamp(level, 1, 3);
    zoomAction(level)->setChecked(true);
    if (level == m_design.zoom())
        return;
    m_design.setZoom(level);
    AppSettings &settings = m_session.settings();
    // The zoom goes into the settings at once, so the next design opens at it.
    settings.settings.pageLayouts.zoom = level;
    settings.save(SettingsGroup::PageLayouts);
    layoutChanged();
}

// Every edit passes through here: copy the layout, run the edit, and push a snapshot only if the
// layout really differs. layoutChanged runs either way, so a refused edit still refreshes. The
// zoom is recorded as well, so undo returns to the view that state was drawn at.
template <typename Edit> void PageCreator::change(const QString &text, Edit edit)
{
    const PageLayout before = m_design.layout();
    const int zoom = m_design.zoom();
    edit();
    if (m_design.layout() != before)
        m_undo->push(new LayoutSnapshotCommand(*this, text, before, zoom, m_design.layout(), m_design.zoom()));
    layoutChanged();
}

// Used by undo and redo. It puts a whole layout back, marks the design modified and reloads
// pictures, because a restored state may name images not yet in the cache.
void PageCreator::restoreState(const PageLayout &layout, int zoom)
{
    m_design.restore(layout, zoom);
    m_design.setModified(true);
    loadPictures();
    layoutChanged();
}

// A slot that no longer holds an object, after a delete or an undo, falls back to 0, which means
// none.
void PageCreator::layoutChanged()
{
    if (!m_design.isObject(m_selected))
        m_selected = 0;
    if (!m_design.isObject(m_context))
        m_context = 0;
    showPageSettings();
    updateKindList();
    buildObjectsMenu();
    redrawPage();
}

void PageCreator::showPageSettings()
{
    const PageLayout &l = m_design.layout();
    m_settingUp = true;
    // findText gives -1 for a name that is not in the list, which leaves the combo box with no
    // paper chosen.
    m_paper->setCurrentIndex(m_paper->findText(l.paperName()));
    const bool custom = l.paperName() == QLatin1String("Custom");
    for (QAction *a : m_customSizeActions)
        a->setVisible(custom);
    // The controls of the tool bar are wider in some styles and fonts than
    // the window's usual size: the window grows so that none is hidden.
    if (const int wanted = m_propertiesBar->sizeHint().width(); width() < wanted)
        resize(wanted, height());
    m_width->setText(LayoutDesign::sizeText(l.pageWidth()));
    m_height->setText(LayoutDesign::sizeText(l.pageHeight()));
    m_inches->setChecked(l.useInches());
    m_orientation->setCurrentIndex(l.portrait() ? 0 : 1);
    m_settingUp = false;
}

void PageCreator::redrawPage() { m_canvas->pageChanged(); }

void PageCreator::updateKindList()
{
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    for (int row = 0; row < m_kinds->count(); ++row) {
        const auto kind = static_cast<ObjKind>(row + 1);
        // A greyed kind can still be clicked; armKind asks canArm before it arms the kind.
        const bool greyed = m_design.kindGreyed(kind);
        QListWidgetItem *item = m_kinds->item(row);
        item->setForeground(greyed ? grey : normal);
        item->setIcon(kindIcon(kind, m_colors, greyed));
        item->setData(Qt::UserRole, greyed);
    }
}

void PageCreator::buildObjectsMenu()
{
    m_objectsMenu->clear();
    const PageLayout &l = m_design.layout();
    // Slots are numbered from 1. Each entry opens that object's context menu at (120, 30) in
    // window coordinates, near the top left of the window.
    for (int slot = 1; slot <= l.validObjectCount(); ++slot) {
        QAction *a = m_objectsMenu->addAction(l.object(slot).name());
        connect(a, &QAction::triggered, this, [this, slot] { openContextMenu(slot, mapToGlobal(QPoint(120, 30))); });
    }
    m_objectsButton->setEnabled(l.validObjectCount() >= 1);
}

// Fills the picture cache, keyed by path, for every Image in the layout. Paths already cached are
// not read again, so a picture loaded through Load Image is reused.
void PageCreator::loadPictures()
{
    const PageLayout &l = m_design.layout();
    const QString folder = m_session.settings().dataFolder();
    for (int slot = 1; slot <= l.validObjectCount(); ++slot) {
        const LayoutObject o = l.object(slot);
        if (o.kind() != ObjKind::Image || o.imagePath().isEmpty() || m_pictures.contains(o.imagePath()))
            continue;
        const LayoutImage picture = LayoutImage::load(o.imagePath(), folder, false);
        // A picture that is not there shows as the placeholder.
        if (!picture.notFound)
            m_pictures.insert(o.imagePath(), picture.image);
    }
}

void PageCreator::armKind(ObjKind kind)
{
    // Any earlier arming is dropped first, so a kind that cannot be armed leaves the pointer in
    // normal mode.
    disarm();
    if (!m_design.canArm(kind))
        return;
    m_armed = kind;
    m_pointer = Pointer::Drop;
    m_canvas->setCursor(Qt::DragMoveCursor);
}

void PageCreator::disarm()
{
    m_armed.reset();
    m_pointer = Pointer::Normal;
    m_canvas->setCursor(Qt::ArrowCursor);
}

void PageCreator::select(int slot)
{
    m_selected = slot;
    m_canvas->update();
}

// Works out what a left press here would do and sets m_pointer, m_handle and the cursor to match:
// drop while a kind is armed, resize over a handle of the selected object, move inside it,
// otherwise normal. Handles are tested after the body, so a handle wins where the two overlap.
void PageCreator::setPointerCursor(QPoint at)
{
    if (m_armed) {
        m_pointer = Pointer::Drop;
        m_canvas->setCursor(Qt::DragMoveCursor);
        return;
    }
    m_pointer = Pointer::Normal;
    m_handle = Handle::None;
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_selected != 0) {
        if (m_design.hitTest(at) == m_selected) {
            m_pointer = Pointer::Move;
            shape = Qt::PointingHandCursor;
        }
        m_handle = LayoutDesign::handleAt(m_design.object(m_selected).bounds(), at);
        if (m_handle != Handle::None) {
            m_pointer = Pointer::Size;
            switch (m_handle) {
            case Handle::TopLeft:
            case Handle::BottomRight:
                shape = Qt::SizeFDiagCursor;
                break;
            case Handle::TopRight:
            case Handle::BottomLeft:
                shape = Qt::SizeBDiagCursor;
                break;
            case Handle::Top:
            case Handle::Bottom:
                shape = Qt::SizeVerCursor;
                break;
            default:
                shape = Qt::SizeHorCursor;
                break;
            }
        }
    }
    m_canvas->setCursor(shape);
}

void PageCreator::pagePressed(QPoint at, Qt::MouseButton button)
{
    // The press point is kept as the origin of drag and release deltas.
    m_press = at;
    if (button == Qt::LeftButton) {
        // The pointer's meaning as the last move left it (a press may come
        // without a move before it).
        setPointerCursor(at);
        m_leftDown = true;
        // A left press on an object makes it the context object for the Delete key without
        // selecting it; 0 from hitTest means the page itself.
        if (const int hit = m_design.hitTest(at))
            m_context = hit;
    } else if (button == Qt::RightButton) {
        m_rightDown = true;
    }
}

void PageCreator::pageMoved(QPoint at, Qt::MouseButtons buttons)
{
    // While the left button is dragging, only the rubber frame follows the pointer; the object
    // changes on release. Move passes no handle to draggedRect, and Size passes the handle under
    // the press.
    if (m_leftDown && (buttons & Qt::LeftButton)) {
        if ((m_pointer == Pointer::Move || m_pointer == Pointer::Size) && m_design.isObject(m_selected)) {
            const Handle handle = m_pointer == Pointer::Move ? Handle::None : m_handle;
            m_canvas->setRubberFrame(LayoutDesign::normalised(
                LayoutDesign::draggedRect(m_design.object(m_selected).bounds(), handle, at - m_press)));
        }
        return;
    }
    // With no button held, the cursor follows whatever lies under it; during a right drag it stays
    // as it is.
    if (!m_leftDown && !m_rightDown)
        setPointerCursor(at);
}

void PageCreator::pageReleased(QPoint at, Qt::MouseButton button)
{
    const QPoint delta = at - m_press;
    // The context menu opens on the right release, not on the press, and only over an object.
    if (button == Qt::RightButton && m_rightDown) {
        m_rightDown = false;
        if (const int hit = m_design.hitTest(at))
            openContextMenu(hit, m_canvas->mapToGlobal(canvasPoint(at)));
        return;
    }
    // The canvas drops presses outside the page, so a release whose press was not seen there is
    // ignored.
    if (button != Qt::LeftButton || !m_leftDown)
        return;
    m_leftDown = false;
    m_canvas->setRubberFrame(std::nullopt);
    switch (m_pointer) {
    case Pointer::Drop: {
        // m_pointer is Drop only while m_armed is set, since armKind, disarm and setPointerCursor
        // change the two together.
        const ObjKind kind = *m_armed;
        std::optional<QString> refused;
        const Settings::PuzzleOptions &labels = m_session.settings().settings.puzzleOptions;
        // insertObject returns a message when it refuses the object. change() then records
        // nothing, because the layout is unchanged.
        change(tr("New %1").arg(objKindName(std::int16_t(kind))),
            [&] { refused = m_design.insertObject(kind, m_press, labels.acrossLabel, labels.downLabel); });
        if (refused)
            UiServices::show(this, LayoutDesign::tooManyObjectsCaption(), *refused, MessageIcon::Warning);
        disarm();
        m_kinds->setCurrentRow(0);
        break;
    }
    case Pointer::Size:
        change(tr("Resize"), [&] { m_design.resizeObject(m_selected, m_handle, delta); });
        break;
    case Pointer::Move:
        // A click on the selected object without any movement records no move.
        if (delta != QPoint())
            change(tr("Move"), [&] { m_design.moveObject(m_selected, delta); });
        break;
    case Pointer::Normal:
        if (const int hit = m_design.hitTest(at))
            select(hit);
        else if (m_selected != 0)
            select(0);
        break;
    }
    // Refreshes the cursor for the pointer's new place, now that the buttons are up.
    setPointerCursor(at);
}

void PageCreator::setupContextMenu()
{
    const LayoutObject o = m_design.object(m_context);
    const KindEntries k = entriesOf(o.kind());
    entry(Entry::Border)->setEnabled(k.border);
    entry(Entry::Fill)->setEnabled(k.fill);
    entry(Entry::ChangeText)->setEnabled(k.changeText);
    m_alignMenu->menuAction()->setEnabled(k.alignment);
    for (const Entry e : {Entry::AlignLeft, Entry::AlignCenter, Entry::AlignRight})
        entry(e)->setEnabled(k.alignment);
    // An alignment code from 1 to 3 checks the matching entry; any other value leaves none
    // checked.
    const int align = o.textAlign();
    entry(Entry::AlignLeft)->setChecked(align == 1);
    entry(Entry::AlignCenter)->setChecked(align == 2);
    entry(Entry::AlignRight)->setChecked(align == 3);
    entry(Entry::TextFont)->setEnabled(k.textFont);
    // For a Puzzle, the text font entries edit its answer key font.
    entry(Entry::TextFont)->setText(o.kind() == ObjKind::Puzzle ? tr("Answer Key &Font") : tr("Text &Font"));
    entry(Entry::TextFontColor)->setEnabled(k.textFont);
    entry(Entry::TextFontColor)
        ->setText(o.kind() == ObjKind::Puzzle ? tr("Answer Key Font Colo&r") : tr("Text Font Colo&r"));
    entry(Entry::ClueNumberFont)->setEnabled(k.clueNumberFont);
    entry(Entry::LoadImage)->setEnabled(k.loadImage);
    entry(Entry::Properties)->setEnabled(k.properties);
}

void PageCreator::openContextMenu(int slot, const QPoint &globalPos)
{
    if (!m_design.isObject(slot))
        return;
    // popup returns at once, and each entry's handler reads m_context when it is chosen.
    m_context = slot;
    setupContextMenu();
    m_menu->popup(globalPos);
}

void PageCreator::editWith(
    const QString &text, const std::function<std::optional<LayoutObject>(const LayoutObject &)> &dialog)
{
    // The slot is read before the modal dialog runs, and the result is written back to that same
    // slot.
    const int slot = m_context;
    if (!m_design.isObject(slot))
        return;
    const std::optional<LayoutObject> edited = dialog(m_design.object(slot));
    // The command counts as a change even when its dialog is cancelled.
    m_design.setModified(true);
    if (edited)
        change(text, [&] { m_design.replaceObject(slot, *edited); });
    // The selection is cleared after every property dialog, whether or not it was edited.
    m_selected = 0;
    m_canvas->update();
}

void PageCreator::deleteContextObject()
{
    const int slot = m_context;
    if (!m_design.isObject(slot))
        return;
    // The snapshot taken by change() lets Undo bring the deleted object back.
    change(tr("Delete"), [&] { m_design.deleteObject(slot); });
    m_selected = 0;
    m_context = 0;
    m_canvas->update();
}

void PageCreator::loadImage()
{
    const int slot = m_context;
    if (!m_design.isObject(slot))
        return;
    // An Open dialog limited to bmp, jpg and png files. The filter is handed to UiServices as
    // written.
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Load Image File");
    request.filter = tr("Image Files|*.bmp;*.jpg;*.png");
    const std::optional<QString> file = UiServices::instance().fileDialog(this, request);
    // Choosing the entry counts as a change even when the file dialog is cancelled, as in
    // editWith.
    m_design.setModified(true);
    if (!file)
        return;
    // The file is read once to check it; an unreadable file is refused and the object is kept as
    // it was.
    const LayoutImage picture = LayoutImage::load(*file, m_session.settings().dataFolder(), false);
    if (picture.notFound) {
        UiServices::show(this, tr("Error"), tr("The file selected is not a valid image file."), MessageIcon::Error);
        return;
    }
    LayoutObject o = m_design.object(slot);
    // The path is cut to the format's limit. The cache uses the cut path as its key, the same key
    // that loadPictures and the schematic look up.
    o.setImagePath(file->left(PageLayoutFormat::Object::ImagePathCap));
    m_pictures.insert(o.imagePath(), picture.image);
    change(tr("Load Image"), [&] { m_design.replaceObject(slot, o); });
}

void PageCreator::paperChosen()
{
    const QString paper = m_paper->currentText();
    bool odd = false;
    // setPaper reports whether the chosen paper is an odd one; the warning appears after the
    // change is recorded.
    change(tr("Paper Size"), [&] { odd = m_design.setPaper(paper); });
    if (odd)
        UiServices::show(this, tr("Warning"), LayoutDesign::oddPaperWarning(), MessageIcon::Warning);
}

void PageCreator::orientationChosen()
{
    const bool portrait = m_orientation->currentIndex() == 0;
    change(tr("Orientation"), [&] { m_design.setPortrait(portrait); });
    // Objects are not moved when the page turns. The names of those past the new edges are listed
    // so the user can move them or undo.
    if (const QStringList off = m_design.objectsOffPage(); !off.isEmpty())
        UiServices::show(this, tr("Warning"),
            tr("These objects now reach past the page and would not print whole: %1.\r\nMove or resize them, or "
               "undo the change.")
                .arg(off.join(QStringLiteral(", "))),
            MessageIcon::Warning);
}

void PageCreator::inchesToggled(bool on)
{
    change(tr("Inches"), [&] { m_design.setInches(on); });
}

// Sets the page width or height from the text through change(); a returned problem means the value
// was refused. The edit then gets its typed text back and the error is shown. Focus returns to the
// edit on the next turn of the event loop, after the message box has closed. Until then
// m_checkingSize stops the focus-out check, which would otherwise apply the value again and repeat
// the error.
bool PageCreator::applySize(QLineEdit *edit, bool width, const QString &text)
{
    std::optional<QString> problem;
    change(width ? tr("Width") : tr("Height"),
        [&] { problem = width ? m_design.setPageWidthText(text) : m_design.setPageHeightText(text); });
    if (!problem)
        return true;
    m_checkingSize = true;
    // The edit keeps what was typed, for the user to correct.
    edit->setText(text);
    UiServices::show(this, tr("Error"), *problem, MessageIcon::Error);
    QTimer::singleShot(0, edit, [this, edit] {
        edit->setFocus();
        edit->selectAll();
        m_checkingSize = false;
    });
    return false;
}

void PageCreator::keyPressEvent(QKeyEvent *event)
{
    // Delete with no modifier removes the context object, but only while the menu's Delete entry
    // is enabled. The key is consumed either way.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (entry(Entry::Delete)->isEnabled() && m_design.isObject(m_context))
            deleteContextObject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PageCreator::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas and the kind list show hints on enter and leave. Delete in the list is forwarded
    // to keyPressEvent and consumed.
    if (watched == m_canvas || watched == m_kinds) {
        if (event->type() == QEvent::Enter) {
            m_hint->setText(watched == m_canvas ? tr("Right-click on an object to modify it")
                                                : tr("Click on object then click to drop it on the layout"));
        } else if (event->type() == QEvent::Leave) {
            m_hint->clear();
        } else if (watched == m_kinds && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && (edit == m_width || edit == m_height)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return and Enter apply the size and are consumed, so they do not reach the dialog's
            // default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                applySize(edit, edit == m_width, edit->text());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_checkingSize) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Losing focus to another window or to a popup does not apply the value, so switching
            // away or opening a menu in the middle of typing does not trigger the check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                applySize(edit, edit == m_width, edit->text());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PageCreator::preview()
{
    // The puzzle to show: the current one, else the one selected in the
    // main window, when it was generated.
    std::optional<PuzzleRecord> puzzle;
    if (m_session.record().canBeOutput()) {
        puzzle = m_session.record();
    } else if (m_session.selectedRecord() >= 0) {
        // Reads the selected record from the collection file; a failed read, or a record that
        // cannot be output, counts as no puzzle.
        auto read = PuzzleCollectionFile(m_session.collectionFile()).read(m_session.selectedRecord());
        if (read && read->canBeOutput())
            puzzle = *read;
    }
    if (!puzzle) {
        UiServices::show(this, tr("Preview"),
            tr("There is no generated puzzle to show the page with.  Create a puzzle or select one in the main "
               "window first."),
            MessageIcon::Information);
        return;
    }
    PageLayout layout = m_design.layout();
    // The preview uses the layout as it stands, unsaved, with the typed name and the current zoom.
    layout.setLayoutName(m_name->text().trimmed());
    layout.setDesignZoom(std::int16_t(m_design.zoom()));
    puzzle->setPageLayout(layout);
    PrintJob job = PrintJob::fromSettings(*puzzle, m_session.settings().settings);
    // The designer does not warn about pictures.
    job.setWarnedOnce(true);
    DocumentWriter writer;
    // A landscape layout turns the writer's page so the bitmap has the layout's shape.
    writer.setLandscape(!layout.portrait());
    job.attachTo(writer);
    writer.execute();

    QDialog window(this);
    window.setWindowTitle(tr("Page Preview"));
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(writer.bitmap()));
    auto *scroll = new QScrollArea(&window);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setWidget(label);
    scroll->setAlignment(Qt::AlignHCenter);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &window);
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    auto *layoutBox = new QVBoxLayout(&window);
    layoutBox->addWidget(scroll, 1);
    layoutBox->addWidget(buttons);
    // The window is the bitmap's width plus 60, capped at 1000. An 850-pixel page gives a window
    // 910 wide and 700 high.
    window.resize(std::min(writer.bitmap().width() + 60, 1000), 700);
    runPreview(window);
}

// The canvas.

PageCreatorCanvas::PageCreatorCanvas(PageCreator &creator)
    : QWidget(&creator)
    , m_creator(creator)
{
    // Mouse tracking delivers moves with no button held, which the cursor needs. Painting is
    // opaque because paintEvent fills the whole widget first.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageCreatorCanvas::pageChanged()
{
    // Rebuilds the page image and both ruler images from the layout, the zoom and the picture
    // cache. The widget is then sized to rulers plus page, so the scroll area scrolls it.
    // m_renders counts the rebuilds.
    const LayoutDesign &design = m_creator.m_design;
    const PageLayout &l = design.layout();
    m_page = LayoutSchematic::pageImage(l, m_creator.m_colors, m_creator.m_pictures);
    m_top = LayoutSchematic::rulerImage(Qt::Horizontal, l.pageWidth(), design.pixelsPerUnit(), l.useInches());
    m_left = LayoutSchematic::rulerImage(Qt::Vertical, l.pageHeight(), design.pixelsPerUnit(), l.useInches());
    ++m_renders;
    setFixedSize(kRuler + m_page.width(), kRuler + m_page.height());
    update();
}

QRect PageCreatorCanvas::frameArea(const LayoutRect &r) const
{
    const QRect rect(
        PageCreator::canvasPoint(QPoint(r.left, r.top)), PageCreator::canvasPoint(QPoint(r.right, r.bottom)));
    // One pixel more on each side covers the outline that is drawn on the rectangle's edges.
    return rect.adjusted(-1, -1, 1, 1);
}

void PageCreatorCanvas::setRubberFrame(const std::optional<LayoutRect> &frame)
{
    // Only the edges of the old and the new frame are painted again.
    QRegion dirty;
    for (const std::optional<LayoutRect> &r : {m_rubber, frame}) {
        if (!r)
            continue;
        const QRect a = frameArea(*r);
        // Each frame adds four strips three pixels wide along its edges. The inside is not
        // repainted, so dragging over a large page repaints little.
        dirty += QRect(a.left(), a.top(), a.width(), 3);
        dirty += QRect(a.left(), a.bottom() - 2, a.width(), 3);
        dirty += QRect(a.left(), a.top(), 3, a.height());
        dirty += QRect(a.right() - 2, a.top(), 3, a.height());
    }
    m_rubber = frame;
    update(dirty);
}

void PageCreatorCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    p.fillRect(rect(), palette().color(QPalette::Dark));
    p.fillRect(QRect(0, 0, kRuler, kRuler), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 0, kRuler - 1, 0);
    p.drawLine(0, 0, 0, kRuler - 1);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(kRuler - 1, 0, kRuler - 1, kRuler - 1);
    p.drawLine(0, kRuler - 1, kRuler - 1, kRuler - 1);
    p.drawImage(kRuler, 0, m_top);
    p.drawImage(0, kRuler, m_left);
    p.drawImage(kRuler, kRuler, m_page);

    // From here on, handles and the rubber frame are drawn in page coordinates.
    p.translate(kRuler, kRuler);
    const LayoutDesign &design = m_creator.m_design;
    if (design.isObject(m_creator.m_selected)) {
        for (const LayoutRect &h : LayoutDesign::handleRects(design.object(m_creator.m_selected).bounds()))
            p.fillRect(QRect(QPoint(h.left, h.top), QPoint(h.right - 1, h.bottom - 1)), Qt::black);
    }
    if (m_rubber) {
        const QRect r(QPoint(m_rubber->left, m_rubber->top), QPoint(m_rubber->right, m_rubber->bottom));
        // Black dots on white, visible on every colour of the page.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r);
    }
}

void PageCreatorCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint() - QPoint(kRuler, kRuler);
    // Presses on the rulers or past the page are dropped. Moves and releases are passed on
    // wherever they land, so a drag can end outside the page.
    if (at.x() < 0 || at.y() < 0 || at.x() >= m_page.width() || at.y() >= m_page.height())
        return;
    m_creator.pagePressed(at, event->button());
}

void PageCreatorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    m_creator.pageMoved(event->position().toPoint() - QPoint(kRuler, kRuler), event->buttons());
}

void PageCreatorCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    m_creator.pageReleased(event->position().toPoint() - QPoint(kRuler, kRuler), event->button());
}

} // namespace gw
