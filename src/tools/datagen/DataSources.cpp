/*
 * Turns the text sources of the shipped data into binary data files, and draws the sample and
 * congratulation pictures. Shape and layout sources are read line by line through readLines and
 * tokens and collected into records. Only after the whole source has parsed is the output removed
 * and rewritten, so a parse error leaves an existing output file as it was. buildPuzzles reads the
 * shape and layout files those two produce, finds each puzzle's shape and layout there by name,
 * checks and fits the words, and writes the first fit of each into a puzzle collection. The
 * pictures use fixed random seeds, so the same calls draw the same images.
 */
#include "tools/datagen/DataSources.h"

#include "core/create/CreateChecks.h"
#include "core/create/PuzzleFitter.h"
#include "core/create/WordListText.h"
#include "core/layout/PageLayoutFile.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/shapes/ShapesFile.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <map>

namespace gw {

namespace {

bool readLines(const QString &path, QStringList &lines, QString &error)
{
    // error is set only on failure, with the path and the device's reason; lines is left untouched
    // then.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    // Splitting on '\n' and then dropping every '\r' reads Unix and Windows line ends alike. A
    // file ending in a newline yields a final empty line.
    lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : lines)
        l.remove(QLatin1Char('\r'));
    return true;
}

QString where(const QString &path, int line)
{
    // Prefix for messages: the file name without its folder and the 1-based line, e.g. index 4 of
    // shapes.txt gives "shapes.txt:5: ".
    return QStringLiteral("%1:%2: ").arg(QFileInfo(path).fileName()).arg(line + 1);
}

// Words of a line; "quoted text" is one word, with \n for a line break.
QStringList tokens(const QString &line)
{
    QStringList out;
    QString current;
    bool quoted = false;
    // any marks that a word has begun even while it is still empty, so "" yields one empty word
    // instead of nothing.
    bool any = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A closing quote ends the quoting but not the word: characters right after it join
            // the same word, e.g. a"b c"d is the single word "ab cd".
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < line.size() && line.at(i + 1) == u'n') {
                // Inside quotes \n becomes a CR LF pair; outside quotes a backslash is an ordinary
                // character.
                current += QStringLiteral("\r\n");
                ++i;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !current.isEmpty())
                out.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // An unclosed quote runs to the end of the line, and its word is still kept.
    if (any || !current.isEmpty())
        out.append(current);
    return out;
}

ShapeRecord generated(const QString &kind, int n, int extra, const QString &name)
{
    ShapeRecord s;
    s.setName(name);
    s.setWidth(std::int16_t(n));
    s.setHeight(std::int16_t(n));
    // m is the centre in 1-based squares, e.g. n = 5 gives m = 3, so the middle square has dr = dc
    // = 0.
    const double m = (n + 1) / 2.0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const double dr = r - m;
            const double dc = c - m;
            const double radius = n / 2.0;
            bool on = true;
            // Each kind decides one square; "square" matches none of these tests and keeps every
            // square on. circle: within radius n/2 of the centre, so for n = 5 the corners (4 + 4
            // = 8 > 6.25) are off. diamond: dr and dc summing to at most (n-1)/2, so for n = 5 the
            // tips reach the middles of the edges. frame: a border extra squares thick. ring: the
            // circle minus squares within extra/2 of the centre.
            if (kind == QLatin1String("circle"))
                on = dr * dr + dc * dc <= radius * radius;
            else if (kind == QLatin1String("diamond"))
                on = std::abs(dr) + std::abs(dc) <= (n - 1) / 2.0;
            else if (kind == QLatin1String("frame"))
                on = r <= extra || c <= extra || r > n - extra || c > n - extra;
            else if (kind == QLatin1String("ring"))
                on = dr * dr + dc * dc <= radius * radius && dr * dr + dc * dc > (extra / 2.0) * (extra / 2.0);
            s.setSquare(r, c, on);
        }
    }
    return s;
}

} // namespace

bool DataSources::buildShapes(const QString &source, const QString &out, QString &error)
{
    QStringList lines;
    if (!readLines(source, lines, error))
        return false;
    std::vector<ShapeRecord> shapes;
    QString artName;
    QStringList art;
    // artLine keeps the line of the "shape" header, so a size error points at that line rather
    // than at the line that ended the block.
    int artLine = 0;
    // Closes the open art block, if any. It returns true when no block is open, so it can be
    // called at every possible block boundary.
    const auto finishArt = [&]() {
        if (artName.isEmpty())
            return true;
        const int h = int(art.size());
        int w = 0;
        for (const QString &row : art)
            w = std::max(w, int(row.size()));
        // The 5..49 limit applies to both the widest row and the row count, e.g. a block of 4 rows
        // is refused whatever its width.
        if (w < 5 || w > 49 || h < 5 || h > 49) {
            error = where(source, artLine)
                + QStringLiteral("shape %1 is %2x%3; shapes are 5..49 each way").arg(artName).arg(w).arg(h);
            return false;
        }
        ShapeRecord s;
        s.setName(artName);
        s.setWidth(std::int16_t(w));
        s.setHeight(std::int16_t(h));
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < art[r].size(); ++c)
                s.setSquare(r + 1, c + 1, art[r].at(c) == u'#');
        shapes.push_back(s);
        // Clearing artName closes the block, so later lines are not taken as its rows.
        artName.clear();
        art.clear();
        return true;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('#')) && !artName.isEmpty() && !line.contains(QLatin1Char(' '))) {
            art.append(line);
            continue;
        }
        // Blank lines and // comments end an open block. A block also ends at the next line that
        // is not a row, or at the end of input.
        if (line.isEmpty() || line.startsWith(QLatin1String("//"))) {
            if (!finishArt())
                return false;
            continue;
        }
        // While a shape block is open, a line starting with '.' or '#' is one of its rows.
        if (!artName.isEmpty() && (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('#')))) {
            art.append(line);
            continue;
        }
        if (!finishArt())
            return false;
        const QStringList t = tokens(line);
        const QString kind = t.value(0);
        if (kind == QLatin1String("shape") && t.size() >= 2) {
            // The name is every token after the keyword joined by single spaces, e.g. "shape Big
            // Star" names it "Big Star". A bare "shape" with no name falls through and is refused
            // below as an unknown kind.
            artName = t.mid(1).join(u' ');
            artLine = i;
            continue;
        }
        bool okN = false;
        // frame and ring read a second number before the name, e.g. "ring 21 7 Donut" gives n =
        // 21, extra = 7 and the name "Donut". The other kinds take the name from the third token
        // on.
        const int n = t.value(1).toInt(&okN);
        const bool twoNumbers = kind == QLatin1String("frame") || kind == QLatin1String("ring");
        bool okExtra = true;
        const int extra = twoNumbers ? t.value(2).toInt(&okExtra) : 0;
        const QString name = t.mid(twoNumbers ? 3 : 2).join(u' ');
        const QStringList kinds{QStringLiteral("square"), QStringLiteral("circle"), QStringLiteral("diamond"),
            QStringLiteral("frame"), QStringLiteral("ring")};
        // Refused: an unknown kind, an unreadable number, a missing name, or n outside 5..49; the
        // message quotes the trimmed line.
        if (!kinds.contains(kind) || !okN || !okExtra || name.isEmpty() || n < 5 || n > 49) {
            error = where(source, i) + QStringLiteral("cannot read \"%1\"").arg(line);
            return false;
        }
        shapes.push_back(generated(kind, n, extra, name));
    }
    // The last block may end at the end of input without a blank line after it.
    if (!finishArt())
        return false;
    // The old output goes only after the whole source has parsed. Shapes are then appended in
    // source order, and the first failed append stops with its message.
    QFile::remove(out);
    const ShapesFile file(out);
    for (const ShapeRecord &s : shapes) {
        if (auto ok = file.append(s); !ok) {
            error = ok.error().message;
            return false;
        }
    }
    return true;
}

namespace {

bool parseColor(const QString &text, LayoutColor &color)
{
    // Accepts only "#RRGGBB", e.g. "#FF8000" gives 0x0080FF.
    if (!text.startsWith(QLatin1Char('#')) || text.size() != 7)
        return false;
    bool ok = false;
    const uint rgb = text.mid(1).toUInt(&ok, 16);
    // Layout colours are 0x00BBGGRR.
    color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    // color is assigned even when the hex digits fail to read; the false result is what tells
    // callers not to use it.
    return ok;
}

} // namespace

bool DataSources::buildLayouts(const QString &source, const QString &out, QString &error)
{
    QStringList lines;
    if (!readLines(source, lines, error))
        return false;
    // Kind names are looked up after lowercasing, so "Title" and "TITLE" also match "title".
    const std::map<QString, ObjKind> kinds = {
        {QStringLiteral("title"), ObjKind::Title},
        {QStringLiteral("puzzle"), ObjKind::Puzzle},
        {QStringLiteral("downheader"), ObjKind::DownHeader},
        {QStringLiteral("acrossheader"), ObjKind::AcrossHeader},
        {QStringLiteral("downclues"), ObjKind::DownClues},
        {QStringLiteral("acrossclues"), ObjKind::AcrossClues},
        {QStringLiteral("wordlist"), ObjKind::WordList},
        {QStringLiteral("bonus"), ObjKind::BonusQuestion},
        {QStringLiteral("combinedclues"), ObjKind::CombinedClues},
        {QStringLiteral("text"), ObjKind::Text},
        {QStringLiteral("image"), ObjKind::Image},
        {QStringLiteral("rectangle"), ObjKind::Rectangle},
        {QStringLiteral("circle"), ObjKind::Circle},
    };
    struct Paper
    {
        const char *name;
        double w, h;
        bool inches;
    };
    // Paper sizes are given portrait: the first three in inches, the ISO sizes in centimetres.
    // Names must match exactly, including case.
    static const Paper papers[] = {{"Letter", 8.5, 11, true}, {"Legal", 8.5, 14, true}, {"Executive", 7.25, 10.5, true},
        {"A4", 21, 29.7, false}, {"A5", 14.8, 21, false}, {"B5", 18.2, 25.7, false}};
    std::vector<PageLayout> layouts;
    PageLayout layout;
    // open is true between a "layout" line and its "end"; any other line outside such a block is
    // an error.
    bool open = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList t = tokens(lines[i].trimmed());
        if (t.isEmpty() || t[0].startsWith(QLatin1String("//")))
            continue;
        const auto fail = [&](const QString &why) {
            error = where(source, i) + why;
            return false;
        };
        if (t[0] == QLatin1String("layout")) {
            // A new "layout" line restarts from a fresh portrait layout at zoom 1. If the previous
            // block had no "end", its layout is dropped.
            layout = PageLayout();
            layout.setLayoutName(t.mid(1).join(u' '));
            layout.setPortrait(true);
            layout.setDesignZoom(1);
            open = true;
            continue;
        }
        if (!open)
            return fail(QStringLiteral("outside a layout block"));
        if (t[0] == QLatin1String("paper")) {
            bool found = false;
            for (const Paper &p : papers) {
                if (t.value(1) == QLatin1String(p.name)) {
                    layout.setPaperName(QLatin1String(p.name));
                    layout.setUseInches(p.inches);
                    // Width and height follow the current orientation, so "landscape" may come
                    // before or after "paper", e.g. landscape Letter gives 11 by 8.5 either way.
                    layout.setPageWidth(layout.portrait() ? p.w : p.h);
                    layout.setPageHeight(layout.portrait() ? p.h : p.w);
                    found = true;
                }
            }
            if (!found)
                return fail(QStringLiteral("unknown paper %1").arg(t.value(1)));
        } else if (t[0] == QLatin1String("landscape")) {
            layout.setPortrait(false);
            // Puts the longer side across whatever the current sizes are, so repeating "landscape"
            // changes nothing.
            const double w = layout.pageWidth();
            layout.setPageWidth(std::max(w, layout.pageHeight()));
            layout.setPageHeight(std::min(w, layout.pageHeight()));
        } else if (t[0] == QLatin1String("zoom")) {
            // Zoom is clamped to 1..3; a value that is not a number reads as 0 and becomes 1.
            layout.setDesignZoom(std::int16_t(std::clamp(t.value(1).toInt(), 1, 3)));
        } else if (t[0] == QLatin1String("object")) {
            const auto kind = kinds.find(t.value(1).toLower());
            // An object line needs a known kind and at least four more tokens for its bounds. Any
            // of them that is not a number reads as 0.
            if (kind == kinds.end() || t.size() < 6)
                return fail(QStringLiteral("an object needs a kind and four numbers"));
            const int zoom = layout.designZoom();
            // The object is made with the zoom and units set so far, so zoom and paper lines only
            // affect objects that come after them.
            const int ppu = PageLayout::pixelsPerUnit(zoom, layout.useInches());
            LayoutObject o = PageLayout::newObject(kind->second, 0, 0, layout.newObjectName(kind->second), ppu,
                QStringLiteral("Across"), QStringLiteral("Down"));
            o.setBounds({t[2].toInt(), t[3].toInt(), t[4].toInt(), t[5].toInt()});
            // The fonts are edited as copies and set back on the object once all its options are
            // read.
            LayoutFont font = o.font();
            LayoutFont numFont = o.numFont();
            // An option is key=value or a bare key. value is everything after the first '=', so
            // text=a=b gives "a=b". A colour option whose value is not #RRGGBB matches no branch
            // and is reported as an unknown option.
            for (const QString &option : t.mid(6)) {
                const QString key = option.section(QLatin1Char('='), 0, 0);
                const QString value = option.section(QLatin1Char('='), 1);
                // align maps left to 1, right to 3 and anything else, including no value, to 2;
                // border with no value gets width 1.
                LayoutColor color = 0;
                if (key == QLatin1String("font"))
                    font.name = value;
                else if (key == QLatin1String("size"))
                    font.size = std::int16_t(value.toInt());
                else if (key == QLatin1String("bold"))
                    font.bold = true;
                else if (key == QLatin1String("italic"))
                    font.italic = true;
                else if (key == QLatin1String("color") && parseColor(value, color))
                    font.color = color;
                else if (key == QLatin1String("numsize"))
                    numFont.size = std::int16_t(value.toInt());
                else if (key == QLatin1String("align"))
                    o.setTextAlign(value == QLatin1String("left") ? 1 : value == QLatin1String("right") ? 3 : 2);
                else if (key == QLatin1String("text"))
                    o.setText(value);
                else if (key == QLatin1String("columns"))
                    o.setNumColumns(std::int16_t(value.toInt()));
                else if (key == QLatin1String("split"))
                    o.setSplitColumns(true);
                else if (key == QLatin1String("nofit"))
                    o.setMakeItFit(false);
                else if (key == QLatin1String("border"))
                    o.setUseBorder(true), o.setBorderWidth(std::int16_t(value.isEmpty() ? 1 : value.toInt()));
                else if (key == QLatin1String("noborder"))
                    o.setUseBorder(false);
                else if (key == QLatin1String("bordercolor") && parseColor(value, color))
                    o.setBorderColor(color);
                else if (key == QLatin1String("fill") && parseColor(value, color))
                    o.setUseFill(true), o.setFillColor(color);
                else if (key == QLatin1String("block") && parseColor(value, color))
                    o.setBlockColor(color);
                else if (key == QLatin1String("linewidth"))
                    o.setLineWidth(value.toInt());
                else if (key == QLatin1String("transparent"))
                    o.setTransparent(true);
                else if (key == QLatin1String("opaque"))
                    o.setTransparent(false);
                else if (key == QLatin1String("vertical"))
                    o.setNumbersHorizontal(false);
                else if (key == QLatin1String("image"))
                    o.setImagePath(value);
                else
                    return fail(QStringLiteral("unknown option %1").arg(option));
            }
            o.setFont(font);
            o.setNumFont(numFont);
            // A false return from appendObject ends the build with the 20-object message.
            if (!layout.appendObject(o))
                return fail(QStringLiteral("a layout holds at most 20 objects"));
        } else if (t[0] == QLatin1String("end")) {
            // Page pixels are recomputed at the final zoom before the layout is kept. Only layouts
            // closed by "end" are written, so a block still open at the end of input is dropped.
            layout.updatePagePixels(layout.designZoom());
            layouts.push_back(layout);
            open = false;
        } else {
            // Any other keyword inside a block is an error that quotes the untrimmed line.
            return fail(QStringLiteral("cannot read \"%1\"").arg(lines[i]));
        }
    }
    // As with shapes, the old output goes only after the whole source has parsed, and the first
    // failed append stops the build.
    QFile::remove(out);
    const PageLayoutFile file(out);
    for (const PageLayout &l : layouts) {
        if (auto ok = file.append(l); !ok) {
            error = ok.error().message;
            return false;
        }
    }
    return true;
}

bool DataSources::buildPuzzles(
    const QString &folder, const QString &shapesPath, const QString &layoutsPath, const QString &out, QString &error)
{
    // The libraries are read back from the binary files, so buildShapes and buildLayouts must
    // already have written them.
    const auto shapes = ShapesFile(shapesPath).readAll();
    const auto layouts = PageLayoutFile(layoutsPath).readAll();
    if (!shapes || !layouts) {
        error = QStringLiteral("cannot read the shape or layout library");
        return false;
    }
    std::vector<PuzzleRecord> puzzles;
    // Each .txt file is one puzzle, taken in name order, so the collection follows the order of
    // the file names.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString path = QDir(folder).filePath(name);
        QStringList lines;
        if (!readLines(path, lines, error))
            return false;
        std::map<QString, QString> header;
        int i = 0;
        // The header runs up to the first blank line. Each line splits at its first ':' into a
        // trimmed key and value, so a repeated key keeps its last value.
        for (; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i)
            header[lines[i].section(QLatin1Char(':'), 0, 0).trimmed()]
                = lines[i].section(QLatin1Char(':'), 1).trimmed();
        // Everything after the header, from the blank line on, is handed to WordListText::lines as
        // one text.
        const QStringList words = WordListText::lines(lines.mid(i).join(u'\n'));

        const ShapeRecord *shape = nullptr;
        // Names must match exactly, and with duplicates the last match wins. header's operator[]
        // reads a missing key as empty.
        for (const ShapeRecord &s : *shapes)
            if (s.name() == header[QStringLiteral("shape")])
                shape = &s;
        const PageLayout *layout = nullptr;
        for (const PageLayout &l : *layouts)
            if (l.layoutName() == header[QStringLiteral("layout")])
                layout = &l;
        if (!shape || !layout) {
            error = path + QStringLiteral(": unknown shape or layout");
            return false;
        }
        PuzzleRecord record;
        // The record is reset from the layout first; the header values and the shape are applied
        // after that.
        record.resetForNewPuzzle(*layout);
        record.setTitle(header[QStringLiteral("title")]);
        record.setCategory(header[QStringLiteral("category")]);
        record.setBonusQuestion(header[QStringLiteral("bonus")]);
        // Only exactly "yes" turns this on; the same holds for shrink below.
        record.setShowLetterCount(header[QStringLiteral("lettercount")] == QLatin1String("yes"));
        record.applyShape(*shape);
        std::vector<CreateChecks::Entry> entries;
        // At most 200 lines are used. Each is split at ':' into word and clue and stored under
        // numbers from 1.
        for (int k = 0; k < words.size() && k < 200; ++k) {
            const auto item = WordListText::parseLine(words[k], QLatin1Char(':'), WordListText::Form::WordsAndClues);
            record.setWord(k + 1, item.word);
            record.setClue(k + 1, item.clue);
            entries.push_back({item.word, item.clue});
        }
        record.setWordCount(std::int16_t(std::min<qsizetype>(words.size(), 200)));
        // The check sees the same entries that were stored; any problem stops the whole build and
        // names the file.
        if (const auto problem = CreateChecks::check(entries, *shape)) {
            error = path + QStringLiteral(": ") + problem->message;
            return false;
        }
        FitOptions options;
        // FitOptions keeps its own attempts unless the header gives a positive number; seed reads
        // as 0 when missing or not a number.
        if (const int attempts = header[QStringLiteral("attempts")].toInt(); attempts > 0)
            options.attempts = attempts;
        options.seed = header[QStringLiteral("seed")].toULongLong();
        options.shrink = header[QStringLiteral("shrink")] == QLatin1String("yes");
        FitSlots slots;
        PuzzleFitter::generateFits(record, *shape, options, slots);
        PuzzleRecord saved;
        // Only the first slot is used. Its fit goes into a fresh record, together with the current
        // program version's label, and that record is what the collection gets.
        FitSlots::applyFit(slots[0], saved, versionLabel(currentProgramVersion()));
        // Placing fewer words than the list holds does not fail the build; it is only reported on
        // standard error with the file name.
        if (slots[0].placedCount != words.size())
            std::fprintf(stderr, "gridwright-datagen: %s places %d of %d words\n", qPrintable(name),
                slots[0].placedCount, int(words.size()));
        puzzles.push_back(saved);
    }
    // The collection is replaced only once every puzzle has been fitted, and all puzzles are
    // appended in one call.
    QFile::remove(out);
    if (auto ok = PuzzleCollectionFile(out).appendPuzzles(puzzles); !ok) {
        error = ok.error().message;
        return false;
    }
    return true;
}

bool DataSources::buildPicture(const QString &kind, const QString &out, QString &error)
{
    // arch is 480 by 360 and bookcase 360 by 480; an unknown kind draws nothing and writes no
    // file.
    QImage image(kind == QLatin1String("arch") ? QSize(480, 360) : QSize(360, 480), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == QLatin1String("arch")) {
        // A sky gradient from blue at the top to warm light at the bottom, then a ground strip
        // over the lowest 60 px.
        QLinearGradient sky(0, 0, 0, 360);
        sky.setColorAt(0, QColor(120, 170, 230));
        sky.setColorAt(1, QColor(250, 220, 180));
        p.fillRect(image.rect(), sky);
        p.fillRect(QRect(0, 300, 480, 60), QColor(150, 140, 120));
        QPainterPath arch;
        arch.addRect(140, 90, 200, 210);
        // The opening runs 80 px wide from the ground at y 300 up to y 190, with a half-ellipse
        // top reaching y 130. Subtracting it from the 200 by 210 block leaves the arch.
        QPainterPath opening;
        opening.moveTo(200, 300);
        opening.lineTo(200, 190);
        opening.arcTo(200, 130, 80, 120, 180, -180);
        opening.lineTo(280, 300);
        opening.closeSubpath();
        p.fillPath(arch.subtracted(opening), QColor(225, 210, 180));
        p.setPen(QPen(QColor(150, 130, 100), 2));
        p.drawPath(arch.subtracted(opening));
        // Short lines every 30 px from y 110 mark both piers, at x 150..190 and 290..330.
        for (int y = 110; y < 290; y += 30)
            p.drawLine(150, y, 190, y), p.drawLine(290, y, 330, y);
        // The cap is drawn last, so it covers the outlined top edge of the block at y 90.
        p.fillRect(QRect(130, 80, 220, 14), QColor(200, 185, 150));
    } else if (kind == QLatin1String("bookcase")) {
        p.fillRect(image.rect(), QColor(110, 70, 40));
        // A fixed seed of 4 makes the books the same on every run.
        QRandomGenerator random(4);
        for (int shelf = 0; shelf < 5; ++shelf) {
            // Five shelves 90 px apart, each an 80 px tall dark recess from x 20 to 340.
            const int top = 20 + shelf * 90;
            p.fillRect(QRect(20, top, 320, 80), QColor(60, 35, 20));
            int x = 26;
            // Books 10..23 px wide and 50..75 px tall stand on the recess bottom with 2 px gaps
            // until x reaches 330. The last book is cut at x 334, which leaves it at least 5 px
            // wide.
            while (x < 330) {
                const int w = 10 + int(random.bounded(14));
                const int h = 50 + int(random.bounded(26));
                const QColor c = QColor::fromHsv(
                    int(random.bounded(360)), 120 + int(random.bounded(100)), 120 + int(random.bounded(100)));
                p.fillRect(QRect(x, top + 80 - h, std::min(w, 334 - x), h), c);
                x += w + 2;
            }
            // The shelf board is drawn after the books, in the 8 px just below the recess.
            p.fillRect(QRect(14, top + 80, 332, 8), QColor(140, 95, 55));
        }
    } else {
        error = QStringLiteral("unknown picture %1").arg(kind);
        return false;
    }
    p.end();
    // The painter is ended before the image is saved as JPEG at quality 90.
    if (!image.save(out, "JPEG", 90)) {
        error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    return true;
}

bool DataSources::buildWinPicture(const QString &out, QString &error)
{
    // A gold star with a ribbon on a sunburst, confetti around it, and
    // "Well done!" underneath; transparent outside the round badge.
    const int size = 320;
    // A premultiplied ARGB image filled transparent keeps everything outside the round badge
    // see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The star's centre sits 34 px above the image centre, leaving room for the band below.
    const QPointF centre(size / 2.0, size / 2.0 - 34);

    QRadialGradient glow(centre, 150);
    glow.setColorAt(0, QColor(255, 244, 200));
    glow.setColorAt(1, QColor(255, 214, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The badge is a disc of radius 156 around the image centre, while the glow and the rays
    // centre on the star.
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), 156, 156);
    p.setBrush(QColor(255, 255, 255, 90));
    // Stepping ray by 2 over 16 sectors of 22.5 degrees fills every other sector, giving eight
    // translucent wedges.
    for (int ray = 0; ray < 16; ray += 2) {
        QPainterPath wedge;
        wedge.moveTo(centre);
        wedge.arcTo(QRectF(centre.x() - 150, centre.y() - 150, 300, 300), ray * 22.5, 22.5);
        wedge.closeSubpath();
        p.drawPath(wedge);
    }

    // A fixed seed of 7 places the confetti the same way on every run.
    QRandomGenerator random(7);
    const QColor confetti[] = {QColor(230, 57, 70), QColor(42, 157, 143), QColor(69, 123, 235), QColor(244, 162, 97),
        QColor(155, 93, 229), QColor(46, 196, 182)};
    // 70 pieces lie 70..150 px from the image centre in the six colours in turn. Every third piece
    // is a dot (24 of them) and the rest are small rotated bars.
    for (int k = 0; k < 70; ++k) {
        const double angle = random.bounded(360.0) * M_PI / 180.0;
        const double radius = 70 + random.bounded(80.0);
        const QPointF at(size / 2.0 + radius * std::cos(angle), size / 2.0 + radius * std::sin(angle));
        // save and restore keep each piece's translation and rotation from carrying over to the
        // next.
        p.save();
        p.translate(at);
        p.rotate(random.bounded(180.0));
        p.setBrush(confetti[k % 6]);
        if (k % 3 == 0)
            p.drawEllipse(QPointF(0, 0), 4, 4);
        else
            p.drawRoundedRect(QRectF(-6, -2.5, 12, 5), 1.5, 1.5);
        p.restore();
    }

    // Ribbon tails behind the star.
    p.setBrush(QColor(214, 40, 57));
    // Red tail on the left and blue on the right; both are drawn before the star so it covers
    // their top ends.
    p.drawPolygon(QPolygonF({centre + QPointF(-36, 30), centre + QPointF(-54, 96), centre + QPointF(-38, 88),
        centre + QPointF(-26, 102), centre + QPointF(-8, 40)}));
    p.setBrush(QColor(29, 100, 200));
    p.drawPolygon(QPolygonF({centre + QPointF(36, 30), centre + QPointF(54, 96), centre + QPointF(38, 88),
        centre + QPointF(26, 102), centre + QPointF(8, 40)}));

    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        // Ten points alternate between outer radius 82 and inner radius 36, 36 degrees apart,
        // starting straight up at -90 degrees, which gives five points.
        const double r = k % 2 == 0 ? 82 : 36;
        const double a = (-90 + k * 36) * M_PI / 180.0;
        star << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    // The gold runs from light at the top to deep orange at the bottom of the star.
    QLinearGradient gold(centre + QPointF(0, -80), centre + QPointF(0, 70));
    gold.setColorAt(0, QColor(255, 226, 92));
    gold.setColorAt(1, QColor(240, 160, 20));
    p.setBrush(gold);
    p.setPen(QPen(QColor(176, 110, 10), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(star);

    // "Well done!" on a cream band below the ribbons.
    const QRectF band(58, size - 76, size - 116, 44);
    // The band sits 58 px in from each side and 44 px tall, ending 32 px above the bottom; a
    // corner radius of 22 makes its ends fully round.
    p.setPen(QPen(QColor(176, 110, 10), 3));
    p.setBrush(QColor(255, 252, 240));
    p.drawRoundedRect(band, 22, 22);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(150, 45, 20));
    p.drawText(band, Qt::AlignCenter, QStringLiteral("Well done!"));
    p.end();
    // PNG keeps the transparency around the badge, which JPEG cannot store.
    if (!image.save(out, "PNG")) {
        error = QStringLiteral("cannot write %1").arg(out);
        return false;
    }
    return true;
}

} // namespace gw
