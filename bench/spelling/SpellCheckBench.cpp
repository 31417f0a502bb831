// How long a spell check of a full word list takes once the dictionary is
// loaded: 200 words and clues from the shipped samples, checked with the
// English (U.S.) word list: as shipped (British spellings and names are
// unknown to it, and their suggestions are part of the cost), with those
// words accepted (the check alone), then with five misspelt words. Prints the loading time and the
// best of five runs of each, in milliseconds.
#include "core/spelling/Dictionaries.h"
#include "core/spelling/SpellCheckRun.h"
#include "core/spelling/SpellEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using namespace gw;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// "WORD: clue" lines of the sample word lists, until there are 200.
std::vector<SpellCheckRun::Row> sampleRows()
{
    std::vector<SpellCheckRun::Row> rows;
    const QDir samples(QStringLiteral(GW_BENCH_SAMPLES));
    const QStringList files = samples.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    while (rows.size() < 200 && !files.isEmpty()) {
        for (const QString &name : files) {
            QFile file(samples.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            bool header = true;
            for (const QByteArray &raw : file.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.isEmpty()) {
                    header = false;
                    continue;
                }
                const qsizetype colon = line.indexOf(QLatin1Char(':'));
                if (header || colon <= 0)
                    continue;
                rows.push_back({line.left(colon), line.mid(colon + 1).trimmed()});
                if (rows.size() == 200)
                    return rows;
            }
        }
    }
    return rows;
}

double bestRun(
    SpellingSession &session, const std::vector<SpellCheckRun::Row> &rows, int *asked, QStringList *unknown = nullptr)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        std::vector<SpellCheckRun::Row> copy = rows;
        *asked = 0;
        SpellCheckRun run(session, [&](const QString &word, const QStringList &) {
            ++*asked;
            if (unknown && !unknown->contains(word))
                unknown->append(word);
            return SpellCheckRun::Decision{SpellCheckRun::Decision::Kind::Ignore, {}};
        });
        const auto start = Clock::now();
        run.checkList(copy);
        best = std::min(best, msSince(start));
    }
    return best;
}

} // namespace

int main()
{
    const auto files
        = Dictionaries::findDictionary(1, Dictionaries::SearchPaths::standard(QStringLiteral("/nonexistent")));
    if (!files) {
        std::printf("the English (U.S.) word list (hunspell-en-us) is not installed\n");
        return 0;
    }
    auto start = Clock::now();
    std::shared_ptr<SpellEngine> engine = SpellEngine::loadHunspell(*files);
    std::printf("loading the English (U.S.) word list: %.1f ms\n", msSince(start));

    QTemporaryDir dir;
    SpellingSession session(
        engine, dir.filePath(QStringLiteral("IncEngl.tlx")), dir.filePath(QStringLiteral("ExcEngl.tlx")));
    if (!session.open())
        return 1;
    std::vector<SpellCheckRun::Row> rows = sampleRows();
    int asked = 0;
    QStringList unknown;
    const double first = bestRun(session, rows, &asked, &unknown);
    std::printf("checking %zu words and clues as shipped: %.1f ms (%d words unknown to the dictionary, each with "
                "its suggestions)\n",
        rows.size(), first, asked);
    // With those words in the personal list the list is clean: what a check
    // costs between the questions.
    for (const QString &word : unknown)
        if (!session.addAccepted(word))
            return 1;
    const double clean = bestRun(session, rows, &asked);
    std::printf("checking %zu words and clues, all known: %.1f ms\n", rows.size(), clean);

    for (std::size_t i = 0; i < 5 && i * 40 < rows.size(); ++i)
        rows[i * 40].word = rows[i * 40].word + QStringLiteral("QX");
    const double misspelt = bestRun(session, rows, &asked);
    std::printf("the same with five misspelt words: %.1f ms (%d asked, suggestions included)\n", misspelt, asked);
    return 0;
}
