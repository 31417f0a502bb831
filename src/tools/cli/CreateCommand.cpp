/*
 * Implements the create command. Its constructor declares only options, so run refuses any
 * positional word. execute first checks every option value and exits with code 2 on the first bad
 * one, then reads and checks the word list, loads the shape and the page layout, and stores the
 * rows in a fresh record. The fitter then fills the fit slots, the chosen slot is applied to a new
 * record, and that record is appended to the collection. Failures from this point on exit with
 * code 1.
 */
#include "tools/cli/CreateCommand.h"

#include "core/create/CreateChecks.h"
#include "core/create/PuzzleFitter.h"
#include "core/create/WordListRecord.h"
#include "core/create/WordListText.h"
#include "core/io/ReceivedFile.h"
#include "core/layout/PageLayoutFile.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/shapes/ShapesFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace gw {

namespace {

// A shape from "WxH" (every square of the rectangle), a .LAY file or
// "FILE.DAT:N"; the error text otherwise.
std::optional<ShapeRecord> loadShape(const QString &spec, QString &error)
{
    // "WxH" with either case of x, for example "15x10", gives a 15-wide, 10-high rectangle.
    static const QRegularExpression size(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    if (const auto m = size.match(spec); m.hasMatch()) {
        const int w = m.captured(1).toInt();
        const int h = m.captured(2).toInt();
        // The size is checked before the ShapeRecord is built, because the width and height are
        // narrowed to int16_t.
        if (w < 1 || w > 50 || h < 1 || h > 50) {
            error = QStringLiteral("shape size %1 is outside 1..50").arg(spec);
            return std::nullopt;
        }
        ShapeRecord shape;
        shape.setName(spec);
        shape.setWidth(std::int16_t(w));
        shape.setHeight(std::int16_t(h));
        // Rows and columns are counted from 1 in setSquare.
        for (int r = 1; r <= h; ++r)
            for (int c = 1; c <= w; ++c)
                shape.setSquare(r, c, true);
        return shape;
    }
    static const QRegularExpression record(QStringLiteral("^(.*):(\\d+)$"));
    // The greedy (.*) takes everything up to the last colon, so "C:\\s.dat:2" reads record 2 of
    // "C:\\s.dat". A spec that names an existing file is read as a .LAY file even if it ends in
    // ":N".
    if (const auto m = record.match(spec); m.hasMatch() && !QFileInfo::exists(spec)) {
        const auto shape = ShapesFile(m.captured(1)).read(m.captured(2).toLongLong());
        if (!shape) {
            error = QStringLiteral("cannot read shape %1 of %2: %3")
                        .arg(m.captured(2), m.captured(1), shape.error().message);
            return std::nullopt;
        }
        return *shape;
    }
    const auto shape = ShapesFile::importLay(spec);
    if (!shape) {
        // A Corrupt import error gets its own message; other errors show the reader's message.
        error = shape.error().kind == ImportError::Kind::Corrupt
            ? QStringLiteral("%1 is not a puzzle shape file").arg(spec)
            : QStringLiteral("cannot read %1: %2").arg(spec, shape.error().message);
        return std::nullopt;
    }
    return *shape;
}

} // namespace

CreateCommand::CreateCommand()
    : Command(QStringLiteral("create"),
        QStringLiteral("Fits a word list into a shape and appends the puzzle to a collection."),
        QStringLiteral("create --words FILE --shape SHAPE --out COLLECTION [--title TEXT] [--category TEXT] "
                       "[--attempts N] [--seed N] [--fit 1..4] [--sep CHAR] [--layout FILE.PAG] [--shrink] "
                       "[--quick] [--placement classic|dense] [--seconds S]"),
        {QStringLiteral("create --words FILE --shape SHAPE --out COLLECTION [--title TEXT] [--category TEXT]"),
            QStringLiteral("       [--attempts N] [--seed N] [--fit 1..4] [--sep CHAR] [--layout FILE.PAG] "
                           "[--shrink] [--quick]"),
            QStringLiteral("       [--placement classic|dense] [--seconds S]")},
        {QStringLiteral("Fits the words of FILE (one \"word: clue\" a line, UTF-8) into SHAPE (WxH, a .LAY file"),
            QStringLiteral("or FILE.DAT:N) and appends the chosen fit to COLLECTION. With --seconds, Dense searches"),
            QStringLiteral("for S seconds (0.1 to 600) on every core instead of making a number of attempts.")})
{
    using C = Completion;
    // None of these options is required by the parser; execute refuses a line missing --words,
    // --shape or --out.
    addOption(QStringLiteral("words"), QStringLiteral("the word list: one \"word: clue\" a line"),
        QStringLiteral("FILE"), C::Files);
    addOption(QStringLiteral("shape"), QStringLiteral("WxH, a .LAY file or FILE.DAT:N (record N of a shape library)"),
        QStringLiteral("SHAPE"), C::Files);
    addOption(QStringLiteral("out"), QStringLiteral("the collection the puzzle is appended to"),
        QStringLiteral("COLLECTION"), C::Files);
    addOption(QStringLiteral("title"), QStringLiteral("the puzzle's title (the word list's name unless given)"),
        QStringLiteral("TEXT"));
    addOption(QStringLiteral("category"), QStringLiteral("the puzzle's category"), QStringLiteral("TEXT"));
    addOption(QStringLiteral("attempts"), QStringLiteral("how many fits are tried, 1 to 999"), QStringLiteral("N"));
    addOption(QStringLiteral("seed"), QStringLiteral("the start of the random choices, for the same fit again"),
        QStringLiteral("N"));
    addOption(QStringLiteral("fit"), QStringLiteral("which of the four best fits is kept (1 unless given)"),
        QStringLiteral("1..4"), C::Words,
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    addOption(QStringLiteral("sep"), QStringLiteral("the character between word and clue (: unless given)"),
        QStringLiteral("CHAR"));
    addOption(QStringLiteral("layout"), QStringLiteral("the page layout (the built-in one unless given)"),
        QStringLiteral("FILE.PAG"), C::Files);
    addOption(QStringLiteral("shrink"), QStringLiteral("the grid shrinks to the squares the words use"));
    addOption(QStringLiteral("quick"), QStringLiteral("a quicker, less thorough fit"));
    addOption(QStringLiteral("placement"), QStringLiteral("how the words are placed (classic unless given)"),
        QStringLiteral("classic|dense"), C::Words, {QStringLiteral("classic"), QStringLiteral("dense")});
    addOption(QStringLiteral("seconds"),
        QStringLiteral("with --placement dense: search for S seconds (0.1 to 600) on every core"), QStringLiteral("S"));
}

int CreateCommand::execute(const QCommandLineParser &o, CommandContext &context)
{
    // Returns nullopt for an option that was not given, so unset is told apart from an empty
    // value.
    const auto value = [&o](const char *name) {
        const QString option = QLatin1String(name);
        return o.isSet(option) ? std::optional<QString>(o.value(option)) : std::nullopt;
    };
    const auto wordsFile = value("words");
    const auto shapeSpec = value("shape");
    const auto outFile = value("out");
    if (!wordsFile || !shapeSpec || !outFile)
        return usageError(context, QStringLiteral("create needs --words FILE, --shape SHAPE and --out COLLECTION"));

    FitOptions fit;
    if (const auto a = value("attempts")) {
        const auto n = commandLineNumber(*a);
        // For example, "0", "1000" and "ten" are all refused.
        if (!n || *n < 1 || *n > 999)
            return usageError(context, QStringLiteral("--attempts must be a number from 1 to 999"));
        fit.attempts = int(*n);
    }
    if (const auto s = value("seed")) {
        bool ok = false;
        fit.seed = s->toULongLong(&ok);
        if (!ok)
            return usageError(context, QStringLiteral("--seed must be a number"));
    }
    fit.shrink = o.isSet(QStringLiteral("shrink"));
    fit.quickBool = o.isSet(QStringLiteral("quick"));
    if (const auto p = value("placement")) {
        if (*p == QLatin1String("classic"))
            fit.placement = FitPlacement::Classic;
        else if (*p == QLatin1String("dense"))
            fit.placement = FitPlacement::Dense;
        else
            return usageError(context, QStringLiteral("--placement must be classic or dense"));
    }
    // --seconds is checked after --placement has been read, so their order on the command line
    // does not matter.
    if (const auto t = value("seconds")) {
        bool ok = false;
        const double seconds = t->toDouble(&ok);
        // The negated range test also refuses NaN, since every comparison with it is false.
        if (!ok || !(seconds >= 0.1 && seconds <= 600))
            return usageError(context, QStringLiteral("--seconds must be a number from 0.1 to 600"));
        if (fit.placement != FitPlacement::Dense)
            return usageError(context, QStringLiteral("--seconds needs --placement dense"));
        fit.seconds = seconds;
    }
    int fitNumber = 1;
    if (const auto k = value("fit")) {
        const auto n = commandLineNumber(*k);
        if (!n || *n < 1 || *n > FitSlots::Count)
            return usageError(context, QStringLiteral("--fit must be 1, 2, 3 or 4"));
        fitNumber = int(*n);
    }
    QChar separator = QLatin1Char(':');
    if (const auto s = value("sep")) {
        // A character outside the Basic Multilingual Plane is two UTF-16 units in a QString and is
        // refused here.
        if (s->size() != 1)
            return usageError(context, QStringLiteral("--sep must be one character"));
        separator = s->front();
    }

    // The file is read with a byte cap before any decoding.
    const auto words = ReceivedFile::read(*wordsFile, WordListText::MaxFileBytes, QStringLiteral("word list"));
    if (!words)
        return fail(context, QStringLiteral("cannot read %1: %2").arg(*wordsFile, words.error().message));
    // Decoded and checked as the window's import reads a file: UTF-8, else
    // Windows-1252; a character a puzzle cannot hold refuses the list. The
    // lines keep the file's order.
    const QString text = WordListText::decode(*words);
    const QStringList lines = WordListText::lines(text);
    if (lines.size() > WordListText::MaxRows)
        return fail(context,
            QStringLiteral("%1 holds %2 entries; a puzzle takes at most 200").arg(*wordsFile).arg(lines.size()));
    if (const auto bad = WordListText::findUnholdable(text)) {
        // The message names the first line holding the character, or only the character when no
        // line contains it.
        const auto line
            = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(bad->character); });
        return fail(context,
            QStringLiteral("line \"%1\" has characters a puzzle cannot hold")
                .arg(line != lines.end() ? *line : bad->character));
    }

    QString error;
    const auto shape = loadShape(*shapeSpec, error);
    if (!shape)
        return fail(context, error);
    // This check covers shapes from .LAY files and libraries; "WxH" was already range-checked in
    // loadShape.
    if (!shape->hasValidSize())
        return fail(context, QStringLiteral("shape %1 has a size outside 1..50").arg(*shapeSpec));

    // The built-in layout is kept unless --layout gives a page layout file that loads.
    PageLayout layout = PageLayout::builtInDefault();
    if (const auto pag = value("layout")) {
        const auto loaded = PageLayoutFile::importPag(*pag);
        if (!loaded)
            return fail(context,
                loaded.error().kind == ImportError::Kind::Corrupt
                    ? QStringLiteral("%1 is not a page layout file").arg(*pag)
                    : QStringLiteral("cannot read %1: %2").arg(*pag, loaded.error().message));
        layout = *loaded;
    }

    // The rows as the window's import makes them, written into the record
    // as the word list editor's Create writes them.
    std::vector<WordListRecord::Row> rows;
    for (const WordListText::Item &item :
        WordListText::importRows(lines, separator, WordListText::Form::WordsAndClues, 0))
        rows.push_back({item.word, item.clue, false, 0});
    PuzzleRecord record;
    record.resetForNewPuzzle(layout);
    WordListRecord::Fields fields;
    // For "animals.list.txt", completeBaseName gives "animals.list"; the title is trimmed either
    // way.
    fields.title = value("title").value_or(QFileInfo(*wordsFile).completeBaseName()).trimmed();
    fields.category = value("category").value_or(QString()).trimmed();
    WordListRecord::storeForCreate(record, fields, rows, *shape);
    // The empty check follows storeForCreate, but the record is local, so a failure here leaves no
    // trace.
    if (lines.isEmpty())
        return fail(context, QStringLiteral("there are no words in %1").arg(*wordsFile));
    // The check's message has its CRLF breaks replaced so it prints on one line.
    if (const auto problem = CreateChecks::check(WordListRecord::entries(rows), *shape))
        return fail(context, QString(problem->message).replace(QLatin1String("\r\n"), QLatin1String(" ")));

    FitSlots slots;
    PuzzleFitter::generateFits(record, *shape, fit, slots);
    // fitNumber was range-checked above, so it selects slot 0 to 3.
    const FitSlots::Slot &chosen = slots[fitNumber - 1];
    if (chosen.placedCount == 0)
        return fail(context,
            fitNumber == 1 ? QStringLiteral("fit 1 is empty: no attempt placed a word")
                           : QStringLiteral("fit %1 is empty: the run found no other different fit").arg(fitNumber));
    PuzzleRecord saved;
    // The fit is applied to a fresh record stamped with the program's version label, and only that
    // record is written.
    FitSlots::applyFit(chosen, saved, versionLabel(currentProgramVersion()));

    const PuzzleCollectionFile collection(*outFile);
    // Only this one puzzle is appended to the collection.
    if (auto ok = collection.appendPuzzles({saved}); !ok)
        return fail(context, QStringLiteral("cannot write %1: %2").arg(*outFile, ok.error().message));

    context.out << "placed " << chosen.placedCount << " of " << lines.size() << " words\n";
    // The words numbered after the placed count, counting from 1, are printed as excluded; with 10
    // lines and 8 placed, words 9 and 10 are printed.
    for (int i = chosen.placedCount + 1; i <= lines.size(); ++i)
        context.out << "excluded: " << saved.word(i) << '\n';
    return 0;
}

} // namespace gw
