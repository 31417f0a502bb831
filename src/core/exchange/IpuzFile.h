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
// multi-word answer, "3,5"). "notes" holds the bonus question. Texts may
// hold the format's subset of HTML (<i>, <b>, &amp; ...).
class IpuzFile
{
public:
    static constexpr const char *Version = "http://ipuz.org/v2";
    static constexpr const char *Kind = "http://ipuz.org/crossword#1";

    // `origin` names the program that wrote the file.
    static QByteArray encode(const ExchangePuzzle &puzzle, const QString &origin);

    // The cells and numbered clues of a crossword (answers are read from the
    // grid later), the texts without their markup, the author, the
    // copyright and the number of circled and shaded squares. A file
    // wrapped as "ipuz(...)" (JSONP) is read without the wrapper. Refused
    // with a message for anything that is not UTF-8 JSON describing a
    // crossword Gridwright can read: other kinds of puzzle, a grid of
    // another size than its dimensions or larger than 50 × 50, squares or
    // clues of an unknown form, bars between letter squares, clues without
    // numbers, grid numbers that do not run in reading order. Values are
    // checked before they are used, so no input leads outside the grid.
    static tl::expected<ExchangePuzzle, QString> decode(QByteArrayView bytes);

    // A text of the file as plain text: the tags of the format's HTML
    // subset dropped (a line break becomes a space) and character
    // references ("&amp;", "&#8217;") decoded. Anything else, such as a
    // lone "&" or "<", stays as it is.
    static QString plainText(const QString &markup);
    // Plain text as the file holds it: only what plainText() would read as
    // markup is escaped, so that plainText(markedUp(t)) == t.
    static QString markedUp(const QString &plain);
};

} // namespace gw
