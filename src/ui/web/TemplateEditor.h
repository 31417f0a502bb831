#pragma once

#include "core/text/TextSearch.h"
#include "core/web/TemplateFile.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QTimer;
class QToolBar;
class QsciScintilla;

namespace gw {

class AppSettings;

// "Edit HTML Template": a text editor with HTML colouring for one web page
// template file. It saves the file, opens it in the browser, finds and
// replaces text (Ctrl+F, Ctrl+R, F3, Shift+F3) and asks about unsaved
// changes on closing.
class TemplateEditor : public QDialog
{
    Q_OBJECT

public:
    TemplateEditor(AppSettings &settings, const QString &path, QWidget *parent = nullptr);
    ~TemplateEditor() override;

    // Opens the editor on a template and returns when it is closed.
    static void edit(QWidget *parent, AppSettings &settings, const QString &path);

    // Commands. save() and viewPage() report failures themselves; save()
    // tells whether the file was written.
    bool save();
    void viewPage();
    void find();
    void replace();
    void findNext();
    void findPrevious();

    // Searches without a dialog, with the given text and options (what
    // "&Find Next" does); false when the text was not found.
    bool search(const QString &text, const TextSearchOptions &options, SearchDirection direction);
    // Replaces occurrences, each after the confirmation; the number replaced.
    int replaceText(const QString &text, const QString &with, const TextSearchOptions &options);

    bool isModified() const;
    QString path() const { return m_path; }
    // The template's text as the editor holds it.
    QString text() const;

    // The search options kept while the program runs.
    static TextSearchOptions &searchOptions();

    // For tests: the editor, the bar's texts, the tool bar's commands, and
    // the question asked before each replacement (the confirmation dialog
    // unless replaced).
    QsciScintilla *editor() const { return m_editor; }
    QString positionText() const;
    QString pathText() const;
    QAction *saveAction() const { return m_save; }
    QAction *viewPageAction() const { return m_viewPage; }
    using ReplaceQuestion = std::function<ReplaceAnswer(const QString &found)>;
    void setReplaceQuestion(ReplaceQuestion question) { m_question = std::move(question); }

    // The editor's font: "Courier New" when installed, else the first
    // monospace family of `fallbacks` that is, else the system's fixed font.
    static QString fontFamily(const QStringList &installed);

    void reject() override;

private:
    void load();
    void applyColours();
    void cursorMoved();
    void refreshBar();
    bool canClose();
    FileStatus write();
    void trimTrailingBlanks();
    void notFound();
    bool runSearchDialog(bool replacing);
    void storeSearchHistory(const QStringList &searchHistory, const QStringList &replaceHistory);
    // Positions between the editor's bytes and the characters of text().
    int bytePosition(const QString &text, qsizetype offset) const;
    qsizetype characterOffset(const QByteArray &bytes, int position) const;
    void selectMatch(const QString &text, const TextMatch &match);
    ReplaceAnswer askReplace(const QString &found);

    AppSettings &m_settings;
    QString m_path;
    TemplateEncoding m_encoding = TemplateEncoding::Utf8;
    bool m_readable = true;
    QsciScintilla *m_editor = nullptr;
    QToolBar *m_toolbar = nullptr;
    QAction *m_save = nullptr;
    QAction *m_viewPage = nullptr;
    QAction *m_close = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_pathLabel = nullptr;
    QTimer *m_barTimer = nullptr;
    ReplaceQuestion m_question;
    QString m_lastSearch;
};

} // namespace gw
