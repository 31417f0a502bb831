#pragma once

#include "core/puzzle/PuzzleRecord.h"
#include "core/render/PrintJob.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace gw {

class AppSettings;
class PrintPreview;
class PuzzleSession;

// The print options of one puzzle: for this print only, the page layout,
// fonts, header labels and bonus question of its own copy of the record;
// the parts of the page and the partial answers, which are the shared
// "Reports" settings and stay changed. What the print holds (the puzzle, its
// answer key, or both on two pages) is chosen below the pages, in sight
// whichever page is open, and always starts at the puzzle alone. OK runs
// the print job into the preview.
//
//   PrintOptionsDialog dialog(session, printer, record, tr("Print puzzle"), this);
//   dialog.exec();
class PrintOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Page { Overrides, PartsToPrint, AnswerKey };
    enum class Part { Title, Body, Clues, Words, Bonus };
    enum class Contents { Puzzle, AnswerKey, PuzzleAndKey };

    PrintOptionsDialog(PuzzleSession &session, QPrinter &printer, const PuzzleRecord &record, const QString &caption,
        QWidget *parent = nullptr);

    // The labels, "Use Boxes", "Box Color" and the font entries as the
    // settings and then the record's layout give them.
    void takeLayoutDefaults();

    // Commands.
    void showPage(Page page);
    void choosePageLayout();
    void chooseFont(std::size_t entry);
    // The colour of a font entry's font, beside the font in the Fonts menu.
    void chooseFontColor(std::size_t entry);
    void chooseBoxColor();
    void choosePartialAnswers();
    // Runs the job into the preview with the labels and bonus question
    // as they are (the menu's View/Print).
    void viewPrint();
    // OK: takes the header and bonus question fields over, runs the job
    // into the preview and closes.
    void confirm();

    // The job the options describe.
    PrintJob job() const;
    const PuzzleRecord &record() const { return m_record; }
    const QString &acrossLabel() const { return m_acrossLabel; }
    const QString &downLabel() const { return m_downLabel; }
    const std::vector<PrintFontEntry> &fontEntries() const { return m_fonts; }
    const std::array<bool, 200> &partialSelection() const { return m_partial; }

    // How the preview of a finished job is shown; modally unless a test
    // drives it.
    using PreviewRunner = std::function<void(PrintPreview &)>;
    void setPreviewRunner(PreviewRunner runner) { m_runPreview = std::move(runner); }

    // For tests.
    QCheckBox *partBox(Part part) const { return m_parts[std::size_t(part)]; }
    QAbstractButton *answerKeyBox() const { return m_answerKey; }
    QAbstractButton *contentsButton(Contents contents) const { return m_contents[std::size_t(contents)]; }
    Contents contents() const;
    QCheckBox *partialAnswerBox() const { return m_partialAnswer; }
    QPushButton *selectButton() const { return m_select; }
    QCheckBox *partialLettersBox() const { return m_partialLetters; }
    QLineEdit *lettersEdit() const { return m_letters; }
    QCheckBox *skeletonBox() const { return m_skeleton; }
    QLineEdit *acrossEdit() const { return m_acrossEdit; }
    QLineEdit *downEdit() const { return m_downEdit; }
    QLineEdit *bonusEdit() const { return m_bonusEdit; }
    QMenu *fontMenu() const { return m_fontMenu; }
    // The Fonts menu's entries of a font entry: its font and its colour.
    QAction *fontAction(std::size_t entry) const;
    QAction *fontColorAction(std::size_t entry) const;
    QStackedWidget *pages() const { return m_pages; }
    QLabel *miniature() const { return m_miniature; }

private:
    LayoutFont entryFont(std::size_t entry) const;
    void setEntryFont(std::size_t entry, const LayoutFont &font);
    QWidget *buildOverrides();
    QWidget *buildParts();
    QWidget *buildAnswerKey();
    QWidget *buildContents();
    void fillFontMenu();
    void drawMiniature();
    void showBoxColor();
    void updateAnswerKey();
    void saveReports();

    AppSettings &m_settings;
    PuzzleSession &m_session;
    QPrinter &m_printer;
    PuzzleRecord m_record;
    QString m_acrossLabel;
    QString m_downLabel;
    std::vector<PrintFontEntry> m_fonts;
    std::array<bool, 200> m_partial{};
    PreviewRunner m_runPreview;

    std::array<QToolButton *, 3> m_sidebar{};
    QStackedWidget *m_pages = nullptr;
    QLabel *m_miniature = nullptr;
    QMenu *m_fontMenu = nullptr;
    QPushButton *m_boxColor = nullptr;
    QCheckBox *m_skeleton = nullptr;
    QLineEdit *m_acrossEdit = nullptr;
    QLineEdit *m_downEdit = nullptr;
    QLineEdit *m_bonusEdit = nullptr;
    std::array<QCheckBox *, 5> m_parts{};
    std::array<QAbstractButton *, 3> m_contents{};
    QAbstractButton *m_answerKey = nullptr;
    QCheckBox *m_partialAnswer = nullptr;
    QPushButton *m_select = nullptr;
    QCheckBox *m_partialLetters = nullptr;
    QLineEdit *m_letters = nullptr;
};

} // namespace gw
