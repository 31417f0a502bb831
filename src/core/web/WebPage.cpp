#include "core/web/WebPage.h"

#include "core/io/WholeFileWriter.h"
#include "core/layout/PageLayout.h"
#include "core/program/ProgramVersion.h"
#include "core/puzzle/PuzzleCollectionFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace gw::WebPage {

namespace {

QByteArray tag(const char *name) { return QByteArray("<!---#") + name + "#--->"; }
QByteArray styleTag(const char *name) { return QByteArray("/*---#") + name + "#---*/"; }

const char *boolText(bool on) { return on ? "true" : "false"; }

// The names of the header and footer tags, by Part.
struct PartTags
{
    const char *text;
    const char *style;
};
constexpr std::array<PartTags, 4> Parts = {{
    {"FIRSTHEADER", "FHEADER"},
    {"SECONDHEADER", "SHEADER"},
    {"FIRSTFOOTER", "FFOOTER"},
    {"SECONDFOOTER", "SFOOTER"},
}};

// The player's values: the bare tag, its parameter tag and name.
struct PlayerTag
{
    const char *bare;
    const char *param; // "file" for "<!---#PN_FILE#--->"
};
constexpr std::array<PlayerTag, 13> PlayerTags = {{
    {"FILE", "file"},
    {"ACROSSLABEL", "acrosslabel"},
    {"DOWNLABEL", "downlabel"},
    {"AUTHOR", "author"},
    {"NOSOLVE", "nosolve"},
    {"NOGIVEUP", "nogiveup"},
    {"NOSOUND", "nosound"},
    {"USETIMER", "usetimer"},
    {"WINSOUND", "winsound"},
    {"LOSESOUND", "losesound"},
    {"RIGHTSOUND", "rightsound"},
    {"WRONGSOUND", "wrongsound"},
    {"SEPARATORS", "separators"},
}};

QByteArray paramTag(const char *param) { return tag(("PN_" + QByteArray(param).toUpper()).constData()); }

QByteArray paramElement(const char *name, const QByteArray &escapedValue)
{
    return QByteArray("<param name = \"") + name + "\" value = \"" + escapedValue + "\">";
}

const FontSetting &fontOf(const Settings::Html &h, int part)
{
    switch (part) {
    case 0:
        return h.firstHeaderFont;
    case 1:
        return h.secondHeaderFont;
    case 2:
        return h.firstFooterFont;
    default:
        return h.secondFooterFont;
    }
}
const QString &textOf(const Settings::Html &h, int part)
{
    switch (part) {
    case 0:
        return h.firstHeader;
    case 1:
        return h.secondHeader;
    case 2:
        return h.firstFooter;
    default:
        return h.secondFooter;
    }
}
bool centerOf(const Settings::Html &h, int part)
{
    switch (part) {
    case 0:
        return h.centerFirstHeader;
    case 1:
        return h.centerSecondHeader;
    case 2:
        return h.centerFirstFooter;
    default:
        return h.centerSecondFooter;
    }
}

// The lines of a memo's text: a line break at the very end starts no line.
QStringList linesOf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QString fileVersion()
{
    const ProgramVersion v = currentProgramVersion();
    return QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
}

// The tags of both page kinds.
void fillCommon(QByteArray &page, const Job &job, bool centerPuzzle)
{
    const Settings::Html &h = job.html;
    page.replace(tag("GENERATOR"),
        "<meta name=\"generator\" content=\""
            + escape(job.programName + QStringLiteral(" v ") + fileVersion() + QStringLiteral(", ") + job.companyName)
            + "\">");
    const QString author = h.author.trimmed();
    if (!author.isEmpty())
        page.replace(tag("AUTHOR"), "<meta name=\"author\" content=\"" + escape(author) + "\">");
    // Without a title the tag goes too: left as a comment inside <title>,
    // browsers would show the comment's text as the page's title.
    page.replace(tag("TITLE"), escape(h.webTitle));
    for (int i = 0; i < int(Parts.size()); ++i)
        page.replace(styleTag(Parts[std::size_t(i)].style), fontStyle(fontOf(h, i), centerOf(h, i), job.systemColors));
    for (int i = 0; i < int(Parts.size()); ++i) {
        const QStringList lines = linesOf(textOf(h, i));
        if (lines.isEmpty())
            continue;
        QByteArray text;
        for (const QString &line : lines)
            text += escape(line) + "<br>";
        page.replace(tag(Parts[std::size_t(i)].text), text);
    }
    if (centerPuzzle)
        page.replace(styleTag("PUZZLE"), "text-align: center; ");
}

// A copy of `source` at `target`, replacing it.
FileStatus copyOver(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fileError(in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fileError(in.errorString());
    return WholeFileWriter::write(target, bytes);
}

QString beside(const QString &page, const QString &name) { return QFileInfo(page).absoluteDir().filePath(name); }

QString withSuffix(const QString &page, const QString &suffix)
{
    const QFileInfo info(page);
    return info.absoluteDir().filePath(info.completeBaseName() + suffix);
}

Problem saveFailure(const QString &page, const QString &reason, const QString &programName)
{
    return {QStringLiteral("Error saving file"),
        programName + QStringLiteral(": Error saving file") + QStringLiteral("\r\n\r\n  ") + page
            + QStringLiteral("\r\n\r\n") + reason,
        Problem::Icon::Error};
}

FileStatus writePage(const QString &path, const QByteArray &page)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WholeFileWriter::write(path, page);
}

tl::expected<Made, Problem> makePlayable(const Job &job, const QByteArray &text)
{
    const Settings::Html &h = job.html;
    Made made;
    made.page = QFileInfo(withPageExtension(job.pageFile)).absoluteFilePath();
    made.playFile = withSuffix(made.page, QStringLiteral(".gw3"));
    const auto fail = [&](const QString &reason) {
        return tl::unexpected(createFailure(Kind::Playable, reason, made.page, job.templateFile, job.programName));
    };

    // The page size of the puzzle as the collection holds it.
    PageLayout layout = job.record.pageLayout();
    if (job.selectedRecord >= 0) {
        const auto stored = PuzzleCollectionFile(job.collectionFile).read(job.selectedRecord);
        if (!stored)
            return tl::unexpected(Problem{QStringLiteral("Error"),
                QStringLiteral("Could not access the word list file due to the following error:\r\n")
                    + stored.error().message,
                Problem::Icon::Error});
        layout = stored->pageLayout();
    }

    const PlayFile::MissingPictureQuestion ask
        = job.askMissingPicture ? job.askMissingPicture : [](const PlayFile::MissingPicture &) { return true; };
    const PlayFile::Outcome written = PlayFile::write(job.record, made.playFile, job.dataFolder, ask);
    const QString playCaption = captionOf(job.programName, QStringLiteral("Export to Java Error"));
    switch (written.status) {
    case PlayFile::Outcome::Status::Written:
        break;
    case PlayFile::Outcome::Status::WriteFailed:
        return tl::unexpected(Problem{playCaption, PlayFile::writeErrorMessage(written.error), Problem::Icon::Error});
    case PlayFile::Outcome::Status::NotGenerated:
        return tl::unexpected(Problem{playCaption, PlayFile::notGeneratedMessage(), Problem::Icon::Error});
    case PlayFile::Outcome::Status::PictureRefused:
        return tl::unexpected(Problem{});
    }
    QFile play(made.playFile);
    if (!play.open(QIODevice::ReadOnly))
        return fail(play.errorString());
    const QByteArray playBytes = play.readAll();
    play.close();

    // The width as typed, within what a page can show.
    const int width = std::clamp(h.playableImageWidthPixels, 0, MaxImageWidth);

    QByteArray page = text;
    fillCommon(page, job, h.centerPlayablePuzzle);

    // Each value of the player: the bare tag and the parameter tag, when
    // the value is there.
    const auto put = [&](const char *bare, const char *param, const QString &value, const QString &paramValue) {
        page.replace(tag(bare), escape(value));
        page.replace(paramTag(param), paramElement(param, escape(paramValue)));
    };
    page.replace(tag("CROSSWORD_APPLET"), "Crossword_Applet");
    page.replace(tag("JARFILE"), escape(PlayerScript));
    page.replace(tag("WIDTH"), QByteArray::number(width));
    page.replace(tag("HEIGHT"), QByteArray::number(playableHeight(width, layout)));
    const QString playName = QFileInfo(made.playFile).fileName();
    put("FILE", "file", playName, playName);
    put("ACROSSLABEL", "acrosslabel", job.acrossLabel, job.acrossLabel);
    put("DOWNLABEL", "downlabel", job.puzzleOptions.downLabel, job.downLabel);
    if (!h.author.isEmpty())
        put("AUTHOR", "author", h.author, h.author);
    const auto flag = [&](const char *bare, const char *param, bool on) {
        const QString value = QLatin1String(boolText(on));
        put(bare, param, value, value);
    };
    flag("NOSOLVE", "nosolve", !h.showCheckPuzzleButton);
    flag("NOGIVEUP", "nogiveup", !h.showIGiveUpButton);
    flag("NOSOUND", "nosound", h.disableSoundEffects);
    flag("USETIMER", "usetimer", h.showGameTimer);
    if (!h.disableSoundEffects) {
        const std::array<std::pair<PlaySound, const QString *>, 4> sounds = {{
            {PlaySound::Winner, &h.sounds.winner},
            {PlaySound::DidNotWin, &h.sounds.didNotWin},
            {PlaySound::RightAnswer, &h.sounds.rightAnswer},
            {PlaySound::WrongAnswer, &h.sounds.wrongAnswer},
        }};
        constexpr std::array<std::pair<const char *, const char *>, 4> soundTags = {{
            {"WINSOUND", "winsound"},
            {"LOSESOUND", "losesound"},
            {"RIGHTSOUND", "rightsound"},
            {"WRONGSOUND", "wrongsound"},
        }};
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const QString resolved
                = SoundChoice::resolve(*sounds[i].second, job.programFolder, sounds[i].first, job.pickSound);
            if (resolved.isEmpty())
                continue;
            QString name = resolved;
            if (resolved != SoundChoice::NoSoundValue) {
                name = QFileInfo(resolved).fileName();
                // A sound that cannot be copied is left out quietly.
                if (copyOver(resolved, beside(made.page, name)))
                    made.copied.append(beside(made.page, name));
            }
            put(soundTags[i].first, soundTags[i].second, name, name);
        }
    }
    if (const int mask = separatorMask(job.puzzleOptions); mask != 0) {
        const QString value = QString::number(mask);
        put("SEPARATORS", "separators", value, value);
    }
    if (job.puzzleOptions.wordSepOther) {
        const QString sep = job.puzzleOptions.wordSepChar.left(1);
        put("SEPCHAR", "sepchar", sep, sep == QLatin1String(" ") ? QStringLiteral("%20") : sep);
    }
    page.replace(tag("PUZZLEDATA"), playBytes.toBase64());

    if (h.removeUnusedTags)
        removeUnusedTags(page);

    if (auto ok = writePage(made.page, page); !ok)
        return tl::unexpected(saveFailure(made.page, ok.error().message, job.programName));
    for (const QString &name : {PlayerScript, PlayerStyle, WinPicture}) {
        const QString target = beside(made.page, name);
        if (auto ok = copyOver(job.programFolder + name, target); !ok)
            return fail(ok.error().message);
        made.copied.append(target);
    }
    return made;
}

tl::expected<Made, Problem> makePrintable(const Job &job, const QByteArray &text)
{
    const Settings::Html &h = job.html;
    Made made;
    made.page = QFileInfo(withPageExtension(job.pageFile)).absoluteFilePath();
    made.picture = withSuffix(made.page, QStringLiteral(".jpg"));
    const auto fail = [&](const QString &reason) {
        return tl::unexpected(createFailure(Kind::Printable, reason, made.page, job.templateFile, job.programName));
    };
    if (!job.savePicture)
        return fail(QStringLiteral("No page to save"));
    QDir().mkpath(QFileInfo(made.page).absolutePath());
    if (auto ok = job.savePicture(
            made.picture, std::clamp(h.imageWidthPixels, 1, MaxImageWidth), std::clamp(job.jpegQuality, 0, 100));
        !ok)
        return fail(ok.error().message);

    QByteArray page = text;
    fillCommon(page, job, h.centerPrintablePuzzle);
    if (h.topHorizontalLine)
        page.replace(tag("TOPHORIZONTALLINE"), "<hr>");
    if (h.bottomHorizontalLine)
        page.replace(tag("BOTTOMHORIZONTALLINE"), "<hr>");
    const QByteArray picture = escape(QFileInfo(made.picture).fileName());
    page.replace(tag("PUZZLEFILE"),
        h.webTitle.isEmpty()
            ? "<img src=\"" + picture + "\">"
            : "<img src=\"" + picture + "\" alt=\"" + escape(h.webTitle + QStringLiteral(" puzzle")) + "\">");

    if (auto ok = writePage(made.page, page); !ok)
        return tl::unexpected(saveFailure(made.page, ok.error().message, job.programName));
    return made;
}

} // namespace

QString captionOf(const QString &programName, const QString &operation) { return programName + u' ' + operation; }

tl::expected<Made, Problem> make(const Job &job)
{
    auto text = readTemplate(job.templateFile, job.programName);
    if (!text)
        return tl::unexpected(text.error());
    return job.kind == Kind::Playable ? makePlayable(job, *text) : makePrintable(job, *text);
}

QString templatePath(const QString &setting, const QString &dataFolder)
{
    if (setting.isEmpty() || setting.contains(QLatin1Char('/')) || setting.contains(QLatin1Char('\\')))
        return setting;
    return QDir(dataFolder).filePath(setting);
}

tl::expected<QByteArray, Problem> readTemplate(const QString &path, const QString &programName)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(absolute);
    if (!info.exists())
        return tl::unexpected(Problem{captionOf(programName, QStringLiteral("Error: File does not exist")),
            QStringLiteral("Error: The template file does not exist:\r\n\r\n  ") + absolute, Problem::Icon::Error});
    const Problem empty{QStringLiteral("Template File is empty"),
        QStringLiteral("Warning: The Template File is empty. The puzzle cannot be created.\r\n\r\n") + absolute,
        Problem::Icon::Warning};
    const auto readError = [&](const QString &reason) {
        return tl::unexpected(Problem{captionOf(programName, QStringLiteral("Error reading file")),
            QStringLiteral("Error reading file\r\n\r\n  ") + absolute + QStringLiteral("\r\n\r\n") + reason,
            Problem::Icon::Error});
    };
    QFile file(absolute);
    if (!file.open(QIODevice::ReadOnly))
        return readError(file.errorString());
    // One byte more than the limit tells a file over it.
    const QByteArray bytes = file.read(MaxTemplateBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return readError(file.errorString());
    if (bytes.size() > MaxTemplateBytes)
        return tl::unexpected(Problem{captionOf(programName, QStringLiteral("Error reading file")),
            QStringLiteral("Error: The template file is larger than 200,000 bytes:\r\n\r\n  ") + absolute,
            Problem::Icon::Error});
    if (bytes.isEmpty())
        return tl::unexpected(empty);
    return bytes;
}

std::optional<Problem> copyTemplateFiles(const QString &programFolder, const QString &dataFolder,
    const QString &playableTemplate, const QString &printableTemplate, const QString &programName)
{
    const std::array<std::pair<QString, QString>, 3> copies = {{
        {PlayableTemplateName, playableTemplate},
        {PrintableTemplateName, printableTemplate},
        {SecondPlayableTemplateName, QDir(dataFolder).filePath(SecondPlayableTemplateName)},
    }};
    for (const auto &[name, target] : copies) {
        const QString source = QDir(programFolder).filePath(name);
        if (target.isEmpty() || QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (auto ok = copyOver(source, target); !ok)
            return Problem{captionOf(programName, QStringLiteral("Error copying template file")),
                QStringLiteral("Could not copy template file due to the following error:\r\n\r\n") + ok.error().message,
                Problem::Icon::Error};
    }
    return std::nullopt;
}

QString cleanPageName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString name = path.mid(slash + 1);
    static const QString refused = QStringLiteral("\"#*/<>?|");
    name.removeIf([](QChar c) { return refused.contains(c); });
    return path.left(slash + 1) + name;
}

bool isTemplateFile(const QString &path, const QStringList &templates)
{
    const QString chosen = QFileInfo(path).absoluteFilePath();
    for (const QString &t : templates) {
        if (!t.isEmpty() && QFileInfo(t).absoluteFilePath().compare(chosen, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString withPageExtension(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".htm") : path;
}

Problem createFailure(
    Kind kind, const QString &reason, const QString &page, const QString &templateFile, const QString &programName)
{
    const QString what = kind == Kind::Playable ? QStringLiteral("Playable") : QStringLiteral("Printable");
    return {captionOf(programName, QStringLiteral("Error: Create %1 Puzzle Page").arg(what)),
        QStringLiteral("Could not create %1 Puzzle Page due to the following error:\r\n\r\n").arg(what) + reason
            + QStringLiteral("\r\n\r\n  ") + page + QStringLiteral("\r\n  ") + templateFile + QStringLiteral("\r\n"),
        Problem::Icon::Error};
}

QString notAWholeNumber(const QString &text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

QByteArray escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const auto codePoints = text.toUcs4();
    for (const char32_t c : codePoints) {
        switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'"':
            out += "&quot;";
            break;
        case U'\'':
            out += "&#39;";
            break;
        default:
            if (c >= 0x20 && c < 0x7F)
                out += char(c);
            else if (c == U'\t')
                out += '\t';
            else if (c >= 0xA0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF))
                out += "&#" + QByteArray::number(quint32(c)) + ';';
            // Control characters have no place in a page and are left out.
        }
    }
    return out;
}

QByteArray fontStyle(const FontSetting &font, bool center, const SystemColors &systemColors)
{
    const auto color = [&]() -> QByteArray {
        const auto c = std::uint32_t(font.color);
        std::optional<std::uint32_t> rgb;
        if ((c & 0xFF000000u) == 0xFF000000u) {
            if (systemColors)
                rgb = systemColors(int(c & 0xFFu));
        } else if ((c & 0xFF000000u) == 0) {
            rgb = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
        }
        if (!rgb)
            return "black";
        return "#" + QByteArray::number(*rgb & 0xFFFFFFu, 16).rightJustified(6, '0');
    };
    QByteArray style = "font-family: " + escape(font.name) + "; color: " + color()
        + "; font-size: " + QByteArray::number(font.size) + "pt; ";
    if (center)
        style += "text-align: center; ";
    if (font.style & 4)
        style += "font-style: italic; ";
    if (font.style & 1)
        style += "font-weight: bold; ";
    QByteArrayList decoration;
    if (font.style & 2)
        decoration.append("underline");
    if (font.style & 8)
        decoration.append("line-through");
    if (!decoration.isEmpty())
        style += "text-decoration: " + decoration.join(' ') + "; ";
    return style;
}

int separatorMask(const Settings::PuzzleOptions &o)
{
    return (o.wordSepDash ? 1 : 0) | (o.wordSepSlash ? 2 : 0) | (o.wordSepPlus ? 4 : 0) | (o.wordSepStar ? 8 : 0)
        | (o.wordSepOther ? 16 : 0);
}

int playableHeight(int width, const PageLayout &layout)
{
    const double w = layout.pageWidth();
    const double h = layout.pageHeight();
    // A page size no page can have gives a square.
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return width;
    const double height = std::trunc(double(width) / w * h);
    return int(std::clamp(height, 0.0, 1e6));
}

void removeUnusedTags(QByteArray &page)
{
    QByteArrayList tags;
    for (const PartTags &p : Parts)
        tags.append(tag(p.text));
    for (const PlayerTag &t : PlayerTags) {
        tags.append(tag(t.bare));
        tags.append(paramTag(t.param));
    }
    tags.append(tag("SEPCHAR"));
    tags.append(paramTag("sepchar"));
    for (const QByteArray &t : tags) {
        // The spaces before the tag, however many.
        for (qsizetype at = page.indexOf(t); at >= 0; at = page.indexOf(t, at + t.size())) {
            qsizetype from = at;
            while (from > 0 && page.at(from - 1) == ' ')
                --from;
            page.remove(from, at - from);
            at = from;
        }
        page.replace("\r\n" + t, QByteArray());
        // Templates written on Linux end their lines with LF alone.
        page.replace('\n' + t, QByteArray());
    }
}

} // namespace gw::WebPage
