#include "tools/cli/CliCommands.h"

#include "core/config/AppSettings.h"
#include "core/create/CreateChecks.h"
#include "core/create/PuzzleFitter.h"
#include "core/create/WordListRecord.h"
#include "core/create/WordListText.h"
#include "core/exchange/PuzzleExchange.h"
#include "core/io/ReceivedFile.h"
#include "core/layout/LayoutLibrary.h"
#include "core/layout/PageLayoutFile.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/render/DocumentWriter.h"
#include "core/render/LayoutImage.h"
#include "core/render/PrintJob.h"
#include "core/render/VectorPageExport.h"
#include "core/shapes/ShapeLibrary.h"
#include "core/shapes/ShapesFile.h"
#include "core/text/Cp1252.h"
#include "core/web/WebPage.h"
#include "print/QPrinterDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <map>
#include <new>
#include <optional>

namespace gw {

namespace {

// Options of the form --name value or --flag, after the command word.
struct Options
{
    std::map<QString, QString> values;
    QStringList flags;
    QStringList positional;
    QString error;

    static Options parse(const QStringList &args, const QStringList &valued, const QStringList &flagNames)
    {
        Options o;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            if (!a.startsWith(QLatin1String("--"))) {
                o.positional.append(a);
                continue;
            }
            const QString name = a.mid(2);
            if (flagNames.contains(name)) {
                o.flags.append(name);
            } else if (valued.contains(name)) {
                if (i + 1 >= args.size()) {
                    o.error = QStringLiteral("option %1 needs a value").arg(a);
                    return o;
                }
                o.values[name] = args[++i];
            } else {
                o.error = QStringLiteral("unknown option %1").arg(a);
                return o;
            }
        }
        return o;
    }

    std::optional<QString> value(const QString &name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool flag(const QString &name) const { return flags.contains(name); }
};

std::optional<long long> number(const QString &text)
{
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? std::optional<long long>(v) : std::nullopt;
}

// A shape from "WxH", a .LAY file or "FILE.DAT:N"; the error text otherwise.
std::optional<ShapeRecord> loadShape(const QString &spec, QString &error)
{
    static const QRegularExpression size(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    if (const auto m = size.match(spec); m.hasMatch()) {
        const int w = m.captured(1).toInt();
        const int h = m.captured(2).toInt();
        if (w < 1 || w > 50 || h < 1 || h > 50) {
            error = QStringLiteral("shape size %1 is outside 1..50").arg(spec);
            return std::nullopt;
        }
        ShapeRecord shape;
        shape.setName(spec);
        shape.setWidth(std::int16_t(w));
        shape.setHeight(std::int16_t(h));
        for (int r = 1; r <= h; ++r)
            for (int c = 1; c <= w; ++c)
                shape.setSquare(r, c, true);
        return shape;
    }
    static const QRegularExpression record(QStringLiteral("^(.*):(\\d+)$"));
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
        error = shape.error().kind == ImportError::Kind::Corrupt
            ? QStringLiteral("%1 is not a puzzle shape file").arg(spec)
            : QStringLiteral("cannot read %1: %2").arg(spec, shape.error().message);
        return std::nullopt;
    }
    return *shape;
}

QString gridText(const PuzzleRecord &r)
{
    QString out;
    for (int row = 1; row <= r.usedGridHeight(); ++row) {
        for (int column = 1; column <= r.usedGridWidth(); ++column) {
            const std::uint8_t cell = r.cellAt(row, column);
            out += cell == 0 ? QChar(u'#') : cell == 0x20 ? QChar(u'.') : Cp1252::decodeByte(cell);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

CliCommands::CliCommands(QTextStream &out, QTextStream &err)
    : m_out(out)
    , m_err(err)
{
}

int CliCommands::fail(const QString &message)
{
    m_err << "gridwright-cli: " << message << '\n';
    return 1;
}

int CliCommands::usageError(const QString &message)
{
    m_err << "gridwright-cli: " << message << '\n';
    return 2;
}

QString CliCommands::usageText()
{
    return QStringLiteral(
        "usage: gridwright-cli COMMAND [ARGUMENTS]\n"
        "\n"
        "Commands:\n"
        "  create --words FILE --shape SHAPE --out COLLECTION [--title TEXT] [--category TEXT]\n"
        "         [--attempts N] [--seed N] [--fit 1..4] [--sep CHAR] [--layout FILE.PAG] [--shrink] [--quick]\n"
        "         [--placement classic|dense]\n"
        "      Fits the words of FILE (one \"word: clue\" a line, UTF-8) into SHAPE (WxH, a .LAY file\n"
        "      or FILE.DAT:N) and appends the chosen fit to COLLECTION.\n"
        "  list COLLECTION\n"
        "      Lists the puzzles of a collection file: number, category, title, words, size, state.\n"
        "  show COLLECTION N\n"
        "      Shows puzzle N (counted from 0): its fields, words, clues and grid.\n"
        "  render COLLECTION N --out FILE [--width PX] [--dpi N] [--answer-key] [--partial-answers WORDS]\n"
        "         [--partial-letters LETTERS] [--skeleton] [--quality Q]\n"
        "      Draws the page of puzzle N into FILE: .png, .jpg, .bmp, .svg or .pdf. A picture is 640\n"
        "      pixels wide unless --width says otherwise, or the page at N dots to the inch with --dpi\n"
        "      (which also sets the resolution of a vector page). --partial-answers shows the letters of\n"
        "      the words given, separated by commas; --partial-letters every square of those letters.\n"
        "  print COLLECTION N [--printer NAME | --pdf FILE] [--answer-key]\n"
        "      Prints the page of puzzle N on the printer NAME or the default printer, or into the PDF\n"
        "      file FILE; without a printer into COLLECTION-N.pdf in the current folder.\n"
        "  export COLLECTION N --out FILE.ipuz|FILE.puz\n"
        "      Writes puzzle N for other crossword programs: ipuz (.ipuz) or Across Lite (.puz).\n"
        "  import FILE.ipuz|FILE.puz --out COLLECTION [--category NAME]\n"
        "      Appends the crossword of an ipuz or Across Lite file to COLLECTION as a generated\n"
        "      puzzle with the default page layout, under NAME (\"Imported\" when not given) and a\n"
        "      title no puzzle of that category has.\n"
        "  shapes list [--library FILE]\n"
        "  shapes export N --out FILE.LAY [--library FILE]\n"
        "  shapes import FILE.LAY [--library FILE]\n"
        "      Lists the shape library (record number and entry), writes shape N to a .LAY file, or adds\n"
        "      the shape of a .LAY file under a name no shape has. The library is GWFLAY.DAT in the data\n"
        "      folder unless --library names another.\n"
        "  layouts list [--library FILE]\n"
        "  layouts export N --out FILE.PAG [--library FILE]\n"
        "  layouts import FILE.PAG [--library FILE]\n"
        "      The same for the page layout library (GWFPAGE.DAT; the default layout is marked).\n"
        "  web COLLECTION N --out FOLDER [--template FILE] [--printable] [--yes]\n"
        "      [--check] [--reveal] [--timer] [--full]\n"
        "      Writes a web page of puzzle N into FOLDER, named after its title: a playable page (the\n"
        "      play file, the player, its files, the sounds and the layout's pictures beside it) or\n"
        "      with --printable a page \"TITLE (printable).htm\" showing the printed page as a JPEG\n"
        "      picture. The page's title is the puzzle's; the other page options are the program's\n"
        "      defaults, except that a playable page offers checking and revealing letters and words\n"
        "      with --check, giving up (every answer shown) with --reveal, a timer with --timer, and all\n"
        "      three with --full. The template is the one that\n"
        "      comes with the program unless --template names another. Every file written is listed,\n"
        "      one a line, the page first. A file already in FOLDER that is not the page's own is\n"
        "      replaced only with --yes; the collection itself never is.\n"
        "  config export FILE\n"
        "  config import FILE\n"
        "      Writes the program's settings to a configuration file, or reads one into them, in the\n"
        "      settings location in use (as PrefLocation.ini beside the program chooses).\n"
        "  help, --help, -h\n"
        "      Shows this text.\n"
        "\n"
        "Exit status: 0 done, 1 the input was refused or a file could not be read or written,\n"
        "2 the command line was wrong.\n");
}

int CliCommands::run(const QStringList &arguments)
{
    // Whatever goes wrong ends in a message and an exit status, never an
    // abort (memory running out on a huge file, for one).
    try {
        return runCommand(arguments);
    } catch (const std::bad_alloc &) {
        m_err << "gridwright-cli: out of memory\n";
    } catch (const std::exception &e) {
        m_err << "gridwright-cli: " << e.what() << '\n';
    }
    return 1;
}

int CliCommands::runCommand(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        m_err << usageText();
        return 2;
    }
    const QString &command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("help") || command == QLatin1String("--help") || command == QLatin1String("-h")) {
        m_out << usageText();
        return 0;
    }
    if (command == QLatin1String("create"))
        return create(rest);
    if (command == QLatin1String("list"))
        return list(rest);
    if (command == QLatin1String("show"))
        return show(rest);
    if (command == QLatin1String("render"))
        return render(rest);
    if (command == QLatin1String("print"))
        return print(rest);
    if (command == QLatin1String("export"))
        return exportPuzzle(rest);
    if (command == QLatin1String("import"))
        return importPuzzle(rest);
    if (command == QLatin1String("shapes"))
        return shapes(rest);
    if (command == QLatin1String("layouts"))
        return layouts(rest);
    if (command == QLatin1String("config"))
        return config(rest);
    if (command == QLatin1String("web"))
        return web(rest);
    m_err << "gridwright-cli: unknown command " << command << "\n\n" << usageText();
    return 2;
}

int CliCommands::create(const QStringList &args)
{
    const Options o = Options::parse(args,
        {QStringLiteral("words"), QStringLiteral("shape"), QStringLiteral("out"), QStringLiteral("title"),
            QStringLiteral("category"), QStringLiteral("attempts"), QStringLiteral("seed"), QStringLiteral("fit"),
            QStringLiteral("sep"), QStringLiteral("layout"), QStringLiteral("placement")},
        {QStringLiteral("shrink"), QStringLiteral("quick")});
    if (!o.error.isEmpty())
        return usageError(o.error);
    if (!o.positional.isEmpty())
        return usageError(QStringLiteral("unexpected argument %1").arg(o.positional.first()));
    const auto wordsFile = o.value(QStringLiteral("words"));
    const auto shapeSpec = o.value(QStringLiteral("shape"));
    const auto outFile = o.value(QStringLiteral("out"));
    if (!wordsFile || !shapeSpec || !outFile)
        return usageError(QStringLiteral("create needs --words FILE, --shape SHAPE and --out COLLECTION"));

    FitOptions fit;
    if (const auto a = o.value(QStringLiteral("attempts"))) {
        const auto n = number(*a);
        if (!n || *n < 1 || *n > 999)
            return usageError(QStringLiteral("--attempts must be a number from 1 to 999"));
        fit.attempts = int(*n);
    }
    if (const auto s = o.value(QStringLiteral("seed"))) {
        bool ok = false;
        fit.seed = s->toULongLong(&ok);
        if (!ok)
            return usageError(QStringLiteral("--seed must be a number"));
    }
    fit.shrink = o.flag(QStringLiteral("shrink"));
    fit.quickBool = o.flag(QStringLiteral("quick"));
    if (const auto p = o.value(QStringLiteral("placement"))) {
        if (*p == QLatin1String("classic"))
            fit.placement = FitPlacement::Classic;
        else if (*p == QLatin1String("dense"))
            fit.placement = FitPlacement::Dense;
        else
            return usageError(QStringLiteral("--placement must be classic or dense"));
    }
    int fitNumber = 1;
    if (const auto k = o.value(QStringLiteral("fit"))) {
        const auto n = number(*k);
        if (!n || *n < 1 || *n > FitSlots::Count)
            return usageError(QStringLiteral("--fit must be 1, 2, 3 or 4"));
        fitNumber = int(*n);
    }
    QChar separator = QLatin1Char(':');
    if (const auto s = o.value(QStringLiteral("sep"))) {
        if (s->size() != 1)
            return usageError(QStringLiteral("--sep must be one character"));
        separator = s->front();
    }

    const auto words = ReceivedFile::read(*wordsFile, WordListText::MaxFileBytes, QStringLiteral("word list"));
    if (!words)
        return fail(QStringLiteral("cannot read %1: %2").arg(*wordsFile, words.error().message));
    // Decoded as the window's import decodes it: UTF-8, else Windows-1252.
    const QString text = WordListText::decode(*words);
    const QStringList lines = WordListText::lines(text);
    if (lines.size() > PuzzleRecord::MaxWords)
        return fail(
            QStringLiteral("%1 holds %2 entries; a puzzle takes at most 200").arg(*wordsFile).arg(lines.size()));
    for (const QString &line : lines) {
        if (!Cp1252::canEncode(line))
            return fail(QStringLiteral("line \"%1\" has characters a puzzle cannot hold").arg(line));
    }

    QString error;
    const auto shape = loadShape(*shapeSpec, error);
    if (!shape)
        return fail(error);
    if (!shape->hasValidSize())
        return fail(QStringLiteral("shape %1 has a size outside 1..50").arg(*shapeSpec));

    PageLayout layout = PageLayout::builtInDefault();
    if (const auto pag = o.value(QStringLiteral("layout"))) {
        const auto loaded = PageLayoutFile::importPag(*pag);
        if (!loaded)
            return fail(loaded.error().kind == ImportError::Kind::Corrupt
                    ? QStringLiteral("%1 is not a page layout file").arg(*pag)
                    : QStringLiteral("cannot read %1: %2").arg(*pag, loaded.error().message));
        layout = *loaded;
    }

    // The record is made from the rows as the word list editor makes it.
    PuzzleRecord record;
    record.resetForNewPuzzle(layout);
    std::vector<WordListRecord::Row> rows;
    for (const QString &line : lines) {
        const auto item = WordListText::parseLine(line, separator, WordListText::Form::WordsAndClues);
        rows.push_back({item.word, item.clue, false, 0});
    }
    WordListRecord::Fields fields;
    fields.title = o.value(QStringLiteral("title")).value_or(QFileInfo(*wordsFile).completeBaseName()).trimmed();
    fields.category = o.value(QStringLiteral("category")).value_or(QString()).trimmed();
    WordListRecord::storeForCreate(record, fields, rows, *shape);
    if (lines.isEmpty())
        return fail(QStringLiteral("there are no words in %1").arg(*wordsFile));
    if (const auto problem = CreateChecks::check(WordListRecord::entries(rows), *shape))
        return fail(QString(problem->message).replace(QLatin1String("\r\n"), QLatin1String(" ")));

    FitSlots slots;
    PuzzleFitter::generateFits(record, *shape, fit, slots);
    const FitSlots::Slot &chosen = slots[fitNumber - 1];
    if (chosen.placedCount == 0)
        return fail(QStringLiteral("fit %1 is empty: no attempt placed a word there").arg(fitNumber));
    PuzzleRecord saved;
    FitSlots::applyFit(chosen, saved, versionLabel(currentProgramVersion()));

    const PuzzleCollectionFile collection(*outFile);
    if (auto ok = collection.appendPuzzles({saved}); !ok)
        return fail(QStringLiteral("cannot write %1: %2").arg(*outFile, ok.error().message));

    m_out << "placed " << chosen.placedCount << " of " << lines.size() << " words\n";
    for (int i = chosen.placedCount + 1; i <= lines.size(); ++i)
        m_out << "excluded: " << saved.word(i) << '\n';
    return 0;
}

int CliCommands::list(const QStringList &args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("usage: gridwright-cli list COLLECTION"));
    const PuzzleCollectionFile collection(args.first());
    if (!QFileInfo(args.first()).isFile())
        return fail(QStringLiteral("cannot read %1: No such file").arg(args.first()));
    // Only the few fields shown are read, so a file of any size lists in
    // little memory.
    const auto ok = collection.summaries();
    if (!ok)
        return fail(QStringLiteral("cannot read %1: %2").arg(args.first(), ok.error().message));
    qint64 n = 0;
    for (const PuzzleCollectionFile::Summary &r : *ok) {
        m_out << n++ << '\t' << r.category << '\t' << r.title << '\t' << r.wordCount << '\t' << r.gridWidth << 'x'
              << r.gridHeight << '\t' << (r.generated ? "generated" : "not generated") << '\n';
    }
    return 0;
}

int CliCommands::readPrintable(const QString &collectionFile, const QString &number, PuzzleRecord &record)
{
    const auto n = gw::number(number);
    if (!n || *n < 0)
        return usageError(QStringLiteral("record number %1 is not a number from 0").arg(number));
    const PuzzleCollectionFile collection(collectionFile);
    const auto count = collection.count();
    if (!count)
        return fail(QStringLiteral("cannot read %1: %2").arg(collectionFile, count.error().message));
    if (*n >= *count)
        return fail(
            QStringLiteral("%1 holds %2 puzzles; there is no record %3").arg(collectionFile).arg(*count).arg(*n));
    const auto read = collection.read(*n);
    if (!read)
        return fail(QStringLiteral("cannot read %1: %2").arg(collectionFile, read.error().message));
    if (!read->canBeOutput())
        return fail(QStringLiteral("A puzzle has never been generated for this word/clue list. Please create the "
                                   "puzzle first"));
    record = *read;
    return 0;
}

namespace {

// The print job of a puzzle of a collection: labels and boxes from its
// layout; pictures named in the layout are looked for beside the collection
// too.
PrintJob commandLineJob(const PuzzleRecord &record, const QString &collectionFile)
{
    PrintJob job = PrintJob::fromLayout(record);
    job.pictureFolder = QFileInfo(collectionFile).absolutePath();
    return job;
}

} // namespace

int CliCommands::render(const QStringList &args)
{
    const Options o = Options::parse(args,
        {QStringLiteral("out"), QStringLiteral("width"), QStringLiteral("partial-letters"), QStringLiteral("quality"),
            QStringLiteral("partial-answers"), QStringLiteral("dpi")},
        {QStringLiteral("answer-key"), QStringLiteral("skeleton")});
    if (!o.error.isEmpty())
        return usageError(o.error);
    if (o.positional.size() != 2 || !o.value(QStringLiteral("out")))
        return usageError(
            QStringLiteral("usage: gridwright-cli render COLLECTION N --out FILE [--width PX] [--dpi N] "
                           "[--answer-key] [--partial-answers WORDS] [--partial-letters LETTERS] [--skeleton] "
                           "[--quality Q]"));
    const QString out = *o.value(QStringLiteral("out"));
    const QString format = QFileInfo(out).suffix().toLower();
    const bool vector = VectorPageExport::handles(out);
    if (!vector && format != QLatin1String("png") && format != QLatin1String("jpg") && format != QLatin1String("bmp"))
        return usageError(
            QStringLiteral("%1: the picture format follows the extension: .png, .jpg, .bmp, .svg or .pdf").arg(out));
    std::optional<int> width;
    if (const auto w = o.value(QStringLiteral("width"))) {
        const auto n = number(*w);
        if (!n || *n < 16 || *n > 20000)
            return usageError(QStringLiteral("--width must be a number from 16 to 20000"));
        width = int(*n);
    }
    std::optional<int> dpi;
    if (const auto d = o.value(QStringLiteral("dpi"))) {
        const auto n = number(*d);
        if (!n || *n < 10 || *n > 1200)
            return usageError(QStringLiteral("--dpi must be a number from 10 to 1200"));
        dpi = int(*n);
    }
    int quality = 100;
    if (const auto q = o.value(QStringLiteral("quality"))) {
        const auto n = number(*q);
        if (!n || *n < 1 || *n > 100)
            return usageError(QStringLiteral("--quality must be a number from 1 to 100"));
        quality = int(*n);
    }
    QStringList partialWords;
    if (const auto words = o.value(QStringLiteral("partial-answers"))) {
        for (const QString &word : words->split(QLatin1Char(','))) {
            if (!word.trimmed().isEmpty())
                partialWords.append(word.trimmed());
        }
        if (partialWords.isEmpty())
            return usageError(QStringLiteral("--partial-answers needs words separated by commas"));
    }
    PuzzleRecord record;
    if (const int refused = readPrintable(o.positional[0], o.positional[1], record))
        return refused;

    PrintJob job = commandLineJob(record, o.positional[0]);
    job.options.answerKey = o.flag(QStringLiteral("answer-key"));
    if (o.flag(QStringLiteral("skeleton")))
        job.options.useBoxes = false;
    if (const auto letters = o.value(QStringLiteral("partial-letters"))) {
        job.options.partialLetters = true;
        job.options.letters = letters->left(25);
    }
    if (!partialWords.isEmpty()) {
        // The words shown, as the partial-answer chooser marks them: every
        // entry whose word is one of them, letter case aside.
        job.options.partialAnswer = true;
        for (const QString &word : partialWords) {
            bool found = false;
            for (int i = 1; i <= record.usedWordCount(); ++i) {
                if (record.word(i).trimmed().compare(word, Qt::CaseInsensitive) == 0) {
                    job.partialSelection[std::size_t(i - 1)] = true;
                    found = true;
                }
            }
            if (!found)
                return fail(QStringLiteral("%1 is not a word of the puzzle").arg(word));
        }
    }
    FileStatus saved;
    if (vector) {
        saved = VectorPageExport::write(out, job, dpi.value_or(VectorPageExport::Dpi));
    } else {
        // At --dpi the page is that many pixels to the inch, lines and fonts
        // keeping their size on paper; --width alone draws at 96 to the inch.
        DocumentWriter writer(dpi.value_or(96), dpi.value_or(96));
        job.attachTo(writer);
        const int pixels = width.value_or(
            dpi ? int(std::lround(PaperSpec::of(record.pageLayout()).pageInches().width() * *dpi)) : 640);
        if (format == QLatin1String("png"))
            saved = writer.savePng(pixels, out);
        else if (format == QLatin1String("jpg"))
            saved = writer.saveJpeg(pixels, quality, out);
        else
            saved = writer.saveBitmap(pixels, out);
    }
    if (!saved)
        return fail(QStringLiteral("cannot write %1: %2").arg(out, saved.error().message));
    m_out << out << '\n';
    for (const QString &warning : job.result().overflowWarnings())
        m_err << warning << '\n';
    return 0;
}

int CliCommands::print(const QStringList &args)
{
    const Options o
        = Options::parse(args, {QStringLiteral("printer"), QStringLiteral("pdf")}, {QStringLiteral("answer-key")});
    if (!o.error.isEmpty())
        return usageError(o.error);
    const auto printerName = o.value(QStringLiteral("printer"));
    auto pdf = o.value(QStringLiteral("pdf"));
    if (o.positional.size() != 2 || (printerName && pdf))
        return usageError(
            QStringLiteral("usage: gridwright-cli print COLLECTION N [--printer NAME | --pdf FILE] [--answer-key]"));
    PuzzleRecord record;
    if (const int refused = readPrintable(o.positional[0], o.positional[1], record))
        return refused;

    QPrinter printer(QPrinter::HighResolution);
    if (printerName) {
        if (!QPrinterInfo::availablePrinterNames().contains(*printerName))
            return fail(QStringLiteral("there is no printer named %1").arg(*printerName));
        printer.setPrinterName(*printerName);
    } else if (!pdf) {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (!standard.isNull())
            printer.setPrinterName(standard.printerName());
        else
            pdf = QStringLiteral("%1-%2.pdf").arg(QFileInfo(o.positional[0]).completeBaseName(), o.positional[1]);
    }
    if (pdf) {
        // The file is made here first, so that a folder that is missing or
        // not writable is reported with the system's reason.
        QFile file(*pdf);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write %1: %2").arg(*pdf, file.errorString()));
        file.close();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*pdf);
    }

    PrintJob job = commandLineJob(record, o.positional[0]);
    job.options.answerKey = o.flag(QStringLiteral("answer-key"));
    printer.setDocName(record.title()); // the title of a PDF
    QPrinterDevice device(printer);
    DocumentWriter writer;
    writer.setPrintDevice(&device);
    writer.setOutputKind(DocumentWriter::Output::Printer);
    job.attachTo(writer);
    writer.execute();
    if (writer.aborted() || printer.printerState() == QPrinter::Error)
        return fail(pdf ? QStringLiteral("cannot write %1").arg(*pdf)
                        : QStringLiteral("printer %1 did not take the page").arg(printer.printerName()));
    m_out << (pdf ? *pdf : QStringLiteral("printed on %1").arg(printer.printerName())) << '\n';
    for (const QString &warning : job.result().overflowWarnings())
        m_err << warning << '\n';
    return 0;
}

int CliCommands::show(const QStringList &args)
{
    if (args.size() != 2)
        return usageError(QStringLiteral("usage: gridwright-cli show COLLECTION N"));
    const auto n = number(args[1]);
    if (!n || *n < 0)
        return usageError(QStringLiteral("record number %1 is not a number from 0").arg(args[1]));
    const PuzzleCollectionFile collection(args.first());
    const auto count = collection.count();
    if (!count)
        return fail(QStringLiteral("cannot read %1: %2").arg(args.first(), count.error().message));
    if (*n >= *count)
        return fail(QStringLiteral("%1 holds %2 puzzles; there is no record %3").arg(args.first()).arg(*count).arg(*n));
    const auto r = collection.read(*n);
    if (!r)
        return fail(QStringLiteral("cannot read %1: %2").arg(args.first(), r.error().message));
    m_out << gridText(*r);
    const int across = std::clamp<int>(r->acrossCount(), 0, r->usedWordCount());
    m_out << "ACROSS\n";
    for (int i = 1; i <= across; ++i)
        m_out << r->clueNumber(i) << ". " << r->clue(i) << " (" << r->word(i) << ")\n";
    m_out << "DOWN\n";
    for (int i = across + 1; i <= r->usedWordCount(); ++i)
        m_out << r->clueNumber(i) << ". " << r->clue(i) << " (" << r->word(i) << ")\n";
    return 0;
}

namespace {

// The settings of the program, for the data folder and the default layout.
std::unique_ptr<AppSettings> programSettings()
{
    ConfigEnvironment env = ConfigEnvironment::fromSystem();
    env.exeName = QStringLiteral("gridwright"); // the program's settings, not a file of the tool's own
    auto settings = std::make_unique<AppSettings>(std::move(env));
    settings->load(SettingsGroup::FilePaths);
    settings->load(SettingsGroup::PageLayouts);
    return settings;
}

} // namespace

namespace {

// A message of the program's windows as one line: its lines joined by
// blanks.
QString oneLine(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return text.split(breaks, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

int CliCommands::config(const QStringList &args)
{
    const bool exporting = args.size() == 2 && args[0] == QLatin1String("export");
    const bool importing = args.size() == 2 && args[0] == QLatin1String("import");
    if (!exporting && !importing)
        return usageError(QStringLiteral("usage: gridwright-cli config export|import FILE"));
    ConfigEnvironment env;
    if (m_settingsEnvironment) {
        env = *m_settingsEnvironment;
    } else {
        env = ConfigEnvironment::fromSystem();
        env.exeName = QStringLiteral("gridwright"); // the program's settings, not a file of the tool's own
    }
    AppSettings settings(std::move(env));
    // Warnings met while reading or writing the settings are shown; the
    // message the transfer stops with is the error.
    settings.setMessageSink([this](const ConfigMessage &m) { m_err << "gridwright-cli: " << oneLine(m.text) << '\n'; });
    if (exporting) {
        // The export saves the settings first, as the program holds them.
        settings.loadAll();
        if (const auto stopped = settings.exportConfiguration(args[1]))
            return fail(oneLine(stopped->text));
    } else if (const auto stopped = settings.importConfiguration(args[1])) {
        return fail(oneLine(stopped->text));
    }
    return 0;
}

int CliCommands::exportPuzzle(const QStringList &args)
{
    const Options o = Options::parse(args, {QStringLiteral("out")}, {});
    if (!o.error.isEmpty())
        return usageError(o.error);
    const auto out = o.value(QStringLiteral("out"));
    if (o.positional.size() != 2 || !out)
        return usageError(QStringLiteral("usage: gridwright-cli export COLLECTION N --out FILE.ipuz|FILE.puz"));
    if (!exchangeFormatOf(*out))
        return usageError(QStringLiteral("%1: the format follows the extension: .ipuz or .puz").arg(*out));
    PuzzleRecord record;
    if (const int refused = readPrintable(o.positional[0], o.positional[1], record))
        return refused;
    if (auto ok = exportPuzzleFile(record, *out); !ok)
        return fail(ok.error().kind == ExchangeError::Kind::Refused
                ? ok.error().message
                : QStringLiteral("cannot write %1: %2").arg(*out, ok.error().message));
    m_out << *out << '\n';
    return 0;
}

int CliCommands::importPuzzle(const QStringList &args)
{
    const Options o = Options::parse(args, {QStringLiteral("out"), QStringLiteral("category")}, {});
    if (!o.error.isEmpty())
        return usageError(o.error);
    const auto out = o.value(QStringLiteral("out"));
    if (o.positional.size() != 1 || !out)
        return usageError(
            QStringLiteral("usage: gridwright-cli import FILE.ipuz|FILE.puz --out COLLECTION [--category NAME]"));
    const QString &file = o.positional.first();
    if (!exchangeFormatOf(file))
        return usageError(QStringLiteral("%1: the format follows the extension: .ipuz or .puz").arg(file));
    // The layout a new puzzle gets in the program.
    const auto settings = programSettings();
    const PageLayout layout = loadPageLayout(
        settings->dataFolder() + QLatin1String(PageLayoutFile::FileName), settings->settings.pageLayouts.defaultPage);
    const auto imported = importPuzzleFile(file, *out, o.value(QStringLiteral("category")).value_or(QString()), layout);
    if (!imported) {
        const ExchangeError &e = imported.error();
        if (e.kind == ExchangeError::Kind::Refused)
            return fail(QStringLiteral("%1: %2").arg(file, e.message));
        if (e.kind == ExchangeError::Kind::Read)
            return fail(QStringLiteral("cannot read %1: %2").arg(file, e.message));
        return fail(QStringLiteral("cannot write %1: %2").arg(*out, e.message));
    }
    // What the collection could not keep of the file.
    for (const QString &warning : imported->warnings)
        m_err << "warning: " << warning << '\n';
    m_out << imported->record << '\t' << imported->category << '\t' << imported->title << '\n';
    return 0;
}

// What differs between the shape and the layout library commands.
struct LibraryKind
{
    const char *command; // "shapes"
    const char *fileName; // the library file in the data folder
    const char *extension; // of the exchange files
    QString corrupt; // the message for a damaged or foreign exchange file
    QString importError; // the start of the message for a file error while importing
    QString addError; // ... while adding to the library
    QString exportError; // ... while exporting
};

int CliCommands::shapes(const QStringList &args)
{
    const LibraryKind kind{"shapes", ShapesFile::FileName, "LAY",
        QStringLiteral("Puzzle shape file is corrupt or incompatible.  Import aborted."),
        QStringLiteral("Could not import puzzle shape due to the following error: "),
        QStringLiteral("Could not add shape due to the following error: "),
        QStringLiteral("Could not export shape due to the following error: ")};
    return libraryCommand<ShapesFile>(args, kind);
}

int CliCommands::layouts(const QStringList &args)
{
    const LibraryKind kind{"layouts", PageLayoutFile::FileName, "PAG",
        QStringLiteral("Page layout file is corrupt or incompatible.  Import aborted."),
        QStringLiteral("Could not import page layout due to the following error: "),
        QStringLiteral("Could not add page layout due to the following error: "),
        QStringLiteral("Could not export page layout due to the following error: ")};
    return libraryCommand<PageLayoutFile>(args, kind);
}

namespace {
QString entryText(const ShapeRecord &shape) { return shapeEntryText(shape); }
QString entryText(const PageLayout &layout) { return layoutEntryText(layout, false); }

FileStatus exportFile(const QString &path, const ShapeRecord &shape) { return ShapesFile::exportLay(path, shape); }
FileStatus exportFile(const QString &path, const PageLayout &layout) { return PageLayoutFile::exportPag(path, layout); }

// The record an import added and its entry text, or the message for why
// nothing was added.
struct Imported
{
    qint64 record = -1;
    QString text;
};

template <typename Error> QString importFailure(const Error &error, const LibraryKind &kind)
{
    switch (error.kind) {
    case Error::Kind::Corrupt:
        return kind.corrupt;
    case Error::Kind::Read:
        return kind.importError + error.message;
    case Error::Kind::Add:
        return kind.addError + error.message;
    }
    return kind.corrupt;
}

// The windows' import: a shape gets a name no shape of the library has, a
// layout is added as it is.
tl::expected<Imported, QString> importInto(
    const ShapesFile &, const QString &library, const QString &file, const LibraryKind &kind)
{
    const ShapeLibrary shapes(library);
    QStringList entries;
    for (const ShapeEntry &e : shapes.list().entries)
        entries.append(e.text);
    const auto imported = shapes.importLay(file, entries);
    if (!imported)
        return tl::unexpected(importFailure(imported.error(), kind));
    return Imported{imported->record, shapeEntryText(imported->shape)};
}

tl::expected<Imported, QString> importInto(
    const PageLayoutFile &layouts, const QString &library, const QString &file, const LibraryKind &kind)
{
    const auto record = importLayout(file, library);
    if (!record)
        return tl::unexpected(importFailure(record.error(), kind));
    const auto layout = layouts.read(*record);
    return Imported{*record, layout ? layoutEntryText(*layout, false) : QString()};
}
} // namespace

template <typename Library> int CliCommands::libraryCommand(const QStringList &args, const LibraryKind &kind)
{
    using Record = typename Library::RecordType;
    const QString usage = QStringLiteral("usage: gridwright-cli %1 list|export N --out FILE.%2|import FILE.%2 "
                                         "[--library FILE]")
                              .arg(QLatin1String(kind.command), QLatin1String(kind.extension));
    if (args.isEmpty())
        return usageError(usage);
    const QString &action = args.first();
    const Options o = Options::parse(args.mid(1), {QStringLiteral("library"), QStringLiteral("out")}, {});
    if (!o.error.isEmpty())
        return usageError(o.error);

    std::unique_ptr<AppSettings> settings;
    QString path;
    if (const auto library = o.value(QStringLiteral("library"))) {
        path = *library;
    } else {
        settings = programSettings();
        path = settings->dataFolder() + QLatin1String(kind.fileName);
    }
    const Library library(path);
    const auto readAll = [&]() -> FileResult<std::vector<Record>> {
        if (!QFileInfo::exists(path))
            return std::vector<Record>{};
        return library.readAll();
    };

    if (action == QLatin1String("list") && o.positional.isEmpty() && !o.value(QStringLiteral("out"))) {
        const auto records = readAll();
        if (!records)
            return fail(QStringLiteral("cannot read %1: %2").arg(path, records.error().message));
        // The default layout is the one new puzzles get: "Default Page" of
        // the data folder's library, or record 0 when there is no such record.
        qint64 marked = -1;
        if constexpr (std::is_same_v<Record, PageLayout>) {
            if (settings && !records->empty()) {
                const qint64 n = settings->settings.pageLayouts.defaultPage;
                marked = n >= 0 && n < qint64(records->size()) ? n : 0;
            }
        }
        qint64 n = 0;
        for (const Record &r : *records) {
            m_out << n << '\t' << entryText(r) << (n == marked ? "\tdefault" : "") << '\n';
            ++n;
        }
        return 0;
    }

    if (action == QLatin1String("export") && o.positional.size() == 1 && o.value(QStringLiteral("out"))) {
        const auto n = number(o.positional.first());
        if (!n || *n < 0)
            return usageError(QStringLiteral("record number %1 is not a number from 0").arg(o.positional.first()));
        const auto count = library.count();
        if (!count)
            return fail(QStringLiteral("cannot read %1: %2").arg(path, count.error().message));
        if (*n >= *count)
            return fail(QStringLiteral("%1 holds %2 records; there is no record %3").arg(path).arg(*count).arg(*n));
        const auto record = library.read(*n);
        if (!record)
            return fail(QStringLiteral("cannot read %1: %2").arg(path, record.error().message));
        const QString out = *o.value(QStringLiteral("out"));
        if (auto ok = exportFile(out, *record); !ok)
            return fail(kind.exportError + ok.error().message);
        m_out << out << '\n';
        return 0;
    }

    if (action == QLatin1String("import") && o.positional.size() == 1 && !o.value(QStringLiteral("out"))) {
        const auto imported = importInto(library, path, o.positional.first(), kind);
        if (!imported)
            return fail(imported.error());
        m_out << imported->record << '\t' << imported->text << '\n';
        return 0;
    }
    return usageError(usage);
}

} // namespace gw

namespace gw {

namespace {

// A page's file name from a puzzle's title: without the characters a file
// name or a page's address must not hold. The printable page has a name of
// its own, so the two kinds of page of one puzzle live side by side.
QString pageNameOf(const QString &title, bool printable)
{
    QString name = title;
    static const QString refused = QStringLiteral("\"#*/<>?|\\:");
    name.removeIf([](QChar c) { return refused.contains(c) || c.unicode() < 0x20; });
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return (name.isEmpty() ? QStringLiteral("puzzle") : name)
        + (printable ? QStringLiteral(" (printable).htm") : QStringLiteral(".htm"));
}

} // namespace

int CliCommands::web(const QStringList &args)
{
    const Options o = Options::parse(args, {QStringLiteral("out"), QStringLiteral("template")},
        {QStringLiteral("printable"), QStringLiteral("yes"), QStringLiteral("check"), QStringLiteral("reveal"),
            QStringLiteral("timer"), QStringLiteral("full")});
    if (!o.error.isEmpty())
        return usageError(o.error);
    const auto out = o.value(QStringLiteral("out"));
    if (o.positional.size() != 2 || !out)
        return usageError(QStringLiteral(
            "usage: gridwright-cli web COLLECTION N --out FOLDER [--template FILE] [--printable] [--yes] "
            "[--check] [--reveal] [--timer] [--full]"));
    PuzzleRecord record;
    if (const int refused = readPrintable(o.positional[0], o.positional[1], record))
        return refused;

    ConfigEnvironment env;
    if (m_settingsEnvironment) {
        env = *m_settingsEnvironment;
    } else {
        env = ConfigEnvironment::fromSystem();
        env.exeName = QStringLiteral("gridwright");
    }
    const AppSettings settings(env);
    const Settings &defaults = settings.defaults();
    const bool printable = o.flag(QStringLiteral("printable"));
    const QString programFolder = QDir(env.programFolder).absolutePath() + QLatin1Char('/');

    WebPage::Job job;
    job.kind = printable ? WebPage::Kind::Printable : WebPage::Kind::Playable;
    job.html = defaults.html;
    if (const QString title = record.title().trimmed(); !title.isEmpty())
        job.html.webTitle = title;
    const bool full = o.flag(QStringLiteral("full"));
    job.html.showCheckPuzzleButton = full || o.flag(QStringLiteral("check"));
    job.html.showIGiveUpButton = full || o.flag(QStringLiteral("reveal"));
    job.html.showGameTimer = full || o.flag(QStringLiteral("timer"));
    job.puzzleOptions = defaults.puzzleOptions;
    job.jpegQuality = defaults.graphics.jpegQuality;
    job.programFolder = programFolder;
    job.dataFolder = QFileInfo(o.positional[0]).absolutePath() + QLatin1Char('/');
    job.programName = env.programName;
    job.templateFile
        = o.value(QStringLiteral("template"))
              .value_or(programFolder + (printable ? WebPage::PrintableTemplateName : WebPage::PlayableTemplateName));
    job.pageFile = QDir(*out).absoluteFilePath(pageNameOf(record.title(), printable));
    if (WebPage::isTemplateFile(job.pageFile, {job.templateFile}))
        return fail(QStringLiteral("%1 is the template; choose another folder").arg(job.pageFile));

    PrintJob printJob = commandLineJob(record, o.positional[0]);
    job.record = record;
    job.acrossLabel = printJob.acrossLabel;
    job.downLabel = printJob.downLabel;
    job.collectionFile = o.positional[0];
    job.selectedRecord = o.positional[1].toLongLong();
    // A command line asks nothing: a missing picture is left out and said.
    job.isPicture = LayoutImage::isPicture;
    DocumentWriter writer;
    printJob.attachTo(writer);
    job.renderPicture = [&writer](int width, int quality) { return writer.jpegBytes(width, quality); };
    const auto plan = WebPage::plan(job);
    if (!plan)
        return fail(oneLine(plan.error().text));
    if (!plan->replaces.isEmpty() && !o.flag(QStringLiteral("yes")))
        return fail(oneLine(WebPage::replaceRefusal(plan->replaces, job.programName).text)
            + QStringLiteral(" (--yes replaces them)"));
    const auto made = WebPage::write(job, *plan);
    if (!made)
        return fail(oneLine(made.error().text));
    // What was written, one file a line, the page first.
    for (const QString &file : made->files)
        m_out << file << '\n';
    for (const QString &left : made->picturesLeftOut)
        m_err << "gridwright-cli: picture not copied: " << left << '\n';
    for (const QString &warning : printJob.result().overflowWarnings())
        m_err << warning << '\n';
    return 0;
}

} // namespace gw
