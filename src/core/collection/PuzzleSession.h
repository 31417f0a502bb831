#pragma once

#include "core/collection/PuzzleTransfer.h"
#include "core/collection/Reselection.h"
#include "core/exchange/PuzzleExchange.h"
#include "core/io/FileError.h"
#include "core/puzzle/PuzzleIndex.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/shapes/ShapeRecord.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace gw {

class AppSettings;

// Why building the index failed: reading the file, or creating it when it
// was missing. The index keeps the records read before the error.
struct IndexError
{
    enum class Kind { Read, Create };
    Kind kind = Kind::Read;
    FileError error;
};
using IndexStatus = tl::expected<void, IndexError>;

// Why a collection file was not opened; nothing changed.
enum class OpenRefusal {
    NotACollection, // the extension is not ".GW3"
    DoesNotExist,
};
using OpenStatus = tl::expected<void, OpenRefusal>;

// The open collection file and the puzzle being worked on, shared by the
// main window and every window that edits a puzzle: the index of the file,
// the current record with its record number and new-puzzle flag, the shape
// buffer, the selected puzzle and the reselection after a rebuild.
//
// The current record is read-only to the windows: it is the puzzle as it
// was read or last saved. A window edits its own copy and hands it to
// save(); only a write that succeeded changes the current record. Puzzles
// that are only shown (printed, played, put on a web page) are read with
// read() and never pass through the current record. Operations that change
// the file rebuild the index.
class PuzzleSession : public QObject
{
    Q_OBJECT

public:
    explicit PuzzleSession(AppSettings &settings, QObject *parent = nullptr);
    ~PuzzleSession() override;

    AppSettings &settings() const { return m_settings; }
    // Folder of the files that come with the program, with a trailing
    // separator.
    QString programFolder() const;
    // Folder of the program's executables (the player, the tools), with a
    // trailing separator.
    QString executableFolder() const;
    // The folder for play files and other temporary files of this run, with
    // a trailing separator.
    QString tempFolder() const;
    // The open collection file (the "Last Group" setting).
    QString collectionFile() const;

    const PuzzleIndex &index() const { return m_index; }

    // The current record, its record number and whether saving appends it.
    const PuzzleRecord &record() const { return m_record; }
    qint64 currentIndex() const { return m_currentIndex; }
    bool isNewPuzzle() const { return m_isNew; }
    // Makes `record` the current record.
    void setCurrent(const PuzzleRecord &record, qint64 index, bool isNew);

    // The shape the word list editor fits into and the shape windows work
    // on.
    const ShapeRecord &shapeBuffer() const { return m_shape; }
    void setShapeBuffer(const ShapeRecord &shape) { m_shape = shape; }

    // The record number of the puzzle selected in the main window, or -1.
    qint64 selectedRecord() const { return m_selected; }
    void setSelectedRecord(qint64 record);

    // The category and puzzle to select again after the next rebuild.
    const Reselection &reselection() const { return m_reselect; }
    void setReselection(const Reselection &reselection) { m_reselect = reselection; }
    void clearReselection() { m_reselect.pending = false; }

    // Builds the index of the open file again (creating a missing file).
    IndexStatus reloadIndex();

    // Writes `record` as the current puzzle: over its record, or appended
    // when the puzzle is new (it is then no longer new and saving again
    // overwrites it). Once written it becomes the current record, is
    // selected again and the index is rebuilt; a write that fails changes
    // nothing here. `create` says whether a missing file may be created.
    // Returns the record number written. When another program changed the
    // file since the puzzle was read, the puzzle is found where it now is;
    // when that program changed or deleted the puzzle itself, this version
    // is added as a new puzzle and `notice` says so.
    FileResult<qint64> save(const PuzzleRecord &record, bool create = false);

    // The puzzle commands of the main window.
    // A new puzzle with the default page layout.
    void newPuzzle();
    // Reads a puzzle to change it (saving overwrites it).
    FileStatus openPuzzle(qint64 record);
    // Reads a puzzle as a new one: a title no puzzle of its category has,
    // fitting the title field, not generated, no word used.
    FileStatus copyPuzzle(qint64 record);
    // Reads a puzzle of the open file to show it (print, play, web page);
    // the current record stays as it is.
    FileResult<PuzzleRecord> read(qint64 record) const;
    // Deletes a puzzle, then selects as told and rebuilds the index. The
    // puzzle is the one the index lists at that record: when another program
    // moved it meanwhile, it is found where it now is; when that program
    // deleted it, nothing is deleted, the error says so and the index is
    // rebuilt.
    FileStatus deletePuzzle(qint64 record, const Reselection &then);

    // Appends the crossword of an .ipuz or .puz file to the open file with
    // the default page layout (category "Imported", a title free in it),
    // then selects it and rebuilds the index. Nothing is added when the
    // file is refused or cannot be read.
    ExchangeResult<ImportedPuzzle> importPuzzle(const QString &file);

    // Appends puzzles of another collection file (record numbers, in the
    // order given) to the open file, whole and all or none; then selects as
    // told and rebuilds the index.
    FileStatus importPuzzles(const QString &source, const std::vector<qint64> &records, const Reselection &then);
    // Converts the puzzle of an older-format (.GWK) file into the current
    // record (the default page layout, category "Version 2.0 Puzzles",
    // generated, every word used) and appends it to the open file; then
    // selects it and rebuilds the index. A file refused or unreadable adds
    // nothing.
    tl::expected<void, OlderImportError> importOlderPuzzle(const QString &file);

    // Which file is open. The file that was open goes into the recent
    // files, unless it is the one opened again.
    // Creates the file empty and opens it; the index is emptied.
    FileStatus newCollection(const QString &file);
    // A file chosen in the open dialog: refused unless it is a ".GW3" file.
    OpenStatus openCollection(const QString &file);
    // A file from the recent files: refused when it does not exist.
    OpenStatus switchCollection(const QString &file);

    // Copies the sample data into the data folder, follows a changed data
    // folder, and rebuilds the index.
    IndexStatus prepareProgramData();
    // Reads every settings group again and prepares the data (the defaults
    // tool's reload message, a configuration import).
    IndexStatus reloadSettings();

Q_SIGNALS:
    // The open file changed (new, open, reopen, or the settings named
    // another).
    void collectionChanged(const QString &file);
    // The recent files changed.
    void recentFilesChanged();
    // The index was rebuilt or emptied.
    void indexChanged();
    // Building the index met an error.
    void indexFailed(const gw::IndexError &error);
    // Something the user should know about an operation that succeeded
    // (a save that had to add the puzzle as a new one).
    void notice(const QString &text);
    // The current record was replaced or saved.
    void recordChanged();

private:
    // The layout a new or imported puzzle gets: "Default Page" of the
    // layout library.
    PageLayout defaultPageLayout() const;
    void makeCurrentFile(const QString &file);
    void announceFile();
    // Watches the open file for changes made by other programs; the index
    // is read again after them, keeping the selected puzzle.
    void watchFile();
    void fileChangedOutside();
    void noteOwnChange();

    AppSettings &m_settings;
    PuzzleIndex m_index;
    PuzzleRecord m_record;
    // The current record as it was read or last saved: what the file holds
    // at m_currentIndex unless another program changed it.
    PuzzleRecord m_base;
    qint64 m_currentIndex = -1;
    bool m_isNew = false;
    ShapeRecord m_shape;
    qint64 m_selected = -1;
    Reselection m_reselect;
    QString m_announcedFile;
    class FileWatch;
    std::unique_ptr<FileWatch> m_watch;
};

} // namespace gw
