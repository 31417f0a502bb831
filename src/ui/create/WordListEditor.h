#pragma once

#include "core/create/WordListRecord.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QWidget;

namespace gw {

class PuzzleSession;
class PagePictureView;

// The word list editor: the title, category and bonus question of the
// session's current record, its words with their clues, its shape and its
// page layout. The editor works on its own copy of the record; the session
// takes it only when it is saved. Save writes the list into the collection
// without fitting it; Create fits the words into the shape, shows the four
// best fits and closes once one of them was saved.
//
//   WordListEditor editor(session, tr("Modify Existing Puzzle"), this);
//   editor.exec();
class WordListEditor : public QDialog
{
    Q_OBJECT

public:
    enum class Command { Create, Save, Import, Export, AddWords, Close };
    static constexpr int CommandCount = 6;
    // Insert and F2..F12 type the characters of "Int Key 1".."Int Key 12".
    static constexpr int CharacterKeyCount = 12;

    WordListEditor(PuzzleSession &session, const QString &caption, QWidget *parent = nullptr);
    ~WordListEditor() override;

    bool isModified() const { return m_modified; }
    // The rows as the grid holds them now.
    std::vector<WordListRecord::Row> rows() const;

    // Commands.
    void addRow();
    void deleteRows();
    // Save; true when the list was written into the collection.
    bool save();
    // Create; true when a fit was saved (the window then closes).
    bool create();
    void chooseShape();
    void chooseLayout();
    void importWords();
    void exportWords();
    // Add Words: words typed into the created puzzle by hand; once they
    // are saved the list shows the puzzle's entries.
    void addWords();
    // Checks the spelling of every word and clue (Spell Check).
    void spellCheck();
    // Looks up the focused row's word in the thesaurus (Thesaurus).
    void lookUpSynonyms();
    // Types the character of key 1..12 into the text field with the focus.
    void typeCharacterKey(int key);

    // The puzzle as the editor holds it apart from the rows: the shape,
    // the page layout and what was last saved.
    const PuzzleRecord &record() const { return m_record; }
    // The record Create fits: the editor's record with its fields and rows.
    PuzzleRecord fitInput() const;

    // A fixed seed for the fitting (tests); the clock otherwise.
    void setFitSeed(std::optional<std::uint64_t> seed) { m_seed = seed; }

    // For tests.
    QLineEdit *titleEdit() const { return m_title; }
    QComboBox *categoryBox() const { return m_category; }
    QLineEdit *bonusEdit() const { return m_bonus; }
    QLineEdit *wordEdit() const { return m_word; }
    QLineEdit *clueEdit() const { return m_clue; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *spellButton() const { return m_spell; }
    QPushButton *thesaurusButton() const { return m_thesaurus; }
    QPushButton *shapeButton() const { return m_shape; }
    QPushButton *layoutButton() const { return m_layout; }
    QCheckBox *letterCountBox() const { return m_letterCount; }
    QCheckBox *shrinkBox() const { return m_shrink; }
    QComboBox *placementBox() const { return m_placement; }
    QComboBox *searchTimeBox() const { return m_searchTime; }
    QTableWidget *grid() const { return m_grid; }
    QAction *action(Command command) const { return m_actions[std::size_t(command)]; }
    QString countPanelText() const;
    QString titlePanelText() const;
    const QImage &pagePicture() const;

protected:
    void done(int result) override;

private:
    void build();
    void load();
    // Once the window is in its place: the splitter, the focus and the
    // first warnings.
    void firstShown();
    void fillGrid(const std::vector<WordListRecord::Row> &rows);
    void appendRow(const WordListRecord::Row &row);
    WordListRecord::Fields fields() const;
    void setModified(bool on = true);
    void updateStatus();
    void updateButtons();
    void updateSearchTime();
    void drawPicture();
    void commitCellEdit();
    void focusRow(int row);
    // The title check and the word/clue check with `question`; false when
    // the user is to correct something.
    bool checksPass(const QString &question);
    bool saveList();
    QString errorCaption() const;
    void saveSplitter();

    PuzzleSession &m_session;
    PuzzleRecord m_record;
    std::optional<std::uint64_t> m_seed;
    bool m_modified = false;
    bool m_loading = false;
    bool m_closing = false;
    bool m_noShapes = false;
    bool m_generatedAtOpen = false;

    std::array<QAction *, CommandCount> m_actions{};
    QLineEdit *m_title = nullptr;
    QComboBox *m_category = nullptr;
    QLineEdit *m_bonus = nullptr;
    QLineEdit *m_word = nullptr;
    QLineEdit *m_clue = nullptr;
    QPushButton *m_add = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_spell = nullptr;
    QPushButton *m_thesaurus = nullptr;
    QCheckBox *m_letterCount = nullptr;
    QCheckBox *m_shrink = nullptr;
    QComboBox *m_placement = nullptr;
    QComboBox *m_searchTime = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_shapePanel = nullptr;
    QPushButton *m_shape = nullptr;
    QPushButton *m_layout = nullptr;
    PagePictureView *m_picture = nullptr;
    QLabel *m_countPanel = nullptr;
    QLabel *m_titlePanel = nullptr;
};

} // namespace gw
