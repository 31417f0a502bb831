// What saving costs in a large collection: saving over a puzzle, adding
// one, importing one from another collection, and deleting at the end, in
// the middle and at the start of a 10,000-puzzle file (about 700 MB). Prints
// the median time of each and the bytes it wrote (the journal included),
// next to the bytes of the records after a deleted one.
//
//   bench_collection_writes [PUZZLES] [FOLDER]
#include "core/collection/PuzzleTransfer.h"
#include "core/io/FileWriteHook.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Installs itself as the global write hook for as long as it lives and removes itself on
// destruction. It lets each write through at its full size and adds that size to a running total.
// Because measure makes a new one for every run, the total covers one step only.
class CountingWrites : public gw::FileWriteHook
{
public:
    CountingWrites() { gw::FileWriteHook::install(this); }
    ~CountingWrites() override { gw::FileWriteHook::install(nullptr); }
    qint64 allowWrite(qint64 size, int &) override
    {
        m_bytes += size;
        return size;
    }
    qint64 bytes() const { return m_bytes; }

private:
    qint64 m_bytes = 0;
};

// A blank record whose category cycles through twelve names and whose title carries n. For
// example, n = 25 gives "Category 1" and "Puzzle 25".
gw::PuzzleRecord puzzle(int n)
{
    gw::PuzzleRecord record;
    record.setCategory(QStringLiteral("Category %1").arg(n % 12));
    record.setTitle(QStringLiteral("Puzzle %1").arg(n));
    return record;
}

struct Figure
{
    double medianMs = 0;
    qint64 bytes = 0;
};

// Runs `step` `times` times; the median time and the bytes of one run.
Figure measure(int times, const std::function<bool()> &step)
{
    // Each run's wall time in milliseconds, sorted afterwards to take the median; bytes keeps the
    // figure of the last run only.
    std::vector<double> ms;
    qint64 bytes = 0;
    for (int i = 0; i < times; ++i) {
        CountingWrites counting;
        QElapsedTimer timer;
        timer.start();
        // A failed step ends the measurement at once and yields a zeroed Figure, so the printed
        // line shows 0 ms and 0 bytes.
        if (!step()) {
            std::fprintf(stderr, "a step failed\n");
            return {};
        }
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        bytes = counting.bytes();
    }
    std::sort(ms.begin(), ms.end());
    // For 15 runs this is index 7, the eighth fastest; for 5 runs it is index 2.
    return {ms[ms.size() / 2], bytes};
}

// A negative recordsAfter (the default) leaves out the bracketed byte count, so only deletions
// print it.
void print(const char *what, const Figure &f, qint64 recordsAfter = -1)
{
    std::printf("%-34s %9.2f ms  %12lld bytes written", what, f.medianMs, static_cast<long long>(f.bytes));
    if (recordsAfter >= 0)
        std::printf("  (records after it: %lld bytes)", static_cast<long long>(recordsAfter));
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric argument becomes 0 through toInt and is then rejected by the count < 10 check
    // below.
    const int count = args.size() > 1 ? args[1].toInt() : 10000;
    QTemporaryDir dir(args.size() > 2 ? args[2] + QStringLiteral("/bench-XXXXXX") : QString());
    if (!dir.isValid() || count < 10) {
        std::fprintf(stderr, "usage: bench_collection_writes [PUZZLES >= 10] [FOLDER]\n");
        return 2;
    }
    const QString path = dir.filePath(QStringLiteral("Large.gw3"));
    const QString other = dir.filePath(QStringLiteral("Other.gw3"));
    const gw::PuzzleCollectionFile file(path);
    {
        // Kept in its own block so the vector of count records is freed before anything is timed.
        std::vector<gw::PuzzleRecord> records;
        for (int n = 0; n < count; ++n)
            records.push_back(puzzle(n));
        if (!file.appendPuzzles(records) || !gw::PuzzleCollectionFile(other).appendPuzzles({puzzle(-1)})) {
            std::fprintf(stderr, "could not write the collection\n");
            return 1;
        }
    }
    // Computed from the record size times the count rather than read from the file.
    std::printf("collection of %d puzzles, %lld bytes, record %lld bytes\n", count,
        static_cast<long long>(qint64(count) * gw::PuzzleRecord::Size), static_cast<long long>(gw::PuzzleRecord::Size));

    const qint64 middle = count / 2;
    gw::PuzzleRecord base = *file.read(middle);
    int edits = 0;
    // Each run gives the title a new number so every save really changes the record. base then
    // takes the new content, so the next saveOver receives what is actually on disk as the old
    // record.
    print("save over a puzzle", measure(15, [&] {
        gw::PuzzleRecord changed = base;
        changed.setTitle(QStringLiteral("Edited %1").arg(++edits));
        const bool ok = bool(file.saveOver(changed, base, middle));
        base = changed;
        return ok;
    }));
    print("add a new puzzle",
        measure(15, [&] { return bool(file.save(puzzle(count + edits++), 0, true, gw::RecordFile::Create::No)); }));
    print("import one puzzle (.gw3)",
        measure(15, [&] { return bool(gw::PuzzleTransfer::importRecords(other, {0}, path)); }));

    // where() is evaluated inside each run because the file shrinks by one record per deletion.
    // after is the bytes of the records behind the deleted one: with 10 records and n = 4 it is 5
    // records' worth.
    const auto deleteAt = [&](const char *what, std::function<qint64()> where) {
        qint64 after = 0;
        const Figure f = measure(5, [&] {
            const qint64 n = where();
            const qint64 records = *file.count();
            after = (records - 1 - n) * gw::PuzzleRecord::Size;
            return bool(file.deletePuzzle(n));
        });
        print(what, f, after);
    };
    // Runs last, middle, then first, each on the file the previous deletions left.
    deleteAt("delete the last puzzle", [&] { return *file.count() - 1; });
    deleteAt("delete a puzzle in the middle", [&] { return *file.count() / 2; });
    deleteAt("delete the first puzzle", [] { return qint64(0); });
    return 0;
}
