/*
 * Keeps the puzzle being edited (its record, its record number in the collection and whether it is
 * new), the selected record, the title index of the collection and a pending reselection, and
 * reports changes through Qt signals. The collection path lives in the settings, so every
 * operation opens a fresh PuzzleCollectionFile on whatever path is current at the time of the
 * call. Operations that change the file set m_reselect first and then call reloadIndex(), which
 * rebuilds the index and emits indexChanged (and indexFailed on error). makeCurrentFile() must run
 * before reloadIndex() when the collection changes, because collectionFile() reads the path back
 * from the settings.
 */
#include "core/puzzle/PuzzleSession.h"

#include "core/config/AppSettings.h"
#include "core/config/SettingsDefaults.h"
#include "core/create/FitSlots.h"
#include "core/io/WriteRule.h"
#include "core/layout/PageLayoutFile.h"
#include "core/program/ProgramData.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/puzzle/RecentFiles.h"
#include "core/spelling/Dictionaries.h"
#include "core/text/UniqueName.h"

#include <QDir>
#include <QFileInfo>

namespace gw {

namespace {

// Equal strings count as the same file without calling WriteRule::sameFile.
bool sameFile(const QString &a, const QString &b) { return a == b || WriteRule::sameFile(a, b); }

} // namespace

PuzzleSession::PuzzleSession(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_fitSlots(std::make_unique<FitSlots>())
{
}

PuzzleSession::~PuzzleSession() = default;

// The folder always ends with a separator, so callers can append a file name directly.
QString PuzzleSession::programFolder() const { return m_settings.environment().programFolder + QDir::separator(); }

QString PuzzleSession::executableFolder() const
{
    const ConfigEnvironment &env = m_settings.environment();
    // An empty executable folder falls back to the program folder. The separator is appended in
    // both cases.
    return (env.executableFolder.isEmpty() ? env.programFolder : env.executableFolder) + QDir::separator();
}

QString PuzzleSession::tempFolder() const
{
    return ProgramData::runTempFolder(
        SettingsDefaults::temporaryFolder(m_settings.environment(), m_settings.isPortable()));
}

// Changing this settings value through makeCurrentFile() changes the file that every later load,
// save, import and delete works on.
QString PuzzleSession::collectionFile() const { return m_settings.settings.filePaths.lastGroup; }

// Replaces the record, its record number and its new flag together, so a single recordChanged
// covers all three.
void PuzzleSession::setCurrent(const PuzzleRecord &record, qint64 index, bool isNew)
{
    m_record = record;
    m_currentIndex = index;
    m_isNew = isNew;
    Q_EMIT recordChanged();
}

void PuzzleSession::setSelectedRecord(qint64 record)
{
    // Setting the same record again emits nothing. Delete and new collection set -1 here.
    if (record == m_selected)
        return;
    m_selected = record;
    Q_EMIT selectionChanged(record);
}

void PuzzleSession::announceFile()
{
    // Rebuilding the index of the same file again does not announce it a second time.
    if (m_announcedFile == collectionFile())
        return;
    m_announcedFile = collectionFile();
    Q_EMIT collectionChanged(m_announcedFile);
}

IndexStatus PuzzleSession::reloadIndex()
{
    announceFile();
    const auto result = PuzzleCollectionFile(collectionFile()).buildIndex();
    // The index and indexChanged are replaced and emitted even when the build fails, so views
    // always show what buildIndex returned.
    m_index = result.index;
    Q_EMIT indexChanged();
    using Status = PuzzleCollectionFile::IndexResult::Status;
    if (result.status == Status::Ok)
        return {};
    // A CreateError maps to Kind::Create. Every other non-Ok status maps to Kind::Read.
    const IndexError error{
        result.status == Status::CreateError ? IndexError::Kind::Create : IndexError::Kind::Read, {result.error}};
    Q_EMIT indexFailed(error);
    return tl::unexpected(error);
}

FileResult<qint64> PuzzleSession::save(bool create)
{
    auto written
        = PuzzleCollectionFile(collectionFile())
              .save(m_record, m_currentIndex, m_isNew, create ? RecordFile::Create::Yes : RecordFile::Create::No);
    // On failure the record number, the new flag and the index are left as they were.
    if (!written)
        return written;
    // A new puzzle is an existing one from now on: saving again overwrites it.
    m_currentIndex = *written;
    m_isNew = false;
    // Records the saved puzzle's category and title so the rebuilt list can select it again. A
    // failure of the following reload is not returned here; it is reported only through
    // indexFailed.
    m_reselect = {true, m_record.category(), m_record.title()};
    Q_EMIT recordChanged();
    reloadIndex();
    return written;
}

PageLayout PuzzleSession::defaultPageLayout() const
{
    // The layout is looked up by the settings' default page name in the layout library file in the
    // data folder.
    const QString library = m_settings.dataFolder() + QLatin1String(PageLayoutFile::FileName);
    return loadPageLayout(library, m_settings.settings.pageLayouts.defaultPage);
}

void PuzzleSession::newPuzzle()
{
    // Only the record and the new flag change. m_currentIndex keeps its previous value, and save()
    // is told the record is new.
    m_record.resetForNewPuzzle(defaultPageLayout());
    m_isNew = true;
    Q_EMIT recordChanged();
}

ExchangeResult<ImportedPuzzle> PuzzleSession::importPuzzle(const QString &file)
{
    // The imported puzzle is written to the collection, but the record being edited stays as it
    // is. Only the reselection points at the imported puzzle.
    auto imported = importPuzzleFile(file, collectionFile(), QString(), defaultPageLayout());
    if (!imported)
        return imported;
    m_reselect = Reselection{true, imported->category, imported->title};
    reloadIndex();
    return imported;
}

FileStatus PuzzleSession::importPuzzles(
    const QString &source, const std::vector<qint64> &records, const Reselection &then)
{
    // The caller supplies the reselection, because several records may be copied at once.
    if (auto ok = PuzzleTransfer::importRecords(source, records, collectionFile()); !ok)
        return ok;
    m_reselect = then;
    reloadIndex();
    return {};
}

tl::expected<void, OlderImportError> PuzzleSession::importOlderPuzzle(const QString &file)
{
    // The import works on a copy, so m_record is untouched if it fails. On success the copy
    // becomes the current record, under the record number it was appended at, and is not marked
    // new.
    PuzzleRecord record = m_record;
    const auto appended = PuzzleTransfer::importOlderFile(
        file, record, defaultPageLayout(), versionLabel(currentProgramVersion()), collectionFile());
    if (!appended)
        return tl::unexpected(appended.error());
    setCurrent(record, *appended, false);
    m_reselect = Reselection{true, record.category(), record.title()};
    reloadIndex();
    return {};
}

FileStatus PuzzleSession::openPuzzle(qint64 record)
{
    const auto read = PuzzleCollectionFile(collectionFile()).read(record);
    if (!read)
        return tl::unexpected(read.error());
    // Unlike loadRecord(), this also makes the record number current and clears the new flag.
    setCurrent(*read, record, false);
    return {};
}

FileStatus PuzzleSession::copyPuzzle(qint64 record)
{
    const auto read = PuzzleCollectionFile(collectionFile()).read(record);
    if (!read)
        return tl::unexpected(read.error());
    // The titles listed with the copied puzzle: those of its category.
    QStringList taken;
    for (const PuzzleTitle &entry : m_index.titles()) {
        if (entry.record == record) {
            for (const PuzzleTitle &t : m_index.titlesIn(entry.category))
                taken << t.title;
            break;
        }
    }
    PuzzleRecord copy = *read;
    copy.setTitle(makeUniqueName(copy.title(), taken, PuzzleRecordFormat::TitleCap));
    // Clearing Generated and every Used flag means canBeOutput() is false for the copy until a new
    // fit is saved.
    copy.setGenerated(false);
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        copy.setUsed(i, false);
    // The copy is marked new and carries the source's record number, so save() is told it is a new
    // puzzle.
    setCurrent(copy, record, true);
    return {};
}

FileStatus PuzzleSession::loadRecord(qint64 record)
{
    const auto read = PuzzleCollectionFile(collectionFile()).read(record);
    if (!read)
        return tl::unexpected(read.error());
    // Only the record is replaced. The record number and the new flag stay as they were.
    m_record = *read;
    Q_EMIT recordChanged();
    return {};
}

FileStatus PuzzleSession::deletePuzzle(qint64 record, const Reselection &then)
{
    if (auto ok = PuzzleCollectionFile(collectionFile()).deletePuzzle(record); !ok)
        return ok;
    m_reselect = then;
    // The selection is cleared before the reload, so the deleted record is never reported as
    // selected afterwards.
    setSelectedRecord(-1);
    reloadIndex();
    return {};
}

void PuzzleSession::makeCurrentFile(const QString &file)
{
    const QString previous = collectionFile();
    // The recent-files list and the Misc settings group change only when the file really differs.
    // The path itself is always stored and saved.
    if (!sameFile(previous, file)) {
        auto &places = m_settings.settings.misc.lastFiles;
        RecentFiles recent({places.begin(), places.end()});
        recent.update(previous, file);
        // Exactly RecentFiles::Places entries are written back. value(i) gives an empty string for
        // places beyond the updated list.
        for (int i = 0; i < RecentFiles::Places; ++i)
            places[std::size_t(i)] = recent.places().value(i);
        m_settings.save(SettingsGroup::Misc);
    }
    m_settings.settings.filePaths.lastGroup = file;
    m_settings.save(SettingsGroup::FilePaths);
    if (!sameFile(previous, file))
        Q_EMIT recentFilesChanged();
}

FileStatus PuzzleSession::newCollection(const QString &file)
{
    // If the empty file cannot be created, no settings or state change.
    if (auto ok = PuzzleCollectionFile(file).createEmpty(); !ok)
        return ok;
    makeCurrentFile(file);
    // A new file has no puzzles, so the index is cleared directly rather than rebuilt from the
    // file.
    m_index.clear();
    setSelectedRecord(-1);
    announceFile();
    Q_EMIT indexChanged();
    return {};
}

OpenStatus PuzzleSession::openCollection(const QString &file)
{
    // Only a GW3 suffix is accepted, in any letter case. A refused file leaves the settings
    // unchanged.
    if (QFileInfo(file).suffix().compare(QLatin1String("GW3"), Qt::CaseInsensitive) != 0)
        return tl::unexpected(OpenRefusal::NotACollection);
    makeCurrentFile(file);
    reloadIndex();
    return {};
}

OpenStatus PuzzleSession::switchCollection(const QString &file)
{
    // Unlike openCollection(), only existence is checked and the suffix is not.
    if (!QFileInfo::exists(file))
        return tl::unexpected(OpenRefusal::DoesNotExist);
    makeCurrentFile(file);
    reloadIndex();
    return {};
}

IndexStatus PuzzleSession::prepareProgramData()
{
    // Languages whose files are missing fall back to ones that are present.
    auto &language = m_settings.settings.language;
    const Dictionaries::LanguageChoice corrected = Dictionaries::correctedChoice(
        {language.dictionary, language.thesaurus}, Dictionaries::SearchPaths::standard(programFolder()));
    // The Language group is saved only when the correction changed the dictionary or the
    // thesaurus.
    if (corrected.dictionary != language.dictionary || corrected.thesaurus != language.thesaurus) {
        language.dictionary = corrected.dictionary;
        language.thesaurus = corrected.thesaurus;
        m_settings.save(SettingsGroup::Language);
    }
    const QString data = m_settings.dataFolder();
    ProgramData::copySampleData(programFolder(), data);
    // When the data folder has moved, personal lists are copied from the previous folder before
    // the new one is recorded. The copy uses the corrected dictionary.
    if (m_settings.settings.filePaths.lastPuzzleFilesDir != data) {
        ProgramData::copyPersonalLists(m_settings.settings.filePaths.lastPuzzleFilesDir, data, language.dictionary);
        m_settings.settings.filePaths.lastPuzzleFilesDir = data;
        m_settings.save(SettingsGroup::FilePaths);
    }
    Q_EMIT recentFilesChanged();
    // A reselection left from before must not apply to the freshly loaded index.
    clearReselection();
    return reloadIndex();
}

IndexStatus PuzzleSession::reloadSettings()
{
    // Every settings group is reloaded from storage before the data folder and the index are
    // prepared again.
    m_settings.loadAll();
    return prepareProgramData();
}

} // namespace gw
