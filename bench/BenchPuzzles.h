#pragma once

#include "core/create/WordListText.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace gw::bench {

// A puzzle record from a word list under bench/data ("WORD: clue" lines, or
// lines split at another separator), with the shape applied and the entries
// written, ready to be fitted.
inline PuzzleRecord puzzleFromWordFile(
    const QString &name, const ShapeRecord &shape, const PageLayout &layout, QChar separator = QLatin1Char(':'))
{
    QFile f(QStringLiteral(GW_BENCH_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
        std::exit(2);
    }
    const QStringList lines = WordListText::lines(QString::fromUtf8(f.readAll()));
    PuzzleRecord r;
    r.resetForNewPuzzle(layout);
    r.setTitle(QStringLiteral("Benchmark Puzzle"));
    r.applyShape(shape);
    for (int i = 0; i < lines.size() && i < 200; ++i) {
        const auto item = WordListText::parseLine(lines[i], separator, WordListText::Form::WordsAndClues);
        r.setWord(i + 1, item.word);
        r.setClue(i + 1, item.clue);
    }
    r.setWordCount(std::int16_t(std::min<qsizetype>(lines.size(), 200)));
    return r;
}

} // namespace gw::bench
