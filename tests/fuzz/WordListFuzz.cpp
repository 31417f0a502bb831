// Word and clue lists imported from text files.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/create/WordListText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace gw;
    using Form = WordListText::Form;
    const QString text = WordListText::decode(fuzz::bytesOf(data, size));
    fuzz::use(WordListText::findUnholdable(text));
    // Lines the import refuses end the run; decode and findUnholdable above run on every input.
    auto lines = WordListText::importLines(text);
    if (!lines)
        return 0;
    WordListText::sortLines(*lines);
    for (const Form form : {Form::Words, Form::Clues, Form::WordsAndClues}) {
        for (const QChar separator : {QLatin1Char(','), QLatin1Char('\t')}) {
            // The last argument varies with the input's size from 0 to 200, so a 450-byte input
            // passes 48.
            const auto rows = WordListText::importRows(*lines, separator, form, int(size % 201));
            std::vector<WordListText::Row> exported;
            // Every imported row is exported again with true as its third field, for all three
            // forms and both separators.
            for (const auto &item : rows)
                exported.push_back({item.word, item.clue, true});
            QStringList out;
            for (const auto &line : WordListText::exportLines(exported, separator, form))
                out << line.text;
            fuzz::use(WordListText::encode(out));
        }
    }
    // The same bytes also go through readFile, by way of a scratch file.
    fuzz::use(WordListText::readFile(fuzz::writeScratch(QStringLiteral("words.txt"), data, size)));
    return 0;
}
