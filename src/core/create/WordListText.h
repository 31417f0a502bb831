#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace gw {

// Word and clue lists in text files, one item a line.
class WordListText
{
public:
    enum class Form { Words = 1, Clues = 2, WordsAndClues = 3 };

    struct Item
    {
        QString word;
        QString clue;
    };

    // The non-empty lines of a text, trimmed, each cut to 255 characters.
    static QStringList lines(const QString &text);
    // One line as the import reads it in the given form: the parts before
    // and after the first separator, trimmed.
    static Item parseLine(const QString &line, QChar separator, Form form);
};

} // namespace gw
