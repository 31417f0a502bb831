#pragma once

#include "core/config/Settings.h"
#include "core/play/PlaySound.h"
#include "core/web/WebPage.h"

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace gw {

class AppSettings;
class DocumentWriter;
class PrintJob;
class PuzzleSession;

// "Create Playable Puzzle Page" / "Create Printable Puzzle Page": makes a
// web page of the puzzle being printed from an HTML template. The print
// job gives the working record, its header labels and (through its
// document writer) the printed page; the session the program folder and
// the puzzle selected in the main window. Everything the window changes
// goes to files and, when it closes, to the settings.
//
//   WebPageBuilder builder(session, job, writer, this);
//   builder.exec();
class WebPageBuilder : public QDialog
{
    Q_OBJECT

public:
    WebPageBuilder(PuzzleSession &session, const PrintJob &job, DocumentWriter &writer, QWidget *parent = nullptr);

    // Replaces the template editor (`TemplateEditor::edit`) that Template
    // opens; tests set one, an empty one restores the editor.
    using TemplateEditorRunner = std::function<void(QWidget *parent, const QString &path)>;
    static void setTemplateEditorRunner(TemplateEditorRunner runner);
    // Plays a sound file once; without one the file is opened in the
    // program the system chooses.
    using SoundPlayer = std::function<void(const QString &file)>;
    static void setSoundPlayer(SoundPlayer player);

    // Commands.
    void setPlayable(bool playable);
    void editTemplate();
    void createPage();
    void viewPage();
    void chooseFont(WebPage::Part part);
    // The colour of a header's or footer's font.
    void chooseColor(WebPage::Part part);
    void playSound(PlaySound sound);

    // For tests.
    bool playable() const { return m_playable; }
    const QString &currentTemplate() const { return m_templates[modeIndex()]; }
    const QString &currentPage() const { return m_pages[modeIndex()]; }
    bool changed() const { return m_changed; }
    QAction *playableAction() const { return m_playableAction; }
    QAction *printableAction() const { return m_printableAction; }
    QAction *createAction() const { return m_createAction; }
    QAction *viewAction() const { return m_viewAction; }
    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *authorEdit() const { return m_author; }
    QPlainTextEdit *partEdit(WebPage::Part part) const { return m_parts[std::size_t(part)].text; }
    QCheckBox *partCenterBox(WebPage::Part part) const { return m_parts[std::size_t(part)].center; }
    QPushButton *partFontButton(WebPage::Part part) const { return m_parts[std::size_t(part)].font; }
    QPushButton *partColorButton(WebPage::Part part) const { return m_parts[std::size_t(part)].color; }
    QGroupBox *playablePanel() const { return m_playablePanel; }
    QGroupBox *printablePanel() const { return m_printablePanel; }
    QCheckBox *disableSoundsBox() const { return m_disableSounds; }
    QCheckBox *topLineBox() const { return m_topLine; }
    QLineEdit *playableWidthEdit() const { return m_playableWidth; }
    QLineEdit *printableWidthEdit() const { return m_printableWidth; }
    QComboBox *soundList(PlaySound sound) const { return m_sounds[std::size_t(sound)].list; }
    QToolButton *soundButton(PlaySound sound) const { return m_sounds[std::size_t(sound)].play; }
    QLabel *templateStatus() const { return m_templateStatus; }
    QLabel *pageStatus() const { return m_pageStatus; }

protected:
    void done(int result) override;

private:
    struct PartControls
    {
        QPlainTextEdit *text = nullptr;
        QPushButton *font = nullptr;
        QPushButton *color = nullptr;
        QCheckBox *center = nullptr;
        FontSetting setting;
    };
    struct SoundControls
    {
        QComboBox *list = nullptr;
        QToolButton *play = nullptr;
    };

    std::size_t modeIndex() const { return m_playable ? 0 : 1; }
    QWidget *makePart(WebPage::Part part, const QString &caption, const QString &name);
    QWidget *makeSound(PlaySound sound, const QString &caption);
    void fillSoundList(PlaySound sound);
    void readSettings();
    void writeSettings();
    Settings::Html htmlOfFields() const;
    void showPartFont(WebPage::Part part);
    void somethingChanged();
    void enableDisable();
    void makePage();

    AppSettings &m_settings;
    PuzzleSession &m_session;
    const PrintJob &m_job;
    DocumentWriter &m_writer;
    QString m_programFolder;

    bool m_playable = true;
    bool m_changed = true;
    std::array<QString, 2> m_templates; // playable, printable
    std::array<QString, 2> m_pages;

    QAction *m_playableAction = nullptr;
    QAction *m_printableAction = nullptr;
    QAction *m_templateAction = nullptr;
    QAction *m_createAction = nullptr;
    QAction *m_viewAction = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_author = nullptr;
    std::array<PartControls, 4> m_parts;
    QGroupBox *m_playablePanel = nullptr;
    QGroupBox *m_printablePanel = nullptr;
    QCheckBox *m_topLine = nullptr;
    QCheckBox *m_centerPrintable = nullptr;
    QCheckBox *m_bottomLine = nullptr;
    QLineEdit *m_printableWidth = nullptr;
    QCheckBox *m_centerPlayable = nullptr;
    QCheckBox *m_showCheck = nullptr;
    QCheckBox *m_showGiveUp = nullptr;
    QCheckBox *m_showTimer = nullptr;
    QCheckBox *m_disableSounds = nullptr;
    QLineEdit *m_playableWidth = nullptr;
    std::array<SoundControls, 4> m_sounds;
    QLabel *m_templateStatus = nullptr;
    QLabel *m_pageStatus = nullptr;
};

} // namespace gw
