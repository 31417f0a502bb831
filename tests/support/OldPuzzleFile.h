#pragma once

#include "core/io/ByteFields.h"
#include "core/puzzle/GwkFile.h"
#include "core/puzzle/PuzzleRecord.h"

#include "support/TestSupport.h"

#include <QByteArray>

#include <array>

namespace gw::test {

// A small older-format puzzle: a 5 x 5 grid with CAT across and CUP down,
// the first clue at the old format's full 100 characters, and a third word
// beyond the word count that a conversion must not carry over.
inline QByteArray oldPuzzle()
{
    namespace G = GwkFormat;
    using BF = ByteFields;
    std::array<std::uint8_t, G::Size> b{};
    BF::setShortString(b, G::Title, 35, QStringLiteral("Old Times"));
    BF::setI16(b, G::GridSize, 5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            b[G::Grid + std::size_t(cellIndex(r, c) - 1)] = ' ';
    const char *across = "CAT";
    for (int j = 0; j < 3; ++j)
        b[G::Grid + std::size_t(cellIndex(1, 1 + j) - 1)] = std::uint8_t(across[j]);
    b[G::Grid + std::size_t(cellIndex(2, 1) - 1)] = 'U';
    b[G::Grid + std::size_t(cellIndex(3, 1) - 1)] = 'P';
    BF::setI16(b, G::WordCount, 2);
    BF::setI16(b, G::AcrossCount, 1);
    BF::setI16(b, G::DownCount, 1);
    BF::setShortString(b, G::Words, 30, QStringLiteral("CAT"));
    BF::setShortString(b, G::Words + 31, 30, QStringLiteral("CUP"));
    BF::setShortString(b, G::Clues, 100, QString(100, QLatin1Char('m')));
    BF::setShortString(b, G::Clues + 101, 100, QStringLiteral("Drink from it"));
    BF::setI16(b, G::StartCell, 1);
    BF::setI16(b, G::StartCell + 2, 1);
    BF::setI16(b, G::WordLength, 3);
    BF::setI16(b, G::WordLength + 2, 3);
    BF::setI16(b, G::ClueNumber, 1);
    BF::setI16(b, G::ClueNumber + 2, 1);
    b[G::Across] = 1;
    BF::setShortString(b, G::Words + 62, 30, QStringLiteral("GHOST"));
    return toByteArray(b);
}

// An older-format file: the marker, the text with its length byte, the puzzle.
inline QByteArray gwkFile(const QByteArray &text, const QByteArray &puzzle)
{
    return QByteArray("GWK") + char(text.size()) + text + puzzle;
}

} // namespace gw::test
