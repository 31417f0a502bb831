#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QDialog>

#include <array>
#include <optional>

class QListWidget;
class QPushButton;

namespace gw {

// "Partial Answer": the words of the print's puzzle whose letters a
// partially solved page shows. Every word 1..WordCount is listed, those
// chosen before already selected; a click selects or deselects a word.
// OK stores one flag per word.
class PartialAnswerChooser : public QDialog
{
    Q_OBJECT

public:
    // Per word entry, index 0 = entry 1.
    using Selection = std::array<bool, 200>;

    PartialAnswerChooser(const PuzzleRecord &record, const Selection &selection, QWidget *parent = nullptr);

    // The selection confirmed with OK, or nothing when the window was
    // closed otherwise.
    static std::optional<Selection> choose(
        const PuzzleRecord &record, const Selection &selection, QWidget *parent = nullptr);

    // One flag per word: selected in the list or not.
    Selection selection() const;

    // For tests.
    QListWidget *wordList() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }

private:
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace gw
