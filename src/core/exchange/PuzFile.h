#pragma once

#include "core/exchange/ExchangePuzzle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <tl/expected.hpp>

namespace gw {

// Across Lite's binary .puz file (offsets in PuzFormat.h): written as
// version 1.3 with Windows-1252 text, read in versions 1.x (Windows-1252)
// and 2.0 (UTF-8). Squares outside the shape and squares without a letter
// both become blocks.
class PuzFile
{
public:
    // The file's bytes with its four checksums. Refused, naming the word or
    // clue, when a text or a letter has a character Windows-1252 lacks or a
    // control character, or a grid letter is ".", ":" or "-", which the
    // format reserves.
    static tl::expected<QByteArray, QString> encode(const ExchangePuzzle &puzzle);

    // The cells (a block, "." or the diagramless ":", becomes a square
    // without a letter), the clues numbered as the grid's runs, the texts
    // and the circled squares. Bytes before the header are passed over.
    // Refused with a message for a file that is not a .puz puzzle, is cut
    // short, has a wrong header or file checksum, a grid larger than
    // 50 × 50, no solution or a scrambled one, squares its rebus table marks
    // as holding more than one letter, or another number of clues than its
    // grid has words. Values are checked before they are used, so no input
    // leads outside the bytes.
    static tl::expected<ExchangePuzzle, QString> decode(QByteArrayView bytes);
};

} // namespace gw
