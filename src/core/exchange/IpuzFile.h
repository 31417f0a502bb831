#pragma once

#include "core/exchange/ExchangePuzzle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <tl/expected.hpp>

namespace gw {

// ipuz (version 2), the open JSON format for crosswords, in UTF-8.
//
// "puzzle" holds the clue number of each square (0 for a letter square
// without one), the block "#" for a square of the shape without a letter
// and null outside the shape; "solution" the letters, "#" and null; "clues"
// {"Across": [...], "Down": [...]} objects with "number", "clue" and, when
// the puzzle shows letter counts, "enumeration" (the word lengths of a
// multi-word answer, "3,5"). "notes" holds the bonus question.
class IpuzFile
{
public:
    static constexpr const char *Version = "http://ipuz.org/v2";
    static constexpr const char *Kind = "http://ipuz.org/crossword#1";

    // `origin` names the program that wrote the file.
    static QByteArray encode(const ExchangePuzzle &puzzle, const QString &origin);

    // The cells and numbered clues of a crossword (answers are read from the
    // grid later). Refused with a message for anything that is not UTF-8
    // JSON describing a crossword Gridwright can read: other kinds of
    // puzzle, a grid of another size than its dimensions or larger than
    // 50 × 50, squares or clues of an unknown form, grid numbers that do not
    // run in reading order. Values are checked before they are used, so no
    // input leads outside the grid.
    static tl::expected<ExchangePuzzle, QString> decode(QByteArrayView bytes);
};

} // namespace gw
