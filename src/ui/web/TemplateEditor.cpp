/*
 * Edits one HTML template file in a modal QScintilla dialog. load reads the file, keeping its
 * encoding and its line-ending style; write trims trailing blanks and writes the text back in that
 * encoding; save, View Page and closing each ask or report when changes are unsaved or cannot be
 * written. A single-shot timer merges status-bar updates: the path, starred while modified, and
 * whether View Page is enabled. Searching works on QString character offsets while Scintilla uses
 * UTF-8 byte positions, so bytePosition and characterOffset convert between them. Search options
 * are shared by every editor through a static, while the search text and histories are stored in
 * the settings.
 */
#include "ui/web/TemplateEditor.h"

#include "core/config/AppSettings.h"
#include "ui/common/AppearanceFonts.h"
#include "ui/common/HelpPages.h"
#include "ui/common/UiServices.h"
#include "ui/common/WindowStateKeeper.h"
#include "ui/web/Scintilla.h"
#include "ui/web/TemplateStyles.h"
#include "ui/web/TextSearchDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace gw {

namespace {

// Prefix of the message-box titles.
const QString kProgram = QStringLiteral("Gridwright");

// The editor's text: 13 pixels on a 96-dpi screen.
constexpr double kFontPoints = 13 * 72.0 / 96.0;

} // namespace

TemplateEditor::TemplateEditor(AppSettings &settings, const QString &path, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_path(path)
{
    setObjectName(QStringLiteral("frmEditHTMLTemplate"));
    HelpPages::setTopic(this, HelpTopic::Templates);
    setWindowTitle(tr("Edit HTML Template"));
    // Adds minimise and maximise buttons to the dialog's title bar.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(false);

    m_save = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Save"), this);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_save->setToolTip(tr("Create puzzle page"));
    connect(m_save, &QAction::triggered, this, [this] { save(); });
    m_viewPage = new QAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), tr("View Page"), this);
    m_viewPage->setToolTip(tr("View Page in your default browser"));
    connect(m_viewPage, &QAction::triggered, this, [this] { viewPage(); });
    m_close = new QAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"), this);
    connect(m_close, &QAction::triggered, this, &QDialog::close);

    m_toolbar = new QToolBar(tr("Main Toolbar"), this);
    m_toolbar->setObjectName(QStringLiteral("Main Toolbar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->addAction(m_save);
    m_toolbar->addAction(m_viewPage);
    m_toolbar->addSeparator();
    m_toolbar->addAction(m_close);
    // The editor keeps the Tab key: its buttons underline a letter instead.
    m_viewPage->setIconText(tr("&View Page"));
    m_close->setIconText(tr("&Close"));

    // Each command is a hidden action on the dialog with a WidgetWithChildrenShortcut context, so
    // its key works while any child, the editor included, has focus, but not from other windows.
    const auto command = [this](const QKeySequence &key, void (TemplateEditor::*slot)()) {
        auto *action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    // Save is added to the dialog as well, so Ctrl+S gets the same context as the hidden commands.
    addAction(m_save);
    m_save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    command(QKeySequence(Qt::CTRL | Qt::Key_F), &TemplateEditor::find);
    command(QKeySequence(Qt::CTRL | Qt::Key_R), &TemplateEditor::replace);
    command(QKeySequence(Qt::Key_F3), &TemplateEditor::findNext);
    command(QKeySequence(Qt::SHIFT | Qt::Key_F3), &TemplateEditor::findPrevious);

    m_editor = new QsciScintilla(this);
    m_editor->setUtf8(true);
    auto *lexer = new QsciLexerHTML(m_editor);
    m_editor->setLexer(lexer);
    m_editor->setMarginType(0, QsciScintilla::NumberMargin);
    m_editor->setMarginLineNumbers(0, true);
    // The line-number margin is sized for five digits; margin 1 is hidden.
    m_editor->setMarginWidth(0, QStringLiteral("00000"));
    m_editor->setMarginWidth(1, 0);
    m_editor->setTabWidth(2);
    m_editor->setIndentationsUseTabs(false);
    m_editor->setAutoIndent(true);
    m_editor->setEdgeMode(QsciScintilla::EdgeNone);
    m_editor->setWrapMode(QsciScintilla::WrapNone);
    // The window's keys come before the editor's own bindings of them.
    QsciCommandSet *commands = m_editor->standardCommands();
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_F, Qt::CTRL | Qt::Key_R,
             QKeyCombination(Qt::Key_F3), Qt::SHIFT | Qt::Key_F3}) {
        // QsciCommand keys are the combined integer form of a key and its modifiers.
        const int code = key.toCombined();
        // Whichever of the command's two bindings matches the key is cleared, so the key reaches
        // the dialog's actions instead of the editor's command.
        if (QsciCommand *c = commands->boundTo(code)) {
            if (c->key() == code)
                c->setKey(0);
            else
                c->setAlternateKey(0);
        }
    }
    applyColours();

    m_position = new QLabel(this);
    m_pathLabel = new QLabel(this);
    // An ignored horizontal policy keeps a long path from widening the window.
    m_pathLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *bar = new QStatusBar(this);
    bar->addWidget(m_position);
    bar->addWidget(m_pathLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_editor, 1);
    layout->addWidget(bar);
    // The editor area starts at 707 by 454, with the toolbar and status bar heights added on top.
    resize(707, 454 + m_toolbar->sizeHint().height() + bar->sizeHint().height());

    m_barTimer = new QTimer(this);
    m_barTimer->setSingleShot(true);
    // Bursts of cursor and text changes within 100 ms lead to a single refreshBar.
    m_barTimer->setInterval(100);
    connect(m_barTimer, &QTimer::timeout, this, &TemplateEditor::refreshBar);
    connect(m_editor, &QsciScintilla::cursorPositionChanged, this, &TemplateEditor::cursorMoved);
    connect(m_editor, &QsciScintilla::textChanged, this, &TemplateEditor::cursorMoved);
    connect(m_editor, &QsciScintilla::modificationChanged, this, [this] { m_barTimer->start(); });

    // Loading comes before focus, so the cursor sits at the start of the loaded text.
    load();
    m_editor->setFocus();
    // The bar and the buttons take the appearance fonts; the text keeps its
    // monospace font.
    WindowStateKeeper::keep(m_settings, this).beforeRestoring([this] {
        AppearanceFonts::apply(this, m_settings.settings.appearance);
    });
}

TemplateEditor::~TemplateEditor() = default;

void TemplateEditor::edit(QWidget *parent, AppSettings &settings, const QString &path)
{
    // Runs modally and returns once the editor has closed; the editor lives on the stack for the
    // call only.
    TemplateEditor editor(settings, path, parent);
    editor.exec();
}

TextSearchOptions &TemplateEditor::searchOptions()
{
    // One set of options for all editors for the program's lifetime; unlike the search text it is
    // not written to the settings.
    static TextSearchOptions options;
    return options;
}

QString TemplateEditor::fontFamily(const QStringList &installed)
{
    // "Courier New" is not installed everywhere; Liberation Mono has its
    // metrics.
    for (const char *family : {"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Nimbus Mono PS", "FreeMono"}) {
        // The first family of the list that is installed wins, compared without regard to case;
        // with none of them, the system's fixed-width font is used.
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
            return QLatin1String(family);
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void TemplateEditor::applyColours()
{
    // The constructor always sets a QsciLexerHTML, which this cast relies on.
    auto *lexer = static_cast<QsciLexerHTML *>(m_editor->lexer());
    QFont font(fontFamily(QFontDatabase::families()));
    font.setPointSizeF(kFontPoints);
    const QPalette palette = QGuiApplication::palette();
    const QColor paper = palette.color(QPalette::Base);
    const QColor ink = palette.color(QPalette::Text);
    lexer->setDefaultFont(font);
    // Style -1 sets every lexer style at once; the loop below then overrides the styles of each
    // token class.
    lexer->setFont(font, -1);
    lexer->setDefaultPaper(paper);
    lexer->setPaper(paper, -1);
    lexer->setDefaultColor(ink);
    // Each token class covers several lexer styles; a class with no colour or paper of its own
    // takes the palette's text or base colour.
    for (int i = 0; i < HtmlTokenClassCount; ++i) {
        const LexerStyle look = lexerStyle(m_settings.settings.htmlTemplateEditor.styles[std::size_t(i)]);
        QFont styled = font;
        styled.setBold(look.bold);
        styled.setItalic(look.italic);
        styled.setUnderline(look.underline);
        for (const int style : htmlLexerStyles(HtmlTokenClass(i))) {
            lexer->setColor(look.color.value_or(ink), style);
            lexer->setPaper(look.paper.value_or(paper), style);
            lexer->setFont(styled, style);
        }
    }
    // The line numbers use the same font as the text.
    m_editor->setMarginsFont(font);
}

void TemplateEditor::load()
{
    auto read = readTemplateFile(m_path);
    // An unreadable file leaves the editor read-only with Save disabled, and write() refuses it
    // later.
    if (!read) {
        // Nothing may overwrite a template that could not be read.
        m_readable = false;
        m_editor->setReadOnly(true);
        m_save->setEnabled(false);
        UiServices::show(this, kProgram + tr(" Error reading template file"),
            tr("Could not read the template file due to the following error:\r\n\r\n") + read.error().message,
            MessageIcon::Error);
        // An empty template lets the rest of load run as usual, with empty text and the default
        // encoding.
        read = TemplateText{};
    }
    m_encoding = read->encoding;
    const QString &text = read->text;
    // Any CRLF chooses Windows endings; CR with no LF at all chooses Mac; everything else, empty
    // text included, is Unix. So "a\r\nb\nc" is Windows and "a\rb" is Mac.
    if (text.contains(QLatin1String("\r\n")))
        m_editor->setEolMode(QsciScintilla::EolWindows);
    else if (!text.contains(QLatin1Char('\n')) && text.contains(QLatin1Char('\r')))
        m_editor->setEolMode(QsciScintilla::EolMac);
    else
        m_editor->setEolMode(QsciScintilla::EolUnix);
    m_editor->setText(text);
    // Loading is not undoable and leaves the text unmodified, so no save question follows unless
    // the user edits.
    m_editor->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    m_editor->setModified(false);
    m_editor->setCursorPosition(0, 0);
    // The position and the bar are filled at once instead of waiting for the timer.
    cursorMoved();
    refreshBar();
}

void TemplateEditor::reject()
{
    // Rejecting the dialog, as Escape does, first asks about unsaved changes; Cancel keeps the
    // dialog open.
    if (!canClose())
        return;
    QDialog::reject();
}

QString TemplateEditor::text() const { return m_editor->text(); }
bool TemplateEditor::isModified() const { return m_editor->isModified(); }
QString TemplateEditor::positionText() const { return m_position->text(); }
QString TemplateEditor::pathText() const { return m_pathLabel->text(); }

void TemplateEditor::cursorMoved()
{
    int line = 0;
    int index = 0;
    m_editor->getCursorPosition(&line, &index);
    m_position->setText(QStringLiteral(" L:%1  C:%2 ").arg(line + 1).arg(index + 1));
    // Restarting the single-shot timer puts the bar's refresh off until changes pause.
    m_barTimer->start();
}

void TemplateEditor::refreshBar()
{
    // Stopping the timer keeps a pending refresh from running again after a direct call.
    m_barTimer->stop();
    const bool modified = m_editor->isModified();
    m_pathLabel->setText((modified ? QStringLiteral("*") : QString()) + QDir::toNativeSeparators(m_path));
    m_pathLabel->setToolTip(m_path);
    // View Page opens the file on disk, so it is offered only when the editor holds no unsaved
    // changes.
    m_viewPage->setEnabled(!modified);
}

void TemplateEditor::trimTrailingBlanks()
{
    // Works on the editor's bytes: blanks are single bytes in UTF-8, and
    // the cursor and the undo history stay.
    const int lines = m_editor->lines();
    bool began = false;
    for (int line = 0; line < lines; ++line) {
        // Each line's positions are asked for afresh, so deletions on earlier lines do not shift
        // the range used here.
        const long begin = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long end = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        long start = end;
        // Walks back from the line end over spaces and tabs: for "ab  \t" start moves back three
        // bytes and those three are deleted.
        while (start > begin) {
            const long c = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, start - 1);
            if (c != ' ' && c != '\t')
                break;
            --start;
        }
        if (start == end)
            continue;
        // The undo action opens at the first line that changes, so a text with no trailing blanks
        // adds no undo step.
        if (!began) {
            m_editor->beginUndoAction();
            began = true;
        }
        m_editor->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, start, end - start);
    }
    if (began)
        m_editor->endUndoAction();
}

FileStatus TemplateEditor::write()
{
    if (!m_readable)
        return fileError(tr("The template file could not be read."));
    // Trimming may change the text; the modified flag is cleared only when the write succeeds.
    trimTrailingBlanks();
    // The text is written in the encoding found by load.
    FileStatus written = writeTemplateFile(m_path, {m_editor->text(), m_encoding});
    if (written)
        m_editor->setModified(false);
    refreshBar();
    return written;
}

bool TemplateEditor::save()
{
    // An unreadable file returns false without a message; Save is disabled for it anyway.
    if (!m_readable)
        return false;
    const FileStatus written = write();
    if (!written) {
        UiServices::show(this, kProgram + tr(" Error writing to template file"),
            tr("Could not save changes to the template file due to the following error:\r\n\r\n")
                + written.error().message,
            MessageIcon::Error);
        return false;
    }
    return true;
}

void TemplateEditor::viewPage()
{
    if (m_editor->isModified()) {
        const MessageAnswer answer = UiServices::show(this, kProgram + tr(" Save changes?"),
            tr("Do you want to save changes to %1?").arg(QFileInfo(m_path).fileName()), MessageIcon::Question,
            MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return;
        // No goes on to show the file as it is on disk; a failed save stops before the browser
        // opens.
        if (answer == MessageAnswer::Yes && !write()) {
            // The browser would show the old file: stop here.
            UiServices::show(this, kProgram + tr(" Error saving file"),
                tr("There was an error saving the file:\r\n") + m_path, MessageIcon::Warning);
            return;
        }
    }
    // The file's URL is handed to the system's default handler.
    UiServices::instance().openUrl(QUrl::fromLocalFile(m_path));
}

bool TemplateEditor::canClose()
{
    if (!m_editor->isModified())
        return true;
    const MessageAnswer answer = UiServices::show(this, kProgram + tr(" Save changes?"),
        tr("Do you want to save changes to %1?").arg(QFileInfo(m_path).fileName()), MessageIcon::Question,
        MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel)
        return false;
    // No discards the changes and Yes must save; a failed save leaves the choice of closing
    // anyway.
    if (answer == MessageAnswer::No || write())
        return true;
    return UiServices::show(this, kProgram + tr(" Error saving file"),
               tr("There was an error saving the file:\r\n") + m_path + tr("\r\n\r\nClose the editor anyway?"),
               MessageIcon::Warning, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

int TemplateEditor::bytePosition(const QString &text, qsizetype offset) const
{
    // Counts the UTF-8 bytes before the offset: in "éa", offset 1 becomes byte 2.
    return int(QStringView(text).left(offset).toUtf8().size());
}

qsizetype TemplateEditor::characterOffset(const QByteArray &bytes, int position) const
{
    return QString::fromUtf8(bytes.left(position)).size();
}

void TemplateEditor::selectMatch(const QString &text, const TextMatch &match)
{
    const int start = bytePosition(text, match.start);
    // The end comes from the match's own UTF-8 length, so multi-byte characters inside the match
    // are selected whole.
    const int end = start + int(QStringView(text).sliced(match.start, match.length).toUtf8().size());
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, start, end);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

void TemplateEditor::notFound()
{
    QApplication::beep();
    // The selection collapses to the caret, so the next search starts there.
    const long caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    m_editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, caret);
    // Stopping the timer keeps a pending refresh from replacing "Text not found" at once; the next
    // refresh of the bar removes it.
    m_barTimer->stop();
    m_pathLabel->setText(tr("Text not found"));
}

bool TemplateEditor::search(const QString &what, const TextSearchOptions &options, SearchDirection direction)
{
    if (what.isEmpty())
        return false;
    // Remembered even when nothing is found, so F3 repeats it.
    m_lastSearch = what;
    const QString all = m_editor->text();
    const QByteArray bytes = all.toUtf8();
    // The selection is turned into character offsets; searchStart then picks where to begin from
    // the direction and fromCursor.
    const qsizetype selStart
        = characterOffset(bytes, int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)));
    const qsizetype selEnd
        = characterOffset(bytes, int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)));
    const qsizetype from = searchStart(all.size(), selStart, selEnd, options.fromCursor, direction);
    const auto match = findText(all, what, from, options, direction);
    if (!match) {
        notFound();
        return false;
    }
    selectMatch(all, *match);
    return true;
}

int TemplateEditor::replaceText(const QString &what, const QString &with, const TextSearchOptions &options)
{
    if (what.isEmpty())
        return 0;
    m_lastSearch = what;
    // A read-only editor beeps and replaces nothing, though the search text is still remembered.
    if (m_editor->isReadOnly()) {
        QApplication::beep();
        return 0;
    }
    const QString all = m_editor->text();
    const QByteArray bytes = all.toUtf8();
    const qsizetype selStart
        = characterOffset(bytes, int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)));
    const qsizetype selEnd
        = characterOffset(bytes, int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)));
    ReplaceRun run(all, what, with,
        searchStart(all.size(), selStart, selEnd, options.fromCursor, SearchDirection::Forward), options);
    // The whole replace run is one undo step.
    m_editor->beginUndoAction();
    while (const auto match = run.next()) {
        selectMatch(run.text(), *match);
        // Once the run stops asking, every further match is treated as All without a dialog; any
        // other answer leaves the match as it is, and the run is told each answer.
        const ReplaceAnswer answer
            = run.asking() ? askReplace(run.text().mid(match->start, match->length)) : ReplaceAnswer::All;
        if (answer == ReplaceAnswer::Yes || answer == ReplaceAnswer::All)
            m_editor->replaceSelectedText(with);
        run.answer(answer);
    }
    m_editor->endUndoAction();
    // Only a run that found no match at all beeps and shows "Text not found".
    if (run.found() == 0)
        notFound();
    return run.replaced();
}

ReplaceAnswer TemplateEditor::askReplace(const QString &found)
{
    // A set question handler answers instead of the dialog.
    if (m_question)
        return m_question(found);
    ConfirmReplaceDialog dialog(found, this);
    AppearanceFonts::apply(&dialog, m_settings.settings.appearance);
    dialog.adjustSize();
    QWidget *view = m_editor->viewport();
    // Both rectangles are global: the editor's visible area, and a one-pixel-wide box one text
    // line high at the start of the selected match, from which placement picks the dialog's
    // position.
    const QRect editorRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    const long position = m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const int x = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
    const int y = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
    const int line = int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    const int height = int(m_editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
    const QRect textRect(view->mapToGlobal(QPoint(x, y)), QSize(1, height));
    dialog.move(ConfirmReplaceDialog::placement(editorRect, textRect, dialog.size()));
    dialog.exec();
    return dialog.answer();
}

bool TemplateEditor::runSearchDialog(bool replacing)
{
    Settings::SearchHistory &h = m_settings.settings.searchHistory;
    // The stored limit is clamped to 0 through 50 before it trims the histories.
    const int limit = std::clamp(h.maxSearchHistory, 0, 50);
    TextSearchDialog dialog(replacing ? TextSearchDialog::Mode::Replace : TextSearchDialog::Mode::Find, this);
    dialog.setHistoryLimit(limit);
    dialog.setSearchHistory(historyFromStored(h.searchHistory));
    dialog.setSearchText(h.searchText);
    if (replacing) {
        dialog.setReplaceHistory(historyFromStored(h.replaceHistory));
        dialog.setReplaceText(h.replaceText);
    }
    dialog.setOptions(searchOptions());
    AppearanceFonts::apply(&dialog, m_settings.settings.appearance);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Options, texts and histories are stored only when the dialog is accepted, each history cut
    // to the limit.
    searchOptions() = dialog.options();
    h.searchText = dialog.searchText();
    h.searchHistory = historyToStored(dialog.searchHistory().mid(0, limit));
    if (replacing) {
        h.replaceText = dialog.replaceText();
        h.replaceHistory = historyToStored(dialog.replaceHistory().mid(0, limit));
    }
    // The settings are saved before the search or replace runs.
    m_settings.save(SettingsGroup::SearchHistory);
    if (replacing)
        replaceText(h.searchText, h.replaceText, searchOptions());
    else
        search(h.searchText, searchOptions(), SearchDirection::Forward);
    return true;
}

void TemplateEditor::find() { runSearchDialog(false); }
void TemplateEditor::replace() { runSearchDialog(true); }

void TemplateEditor::findNext()
{
    // F3 repeats the last search of this editor, or else the stored search text; with neither,
    // Find opens.
    QString what = m_lastSearch.isEmpty() ? m_settings.settings.searchHistory.searchText : m_lastSearch;
    if (what.isEmpty()) {
        find();
        return;
    }
    TextSearchOptions options = searchOptions();
    // fromCursor is forced on, so each repeat continues from the current selection instead of the
    // text's start or end.
    options.fromCursor = true;
    search(what, options, SearchDirection::Forward);
}

void TemplateEditor::findPrevious()
{
    QString what = m_lastSearch.isEmpty() ? m_settings.settings.searchHistory.searchText : m_lastSearch;
    if (what.isEmpty()) {
        find();
        return;
    }
    TextSearchOptions options = searchOptions();
    options.fromCursor = true;
    search(what, options, SearchDirection::Backward);
}

} // namespace gw
