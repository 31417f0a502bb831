#include "core/config/IniFile.h"
#include "core/create/WordListText.h"
#include "core/exchange/PuzzleExchange.h"
#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/ClueTextExport.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/DocumentWriter.h"
#include "core/render/PrintJob.h"
#include "core/render/VectorPageExport.h"
#include "core/shapes/ShapeLibrary.h"
#include "core/shapes/ShapesFile.h"

#include "support/ConfigSandbox.h"
#include "support/ExchangeTestPuzzle.h"
#include "support/FailingWrites.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace gw {
namespace {

template <typename Record> Record patterned(unsigned seed)
{
    Record r;
    test::fillPattern(r.bytes(), seed);
    return r;
}

template <typename Record> QByteArray recordsFile(int count)
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += test::toByteArray(patterned<Record>(unsigned(n) + 1).bytes());
    return bytes;
}

template <typename T> std::optional<QString> errorOf(const tl::expected<T, FileError> &result)
{
    return result ? std::nullopt : std::optional<QString>(result.error().message);
}

// Every save that goes through the core's file layer, on a device that fails
// part-way: the caller gets the system's reason, and the file is as it was.
// A file written whole keeps its old bytes; a record file, once next used,
// holds its old records byte for byte (a delete that failed after it began
// moving records is finished instead).
TEST(FailingWrites, EverySaveReportsTheSystemsReasonAndKeepsTheOtherData)
{
    struct Case
    {
        const char *name;
        QString file; // in a fresh folder, written with `before` first; or a file kept as it is
        QByteArray before;
        qint64 recordSize; // a record file's record size, or 0 for a file written whole
        qint64 deleting; // the record a delete removes, or -1: else the file must stay as it was
        std::function<std::optional<QString>(const QString &file)> save; // the error's text
    };
    constexpr qint64 PuzzleSize = PuzzleRecord::Size;
    constexpr qint64 ShapeSize = ShapeRecord::Size;
    constexpr qint64 LayoutSize = PageLayout::Size;
    const QByteArray oldText = QByteArrayLiteral("the file as it was\r\n");
    std::shared_ptr<test::ConfigSandbox> sandbox;
    std::shared_ptr<AppSettings> settings;

    const Case cases[] = {
        {"collection: save over a puzzle", QStringLiteral("Puzzles.gw3"), recordsFile<PuzzleRecord>(3), PuzzleSize, -1,
            [](const QString &f) {
                return errorOf(
                    PuzzleCollectionFile(f).save(patterned<PuzzleRecord>(99), 1, false, RecordFile::Create::No));
            }},
        {"collection: save a new puzzle", QStringLiteral("Puzzles.gw3"), recordsFile<PuzzleRecord>(3), PuzzleSize, -1,
            [](const QString &f) {
                return errorOf(
                    PuzzleCollectionFile(f).save(patterned<PuzzleRecord>(99), 0, true, RecordFile::Create::No));
            }},
        {"collection: append puzzles", QStringLiteral("Puzzles.gw3"), recordsFile<PuzzleRecord>(3), PuzzleSize, -1,
            [](const QString &f) {
                return errorOf(
                    PuzzleCollectionFile(f).appendPuzzles({patterned<PuzzleRecord>(98), patterned<PuzzleRecord>(99)}));
            }},
        {"collection: delete a puzzle", QStringLiteral("Puzzles.gw3"), recordsFile<PuzzleRecord>(3), PuzzleSize, 1,
            [](const QString &f) { return errorOf(PuzzleCollectionFile(f).deletePuzzle(1)); }},
        {"shapes library: add", QStringLiteral("GWFLAY.DAT"), recordsFile<ShapeRecord>(3), ShapeSize, -1,
            [](const QString &f) { return errorOf(ShapeLibrary(f).add(patterned<ShapeRecord>(99))); }},
        {"shapes library: replace", QStringLiteral("GWFLAY.DAT"), recordsFile<ShapeRecord>(3), ShapeSize, -1,
            [](const QString &f) { return errorOf(ShapeLibrary(f).replace(1, patterned<ShapeRecord>(99))); }},
        {"shapes library: remove", QStringLiteral("GWFLAY.DAT"), recordsFile<ShapeRecord>(3), ShapeSize, 1,
            [](const QString &f) { return errorOf(ShapeLibrary(f).remove(1)); }},
        {"shape export (.LAY)", QStringLiteral("shape.lay"), oldText, 0, -1,
            [](const QString &f) { return errorOf(ShapesFile::exportLay(f, patterned<ShapeRecord>(99))); }},
        {"layout library: add a copy", QStringLiteral("GWFPAGE.DAT"), recordsFile<PageLayout>(3), LayoutSize, -1,
            [](const QString &f) { return errorOf(appendCopy(f, PageLayout::builtInDefault(), {})); }},
        {"layout library: save over a layout", QStringLiteral("GWFPAGE.DAT"), recordsFile<PageLayout>(3), LayoutSize,
            -1, [](const QString &f) { return errorOf(PageLayoutFile(f).overwrite(2, PageLayout::builtInDefault())); }},
        {"layout library: remove", QStringLiteral("GWFPAGE.DAT"), recordsFile<PageLayout>(3), LayoutSize, 0,
            [](const QString &f) { return errorOf(PageLayoutFile(f).remove(0)); }},
        {"layout export (.PAG)", QStringLiteral("layout.pag"), oldText, 0, -1,
            [](const QString &f) { return errorOf(PageLayoutFile::exportPag(f, PageLayout::builtInDefault())); }},
        {"settings file", QStringLiteral("Gridwright 5.ini"), QByteArrayLiteral("[Appearance]\nPuzzle Color=1\n"), 0,
            -1,
            [](const QString &f) {
                IniFile ini;
                EXPECT_TRUE(ini.load(f));
                ini.setValue(QStringLiteral("Appearance"), QStringLiteral("Puzzle Color"), QStringLiteral("2"));
                ini.setValue(QStringLiteral("Misc"), QStringLiteral("Uses"), QString(5000, u'x'));
                return errorOf(ini.save(f));
            }},
        {"settings: save a group", QString(), {}, 0, -1,
            [&](const QString &) -> std::optional<QString> {
                // The store reports what it could not save through its
                // messages; the settings file stays as it was.
                sandbox->clearMessages();
                settings->settings.appearance.puzzleColor += 1;
                settings->save(SettingsGroup::Appearance);
                return sandbox->messages().empty() ? std::nullopt
                                                   : std::optional<QString>(sandbox->messages().back().text);
            }},
        {"configuration export", QStringLiteral("settings.wcfg"), oldText, 0, -1,
            [&](const QString &f) -> std::optional<QString> {
                // The export saves every group first: the settings file is
                // kept too.
                settings->loadAll(); // what an earlier case could not save
                const QByteArray settingsBefore = test::readFile(sandbox->userLayer());
                sandbox->clearMessages();
                const auto message = settings->exportConfiguration(f);
                EXPECT_EQ(test::readFile(sandbox->userLayer()), settingsBefore);
                for (const ConfigMessage &m : sandbox->messages())
                    EXPECT_TRUE(m.text.contains(QStringLiteral("ClosePref: "))) << m.text.toStdString();
                return message ? std::optional<QString>(message->text) : std::nullopt;
            }},
        {"ipuz export", QStringLiteral("puzzle.ipuz"), oldText, 0, -1,
            [](const QString &f) -> std::optional<QString> {
                const auto exported = exportPuzzleFile(test::exchangeTestPuzzle(), f);
                if (exported)
                    return std::nullopt;
                EXPECT_EQ(exported.error().kind, ExchangeError::Kind::Write);
                return exported.error().message;
            }},
        {".puz export", QStringLiteral("puzzle.puz"), oldText, 0, -1,
            [](const QString &f) -> std::optional<QString> {
                const auto exported = exportPuzzleFile(test::exchangeTestPuzzle(), f);
                return exported ? std::nullopt : std::optional<QString>(exported.error().message);
            }},
        {"picture export (PNG)", QStringLiteral("page.png"), oldText, 0, -1,
            [](const QString &f) {
                DocumentWriter writer;
                return errorOf(writer.savePng(200, f));
            }},
        {"page export (PDF)", QStringLiteral("page.pdf"), oldText, 0, -1,
            [](const QString &f) {
                PrintJob job(test::exchangeTestPuzzle());
                return errorOf(VectorPageExport::write(f, job, 72));
            }},
        {"clue list export", QStringLiteral("clues.txt"), oldText, 0, -1,
            [](const QString &f) {
                return errorOf(ClueTextExport::writeFile(f, test::exchangeTestPuzzle(), ClueTextExport::Column::Clues));
            }},
        {"word list export", QStringLiteral("words.txt"), oldText, 0, -1,
            [](const QString &f) {
                return errorOf(WordListText::writeFile(f, {QStringLiteral("APPLE"), QStringLiteral("PEAR")}));
            }},
    };
    struct Fault
    {
        qint64 bytes;
        bool atCommit;
        int systemError;
    };
    const Fault faults[] = {
        {0, false, ENOSPC}, // the first byte
        {100, false, EIO}, // within the first record
        {PuzzleSize + ShapeSize + 100, false, ENOSPC}, // after whole records
        {std::numeric_limits<qint64>::max(), true, EIO}, // where the new file would replace the old
    };

    sandbox = std::make_shared<test::ConfigSandbox>();
    settings = sandbox->manager();
    // Every group in the settings file, so that the cases below find it whole.
    ASSERT_FALSE(settings->exportConfiguration(sandbox->path(QStringLiteral("warm-up.wcfg"))));
    for (const Case &c : cases) {
        for (const Fault &fault : faults) {
            const std::string what = std::string(c.name) + ", failing after " + std::to_string(fault.bytes)
                + (fault.atCommit ? " at the commit" : "");
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString file = c.file.isEmpty() ? sandbox->userLayer() : dir.filePath(c.file);
            const QByteArray before = c.file.isEmpty() ? test::readFile(file) : c.before;
            if (!c.file.isEmpty())
                test::writeFile(file, before);

            std::optional<QString> error;
            bool failed = false;
            {
                test::FailingWrites failing(fault.bytes, fault.atCommit, fault.systemError);
                error = c.save(file);
                failed = failing.failed();
            }
            if (fault.bytes == 0) {
                EXPECT_TRUE(failed) << what << ": the save wrote nothing through the file layer";
            }
            if (!failed) {
                // The save needed fewer bytes, or it has no commit: it must
                // have worked.
                EXPECT_FALSE(error) << what << ": " << error.value_or(QString()).toStdString();
                continue;
            }
            ASSERT_TRUE(error) << what << ": a refused write went unreported";
            EXPECT_TRUE(error->contains(FileWriteHook::systemMessage(fault.systemError)))
                << what << ": " << error->toStdString();

            if (c.recordSize > 0) {
                // The next use of a record file puts back what a failed
                // change left half done.
                EXPECT_TRUE(RecordFile(file, c.recordSize).count()) << what;
                EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".journal"))) << what;
            }
            const QByteArray after = test::readFile(file);
            if (c.recordSize == 0 || c.deleting < 0) {
                EXPECT_EQ(after, before) << what;
                continue;
            }
            // A delete that failed part-way is finished by the next use:
            // the file holds every record or all but the one deleted.
            EXPECT_TRUE(after == before
                || after == before.left(c.deleting * c.recordSize) + before.mid((c.deleting + 1) * c.recordSize))
                << what;
        }
    }
}

} // namespace
} // namespace gw
