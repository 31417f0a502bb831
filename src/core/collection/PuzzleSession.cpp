/*
 * Keeps the open collection file, its index and the current puzzle for the windows, and does every
 * file operation through PuzzleCollectionFile. Operations that change the file set m_reselect and
 * then call reloadIndex, which announces a changed file name, rebuilds the index, re-arms the
 * watch and emits indexChanged. Change notifications are debounced by a 200 ms single-shot timer
 * and then compared with the stamp taken at the last rebuild. The program's own writes are
 * followed at once by a rebuild that refreshes the stamp, so when the timer fires they match and
 * cause no second read.
 */
#include "core/collection/PuzzleSession.h"

#include "core/collection/RecentFiles.h"
#include "core/config/AppSettings.h"
#include "core/config/SettingsDefaults.h"
#include "core/io/WriteRule.h"
#include "core/layout/PageLayoutFile.h"
#include "core/program/ProgramData.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/spelling/Dictionaries.h"
#include "core/text/UniqueName.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>

namespace gw {

namespace {

// Equal strings match at once; otherwise WriteRule::sameFile decides.
bool sameFile(const QString &a, const QString &b) { return a == b || WriteRule::sameFile(a, b); }

// What tells one state of a file from another: its size and when it was
// last written.
struct FileStamp
{
    // A missing file keeps size -1 and a null time, so any two missing-file stamps compare equal.
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

} // namespace

// The watch on the open file: notifications come in bursts while another
// program writes, so the file is looked at once they settle.
class PuzzleSession::FileWatch
{
public:
    QFileSystemWatcher watcher;
    QTimer settle;
    // The file being watched; compared with collectionFile() so that a late notification for a
    // file no longer open is ignored.
    QString path;
    // The file's stamp at the last rebuild; a notification whose stamp still matches brings no new
    // content.
    FileStamp stamp;
};

PuzzleSession::PuzzleSession(AppSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_watch(std::make_unique<FileWatch>())
{
    m_watch->settle.setSingleShot(true);
    m_watch->settle.setInterval(200);
    // Every notification restarts the timer, so a burst of writes leads to one look at the file
    // 200 ms after the last of them.
    connect(&m_watch->watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_watch->settle.start(); });
    connect(&m_watch->settle, &QTimer::timeout, this, [this] { fileChangedOutside(); });
}

PuzzleSession::~PuzzleSession() = default;

QString PuzzleSession::programFolder() const { return m_settings.environment().programFolder + QDir::separator(); }

QString PuzzleSession::executableFolder() const
{
    const ConfigEnvironment &env = m_settings.environment();
    return (env.executableFolder.isEmpty() ? env.programFolder : env.executableFolder) + QDir::separator();
}

QString PuzzleSession::tempFolder() const
{
    return ProgramData::runTempFolder(
        SettingsDefaults::temporaryFolder(m_settings.environment(), m_settings.isPortable()));
}

QString PuzzleSession::collectionFile() const { return m_settings.settings.filePaths.lastGroup; }

void PuzzleSession::setCurrent(const PuzzleRecord &record, qint64 index, bool isNew)
{
    m_record = record;
    // m_base gets the same record: save hands it to saveOver as what the file is expected to hold
    // at m_currentIndex.
    m_base = record;
    m_currentIndex = index;
    m_isNew = isNew;
    Q_EMIT recordChanged();
}

void PuzzleSession::setSelectedRecord(qint64 record) { m_selected = record; }

// WriteRule and collectionChanged hear of a file only when its name changes, however often the
// index is rebuilt.
void PuzzleSession::announceFile()
{
    if (m_announcedFile == collectionFile())
        return;
    m_announcedFile = collectionFile();
    WriteRule::setOpenCollection(m_announcedFile);
    Q_EMIT collectionChanged(m_announcedFile);
}

void PuzzleSession::watchFile()
{
    const QString file = collectionFile();
    // The watch is replaced when the open file changed or the watcher dropped it, as after a
    // rename over it. A file that does not exist is not added, but its stamp is still taken.
    if (m_watch->path != file || !m_watch->watcher.files().contains(file)) {
        if (!m_watch->watcher.files().isEmpty())
            m_watch->watcher.removePaths(m_watch->watcher.files());
        m_watch->path = file;
        if (QFileInfo(file).isFile())
            m_watch->watcher.addPath(file);
    }
    m_watch->stamp = stampOf(file);
}

void PuzzleSession::fileChangedOutside()
{
    // A notification for a file that is no longer the open one is dropped.
    if (m_watch->path != collectionFile())
        return;
    // A file replaced by renaming is no longer watched: watch the new one.
    if (stampOf(m_watch->path) == m_watch->stamp) {
        watchFile();
        return;
    }
    // Another program wrote the file: read its index again, keeping the
    // selected puzzle selected by its category and title.
    if (!m_reselect.pending) {
        for (const PuzzleTitle &entry : m_index.titles()) {
            if (entry.record == m_selected) {
                m_reselect = {true, m_index.categoryNames().value(entry.category), entry.title};
                break;
            }
        }
    }
    reloadIndex();
}

IndexStatus PuzzleSession::reloadIndex()
{
    announceFile();
    const auto result = PuzzleCollectionFile(collectionFile()).buildIndex();
    // The index, the watch and indexChanged are updated even on failure, since the index keeps the
    // records read before the error; indexFailed comes after them.
    m_index = result.index;
    watchFile();
    Q_EMIT indexChanged();
    using Status = PuzzleCollectionFile::IndexResult::Status;
    if (result.status == Status::Ok)
        return {};
    // Any status other than CreateError counts as a read error.
    const IndexError error{
        result.status == Status::CreateError ? IndexError::Kind::Create : IndexError::Kind::Read, {result.error}};
    Q_EMIT indexFailed(error);
    return tl::unexpected(error);
}

FileResult<qint64> PuzzleSession::save(const PuzzleRecord &record, bool create)
{
    const PuzzleCollectionFile file(collectionFile());
    bool appendedInstead = false;
    FileResult<qint64> written;
    // A new puzzle goes through save, creating a missing file only when `create` allows; an
    // existing one through saveOver with m_base, which can report that it appended instead of
    // overwriting.
    if (m_isNew) {
        written = file.save(record, m_currentIndex, true, create ? RecordFile::Create::Yes : RecordFile::Create::No);
    } else {
        auto saved = file.saveOver(record, m_base, m_currentIndex);
        if (saved) {
            written = saved->record;
            appendedInstead = saved->appendedInstead;
        } else {
            written = tl::unexpected(saved.error());
        }
    }
    // On failure nothing here changes: record, base, index and reselection stay as they were.
    if (!written)
        return written;
    // A new puzzle is an existing one from now on: saving again overwrites it.
    m_record = record;
    m_currentIndex = *written;
    m_base = m_record;
    m_isNew = false;
    // The saved puzzle is selected again by its category and title after the rebuild below.
    m_reselect = {true, m_record.category(), m_record.title()};
    Q_EMIT recordChanged();
    reloadIndex();
    // The notice follows the rebuild, so the index already lists the puzzle it names.
    if (appendedInstead)
        Q_EMIT notice(tr("Another program changed or deleted \"%1\" while it was open here, so your version "
                         "was saved as a new puzzle beside it.")
                          .arg(m_record.title()));
    return written;
}

PageLayout PuzzleSession::defaultPageLayout() const
{
    // The layout library lives in the data folder; the layout named by the defaultPage setting is
    // loaded from it.
    const QString library = m_settings.dataFolder() + QLatin1String(PageLayoutFile::FileName);
    return loadPageLayout(library, m_settings.settings.pageLayouts.defaultPage);
}

void PuzzleSession::newPuzzle()
{
    m_record.resetForNewPuzzle(defaultPageLayout());
    // m_currentIndex and m_base keep their old values; with m_isNew set, save takes the new-puzzle
    // branch and does not pass m_base.
    m_isNew = true;
    Q_EMIT recordChanged();
}

ExchangeResult<ImportedPuzzle> PuzzleSession::importPuzzle(const QString &file)
{
    auto imported = importPuzzleFile(file, collectionFile(), QString(), defaultPageLayout());
    if (!imported)
        return imported;
    // Only the index and reselection change; the current record is not touched.
    m_reselect = Reselection{true, imported->category, imported->title};
    reloadIndex();
    return imported;
}

FileStatus PuzzleSession::importPuzzles(
    const QString &source, const std::vector<qint64> &records, const Reselection &then)
{
    // On failure the reselection and the index are left as they were.
    if (auto ok = PuzzleTransfer::importRecords(source, records, collectionFile()); !ok)
        return ok;
    m_reselect = then;
    reloadIndex();
    return {};
}

tl::expected<void, OlderImportError> PuzzleSession::importOlderPuzzle(const QString &file)
{
    // Works on a copy: the current record is replaced only once the older file was converted and
    // appended, with the record number it got.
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
    // When the record is not in the index, no title counts as taken.
    for (const PuzzleTitle &entry : m_index.titles()) {
        if (entry.record == record) {
            for (const PuzzleTitle &t : m_index.titlesIn(entry.category))
                taken << t.title;
            break;
        }
    }
    PuzzleRecord copy = *read;
    copy.setTitle(makeUniqueName(copy.title(), taken, PuzzleRecordFormat::TitleCap));
    copy.setGenerated(false);
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        copy.setUsed(i, false);
    // The source's record number is kept, but with isNew true the next save appends the copy
    // instead of overwriting the source.
    setCurrent(copy, record, true);
    return {};
}

FileResult<PuzzleRecord> PuzzleSession::read(qint64 record) const
{
    return PuzzleCollectionFile(collectionFile()).read(record);
}

FileStatus PuzzleSession::deletePuzzle(qint64 record, const Reselection &then)
{
    const PuzzleCollectionFile file(collectionFile());
    FileStatus deleted;
    const auto &titles = m_index.titles();
    const auto listed
        = std::find_if(titles.begin(), titles.end(), [&](const PuzzleTitle &entry) { return entry.record == record; });
    // A listed puzzle is deleted together with its category name and title, so the file can find
    // it where it now is or refuse it; an unlisted record number is deleted by number alone.
    if (listed != titles.end())
        deleted = file.deleteListed(record, m_index.categoryNames().value(listed->category), listed->title);
    else
        deleted = file.deletePuzzle(record);
    if (!deleted) {
        // Only the error meaning another program changed the puzzle rebuilds the index; other
        // errors leave it and the reselection untouched.
        if (deleted.error().message == PuzzleCollectionFile::changedMessage())
            reloadIndex();
        return deleted;
    }
    m_reselect = then;
    // The selection is cleared because the record number may no longer exist; `then` says what to
    // select.
    setSelectedRecord(-1);
    reloadIndex();
    return {};
}

void PuzzleSession::makeCurrentFile(const QString &file)
{
    const QString previous = collectionFile();
    // Example: with A open, opening B puts A into the recent files and writes every place back;
    // opening A again saves only the file path setting and emits nothing.
    if (!sameFile(previous, file)) {
        auto &places = m_settings.settings.misc.lastFiles;
        RecentFiles recent({places.begin(), places.end()});
        recent.update(previous, file);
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
    if (auto ok = PuzzleCollectionFile(file).createEmpty(); !ok)
        return ok;
    makeCurrentFile(file);
    m_index.clear();
    setSelectedRecord(-1);
    announceFile();
    Q_EMIT indexChanged();
    return {};
}

OpenStatus PuzzleSession::openCollection(const QString &file)
{
    // The check is on the extension alone, in any case: "x.gw3" passes, "x.gwk" is refused before
    // anything changes.
    if (QFileInfo(file).suffix().compare(QLatin1String("GW3"), Qt::CaseInsensitive) != 0)
        return tl::unexpected(OpenRefusal::NotACollection);
    makeCurrentFile(file);
    reloadIndex();
    return {};
}

OpenStatus PuzzleSession::switchCollection(const QString &file)
{
    // Unlike openCollection, only existence is checked, not the extension.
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
    // The language group is saved only when the correction changed a choice.
    if (corrected.dictionary != language.dictionary || corrected.thesaurus != language.thesaurus) {
        language.dictionary = corrected.dictionary;
        language.thesaurus = corrected.thesaurus;
        m_settings.save(SettingsGroup::Language);
    }
    const QString data = m_settings.dataFolder();
    ProgramData::copySampleData(programFolder(), data);
    // When the data folder differs from the one recorded, the personal lists are copied from the
    // recorded folder into the new one, which is then recorded.
    if (m_settings.settings.filePaths.lastPuzzleFilesDir != data) {
        ProgramData::copyPersonalLists(m_settings.settings.filePaths.lastPuzzleFilesDir, data, language.dictionary);
        m_settings.settings.filePaths.lastPuzzleFilesDir = data;
        m_settings.save(SettingsGroup::FilePaths);
    }
    Q_EMIT recentFilesChanged();
    // Any pending reselection is dropped, so the rebuilt index comes up with none.
    clearReselection();
    return reloadIndex();
}

IndexStatus PuzzleSession::reloadSettings()
{
    // Every group is read again first, so the language correction and folder copies work on the
    // new values.
    m_settings.loadAll();
    return prepareProgramData();
}

} // namespace gw
