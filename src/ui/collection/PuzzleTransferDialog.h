#pragma once

#include "core/collection/PuzzleTransfer.h"
#include "core/io/FileError.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace gw {

class AppSettings;

// The choosers of File › Import (puzzles of another collection file, window
// "Import Crossword Puzzles") and File › Export Puzzles (puzzles of the open
// file, "Export Crossword Puzzles"): a sorted multi-selection list of titles,
// Select All and Clear All, a confirming button enabled while something is
// selected, and a closing button. The dialog only chooses: the caller's
// `Transfer` moves the chosen records (an export also gets the file chosen
// in the save dialog the confirming button opens).
//
//   PuzzleTransferDialog dialog(settings, Direction::Import, file,
//       PuzzleTransfer::listPuzzles(file), [&](const auto &records, const QString &) { ... }, this);
//   dialog.exec();
class PuzzleTransferDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Direction { Import, Export };
    using Transfer = std::function<FileStatus(const std::vector<qint64> &records, const QString &target)>;

    // `file` is the file the puzzles come from (shown for an import);
    // `openFile` is the open collection file, which an export may not replace.
    PuzzleTransferDialog(AppSettings &settings, Direction direction, const QString &file,
        std::vector<TransferEntry> entries, Transfer transfer, QWidget *parent = nullptr, QString openFile = {});

    // The record numbers of the selected entries, in list order.
    std::vector<qint64> chosenRecords() const;

    // Commands.
    void selectAll();
    void clearAll();
    void confirm();

    // For tests.
    QListWidget *puzzleList() const { return m_list; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *closeButton() const { return m_close; }
    QLabel *fileLabel() const { return m_fileLabel; }

private:
    void updateConfirm();
    void importChosen(const std::vector<qint64> &records);
    void exportChosen(const std::vector<qint64> &records);

    AppSettings &m_settings;
    Direction m_direction;
    Transfer m_transfer;
    QString m_openFile;
    QLabel *m_fileLabel = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace gw
