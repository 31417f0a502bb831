#pragma once

#include "core/exchange/ExchangePuzzle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <tl/expected.hpp>

namespace gw {

// Across Lite's binary .puz file, version 1.3 (offsets in PuzFormat.h).
// Squares outside the shape and squares without a letter both become
// blocks; text is ISO-8859-1.
class PuzFile
{
public:
    // The file's bytes with its four checksums. Refused, naming the word or
    // clue, when a text or a letter has a character ISO-8859-1 lacks (such
    // as "Œ") or a grid letter is "." or "-", which the format reserves.
    static tl::expected<QByteArray, QString> encode(const ExchangePuzzle &puzzle);

    // The cells (a block becomes a square without a letter) and the clues,
    // numbered as the grid's runs. Refused with a message for a file that is
    // not a .puz puzzle, is cut short, has a wrong header or file checksum,
    // a grid larger than 50 × 50, a scrambled solution, squares holding more
    // than one letter, or another number of clues than its grid has words.
    // Values are checked before they are used, so no input leads outside
    // the bytes.
    static tl::expected<ExchangePuzzle, QString> decode(QByteArrayView bytes);
};

} // namespace gw
