#pragma once

#include "core/puzzle/PuzzleRecord.h"

#include <QDialog>

#include <array>
#include <optional>

class QListWidget;

namespace gw {

// Chooses the words whose letters a partial answer key shows: the puzzle's
// used words, each with a check box.
class PartialAnswerChooser : public QDialog
{
    Q_OBJECT

public:
    // Per word entry, index 0 = entry 1.
    using Selection = std::array<bool, 200>;

    PartialAnswerChooser(const PuzzleRecord &record, const Selection &selection, QWidget *parent = nullptr);

    // The selection confirmed with OK, or nothing when cancelled.
    static std::optional<Selection> choose(
        const PuzzleRecord &record, const Selection &selection, QWidget *parent = nullptr);

    Selection selection() const;

    // For tests.
    QListWidget *wordList() const { return m_list; }

private:
    QListWidget *m_list = nullptr;
};

} // namespace gw
