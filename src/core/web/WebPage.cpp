#include "core/web/WebPage.h"

#include "core/io/RegularFile.h"
#include "core/io/WholeFileWriter.h"
#include "core/io/WriteRule.h"
#include "core/layout/PageLayout.h"
#include "core/program/ProgramVersion.h"
#include "core/text/FormatNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace gw::WebPage {

namespace {

// Each marker name is wrapped the same way, so `tag("TITLE")` always gives the exact bytes a
// template must contain for a replacement to match.
QByteArray tag(const char *name) { return QByteArray("<!---#") + name + "#--->"; }
QByteArray styleTag(const char *name) { return QByteArray("/*---#") + name + "#---*/"; }

const char *boolText(bool on) { return on ? "true" : "false"; }

// The names of the header and footer tags, by Part.
struct PartTags
{
    const char *text;
    const char *style;
};
// Index i here must match the case numbers in fontOf, textOf and centerOf, which use 0 and 1 for
// the headers and 2 and 3 for the footers.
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
// Each entry is filled by playablePage and listed by tagsOf and removeUnusedTags. A value added
// here only takes part in those three places if they are changed to use it too.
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

// Upper-cases the parameter name after a "PN_" prefix, so "acrosslabel" gives the tag
// <!---#PN_ACROSSLABEL#--->.
QByteArray paramTag(const char *param) { return tag(("PN_" + QByteArray(param).toUpper()).constData()); }

// The value must already be escaped; this only wraps it in a param element with the given name.
QByteArray paramElement(const char *name, const QByteArray &escapedValue)
{
    return QByteArray("<param name = \"") + name + "\" value = \"" + escapedValue + "\">";
}

// Any part above 2 falls to the second footer, so an index beyond the four Parts never goes out of
// range.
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
    // The four parts of the program version are joined with dots to form the version in the
    // generator meta tag.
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
    // An author that is empty after trimming leaves the AUTHOR tag in place instead of writing an
    // empty meta element.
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
    const auto bytes = readRegularFile(source, MaxTemplateBytes);
    if (!bytes)
        return tl::unexpected(bytes.error());
    return WholeFileWriter::write(target, *bytes);
}

QString beside(const QString &page, const QString &name) { return QFileInfo(page).absoluteDir().filePath(name); }

// completeBaseName keeps every dot but the last, so "/out/my.page.htm" with ".gw3" gives
// "/out/my.page.gw3".
QString withSuffix(const QString &page, const QString &suffix)
{
    const QFileInfo info(page);
    return info.absoluteDir().filePath(info.completeBaseName() + suffix);
}

// The reason follows the path after a blank line, and the title of the message does not name the
// program.
Problem saveFailure(const QString &page, const QString &reason, const QString &programName)
{
    return {QStringLiteral("Error saving file"),
        programName + QStringLiteral(": Error saving file") + QStringLiteral("\r\n\r\n  ") + page
            + QStringLiteral("\r\n\r\n") + reason,
        Problem::Icon::Error};
}

QString playCaption(const Job &job) { return captionOf(job.programName, QStringLiteral("Export to Java Error")); }

// The tags a page of the kind replaces, in both shapes.
QByteArrayList tagsOf(Kind kind)
{
    QByteArrayList tags = {tag("GENERATOR"), tag("AUTHOR"), tag("TITLE"), styleTag("PUZZLE")};
    for (const PartTags &p : Parts) {
        tags.append(tag(p.text));
        tags.append(styleTag(p.style));
    }
    if (kind == Kind::Printable) {
        tags.append({tag("TOPHORIZONTALLINE"), tag("BOTTOMHORIZONTALLINE"), tag("PUZZLEFILE")});
        return tags;
    }
    tags.append({tag("CROSSWORD_APPLET"), tag("JARFILE"), tag("WIDTH"), tag("HEIGHT"), tag("PUZZLEDATA"),
        tag("SEPCHAR"), paramTag("sepchar")});
    for (const PlayerTag &t : PlayerTags) {
        if (!tags.contains(tag(t.bare)))
            tags.append(tag(t.bare));
        tags.append(paramTag(t.param));
    }
    return tags;
}

// The page text of a playable page.
QByteArray playablePage(const Job &job, const QByteArray &text, const QString &playFile, const QByteArray &playBytes,
    const PageLayout &layout, QList<Output> &sounds)
{
    const Settings::Html &h = job.html;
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
    // The height follows the printed page's proportions. For example, a width of 600 with an 8.5
    // by 11 page gives 776.
    page.replace(tag("HEIGHT"), QByteArray::number(playableHeight(width, layout)));
    const QString playName = QFileInfo(playFile).fileName();
    put("FILE", "file", playName, playName);
    put("ACROSSLABEL", "acrosslabel", job.acrossLabel, job.acrossLabel);
    put("DOWNLABEL", "downlabel", job.puzzleOptions.downLabel, job.downLabel);
    if (!h.author.isEmpty())
        put("AUTHOR", "author", h.author, h.author);
    // A switch is written as the literal text true or false in both tag shapes.
    const auto flag = [&](const char *bare, const char *param, bool on) {
        const QString value = QLatin1String(boolText(on));
        put(bare, param, value, value);
    };
    flag("NOSOLVE", "nosolve", !h.showCheckPuzzleButton);
    flag("NOGIVEUP", "nogiveup", !h.showIGiveUpButton);
    flag("NOSOUND", "nosound", h.disableSoundEffects);
    flag("USETIMER", "usetimer", h.showGameTimer);
    // With sound effects turned off, the four sound tags stay unfilled and no sound files are
    // planned.
    if (!h.disableSoundEffects) {
        const std::array<std::pair<PlaySound, const QString *>, 4> choices = {{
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
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const QString resolved
                = SoundChoice::resolve(*choices[i].second, job.programFolder, choices[i].first, job.pickSound);
            // An empty resolution leaves that sound's tags untouched, to be removed later if the
            // template asks for it.
            if (resolved.isEmpty())
                continue;
            QString name = resolved;
            // The no-sound value is written into the page as it is and copies no file. Any other
            // choice is reduced to its file name, and that file is planned beside the play file.
            if (resolved != SoundChoice::NoSoundValue) {
                name = QFileInfo(resolved).fileName();
                // A sound that cannot be read is left out quietly; two
                // choices of one name share the first one's file.
                const QString target = beside(playFile, name);
                const bool planned
                    = std::any_of(sounds.cbegin(), sounds.cend(), [&](const Output &o) { return o.path == target; });
                if (!planned) {
                    if (auto bytes = readRegularFile(resolved, MaxSoundBytes))
                        sounds.append({Output::Role::Sound, target, *bytes});
                }
            }
            put(soundTags[i].first, soundTags[i].second, name, name);
        }
    }
    // The separator value is written only when at least one separator is on.
    if (const int mask = separatorMask(job.puzzleOptions); mask != 0) {
        const QString value = QString::number(mask);
        put("SEPARATORS", "separators", value, value);
    }
    if (job.puzzleOptions.wordSepOther) {
        const QString sep = job.puzzleOptions.wordSepChar.left(1);
        // A blank separator goes into the parameter as %20, while the bare tag keeps the blank
        // itself.
        put("SEPCHAR", "sepchar", sep, sep == QLatin1String(" ") ? QStringLiteral("%20") : sep);
    }
    // The play file's bytes are also embedded in the page, base64-encoded.
    page.replace(tag("PUZZLEDATA"), playBytes.toBase64());

    if (h.removeUnusedTags)
        removeUnusedTags(page);
    return page;
}

// Plans the play file, the filled page, the player's own files and the layout's pictures. When a
// picture's source is missing and askMissingPicture returns false, the plan ends with an empty
// Problem.
tl::expected<Plan, Problem> planPlayable(const Job &job, const QByteArray &text)
{
    Plan plan;
    plan.kind = Kind::Playable;
    plan.page = QFileInfo(withPageExtension(job.pageFile)).absoluteFilePath();
    plan.playFile = withSuffix(plan.page, QStringLiteral(".gw3"));
    const auto fail = [&](const QString &reason) {
        return tl::unexpected(createFailure(Kind::Playable, reason, plan.page, job.templateFile, job.programName));
    };

    // The page size of the layout the record is printed with.
    const PageLayout layout = job.record.pageLayout();
    // The layout is taken before this check; the check returns the play file's own message, not a
    // page-creation failure.
    if (!job.record.canBeOutput())
        return tl::unexpected(Problem{playCaption(job), PlayFile::notGeneratedMessage(), Problem::Icon::Error});

    // The layout's pictures: every question first, then what is copied.
    const QList<PlayFile::Picture> pictures = PlayFile::pictures(job.record, job.dataFolder);
    // Every missing picture is asked about before anything is built, so declining at any one stops
    // the plan before any bytes are gathered.
    for (const PlayFile::Picture &picture : pictures) {
        if (picture.source.isEmpty() && job.askMissingPicture
            && !job.askMissingPicture({picture.storedPath, picture.objectName}))
            return tl::unexpected(Problem{});
    }
    const QByteArray playBytes = PlayFile::bytes(job.record);
    plan.outputs.append({Output::Role::PlayFile, plan.playFile, playBytes});

    QList<Output> sounds;
    const QByteArray page = playablePage(job, text, plan.playFile, playBytes, layout, sounds);

    QList<Output> playerFiles;
    // The three player files must all be readable from the program folder; the first one that
    // cannot be read fails the whole plan.
    for (const QString &name : {PlayerScript, PlayerStyle, WinPicture}) {
        const auto bytes = readRegularFile(job.programFolder + name, MaxSoundBytes);
        if (!bytes)
            return fail(bytes.error().message);
        playerFiles.append({Output::Role::PlayerFile, beside(plan.page, name), *bytes});
    }

    // A picture takes a name no other file of the page has.
    QStringList taken = {plan.page, plan.playFile};
    for (const Output &o : sounds + playerFiles)
        taken.append(o.path);
    QList<Output> copies;
    for (const PlayFile::Picture &picture : pictures) {
        const QString target = beside(plan.page, picture.name);
        const auto leaveOut = [&](const QString &reason) {
            plan.picturesLeftOut.append(picture.storedPath + QStringLiteral(": ") + reason);
        };
        if (picture.source.isEmpty()) {
            leaveOut(QStringLiteral("not found"));
            continue;
        }
        // A clash with a picture already copied to the same name counts as a duplicate and is
        // skipped silently. A clash with any other file is reported in picturesLeftOut.
        if (std::any_of(
                taken.cbegin(), taken.cend(), [&](const QString &t) { return WriteRule::sameFile(t, target); })) {
            // The same picture named twice is copied once.
            const bool same
                = std::any_of(copies.cbegin(), copies.cend(), [&](const Output &o) { return o.path == target; });
            if (!same)
                leaveOut(QStringLiteral("another file of the page has its name"));
            continue;
        }
        const auto bytes = PlayFile::pictureBytes(picture, job.isPicture);
        if (!bytes) {
            leaveOut(bytes.error().message);
            continue;
        }
        copies.append({Output::Role::LayoutPicture, target, *bytes});
        plan.pictures.append(target);
        taken.append(target);
    }

    // The outputs are written in this order: the play file first, then pictures and sounds, then
    // the page, and then the player files.
    plan.outputs += copies;
    plan.outputs += sounds;
    plan.outputs.append({Output::Role::Page, plan.page, page});
    plan.outputs += playerFiles;
    return plan;
}

// The rendered picture is planned before the page so that a render failure stops before any text
// work. Width is kept within 1 to MaxImageWidth and quality within 0 to 100.
tl::expected<Plan, Problem> planPrintable(const Job &job, const QByteArray &text)
{
    const Settings::Html &h = job.html;
    Plan plan;
    plan.kind = Kind::Printable;
    plan.page = QFileInfo(withPageExtension(job.pageFile)).absoluteFilePath();
    plan.picture = withSuffix(plan.page, QStringLiteral(".jpg"));
    const auto fail = [&](const QString &reason) {
        return tl::unexpected(createFailure(Kind::Printable, reason, plan.page, job.templateFile, job.programName));
    };
    // With no renderer there is nothing to place in the page, so the plan fails with that reason.
    if (!job.renderPicture)
        return fail(QStringLiteral("No page to save"));
    const auto picture
        = job.renderPicture(std::clamp(h.imageWidthPixels, 1, MaxImageWidth), std::clamp(job.jpegQuality, 0, 100));
    if (!picture)
        return fail(picture.error().message);
    plan.outputs.append({Output::Role::PrintedPicture, plan.picture, *picture});

    QByteArray page = text;
    fillCommon(page, job, h.centerPrintablePuzzle);
    // A line switched off leaves its tag in place; this kind of page never runs removeUnusedTags.
    if (h.topHorizontalLine)
        page.replace(tag("TOPHORIZONTALLINE"), "<hr>");
    if (h.bottomHorizontalLine)
        page.replace(tag("BOTTOMHORIZONTALLINE"), "<hr>");
    const QByteArray pictureName = escape(QFileInfo(plan.picture).fileName());
    // The alt text is written only when there is a title. For example, a title of "Cats" gives
    // alt="Cats puzzle".
    page.replace(tag("PUZZLEFILE"),
        h.webTitle.isEmpty()
            ? "<img src=\"" + pictureName + "\">"
            : "<img src=\"" + pictureName + "\" alt=\"" + escape(h.webTitle + QStringLiteral(" puzzle")) + "\">");
    plan.outputs.append({Output::Role::Page, plan.page, page});
    return plan;
}

// Whether the file at `path` holds exactly `bytes`.
bool holds(const QString &path, const QByteArray &bytes)
{
    const auto there = readRegularFile(path, bytes.size());
    return there && *there == bytes;
}

// The checks of a plan against the files already there: the collection the
// puzzle comes from and the open collection are never written, no two files
// of the page share a name, and the existing files that are not the page's
// own are listed to ask about.
std::optional<Problem> checkTargets(const Job &job, Plan &plan)
{
    // Each refusal is worded as a failure to create the page, and names the offending path on an
    // indented line.
    const auto refuse = [&](const QString &reason) {
        return createFailure(plan.kind, reason, plan.page, job.templateFile, job.programName);
    };
    for (const Output &o : plan.outputs) {
        if (WriteRule::isOpenCollection(o.path))
            return refuse(WriteRule::openCollectionMessage() + QStringLiteral("\r\n  ") + o.path);
        if (!job.collectionFile.isEmpty() && WriteRule::sameFile(o.path, job.collectionFile))
            return refuse(
                QStringLiteral("This file is the puzzle collection the page is made from; it cannot be replaced.")
                + QStringLiteral("\r\n  ") + o.path);
    }
    // Compares every pair of outputs once, so n outputs take n(n-1)/2 sameFile checks. The later
    // path of the first clashing pair is the one reported.
    for (qsizetype i = 0; i < plan.outputs.size(); ++i) {
        for (qsizetype j = i + 1; j < plan.outputs.size(); ++j) {
            if (WriteRule::sameFile(plan.outputs[i].path, plan.outputs[j].path))
                return refuse(QStringLiteral("The page cannot have the name of a file written beside it.")
                    + QStringLiteral("\r\n  ") + plan.outputs[j].path);
        }
    }
    QStringList targets;
    QStringList own;
    for (const Output &o : plan.outputs) {
        targets.append(o.path);
        // Player files and sounds always count as the page's own, and so does the page when
        // job.pageNamed is set. Any other output counts as its own only when the file on disk
        // already holds its exact bytes.
        const bool ownRole = o.role == Output::Role::PlayerFile || o.role == Output::Role::Sound
            || (o.role == Output::Role::Page && job.pageNamed);
        if (ownRole || holds(o.path, o.bytes))
            own.append(o.path);
    }
    plan.replaces = WriteRule::filesToAskAbout(targets, own);
    return std::nullopt;
}

} // namespace

// The program name and the operation are joined by a single blank.
QString captionOf(const QString &programName, const QString &operation) { return programName + u' ' + operation; }

// Reading, the tag check, kind-specific planning and the target check run in that order, and the
// first Problem ends the plan. plan.replaces is left for the caller to deal with.
tl::expected<Plan, Problem> plan(const Job &job)
{
    auto text = readTemplate(job.templateFile, job.programName);
    if (!text)
        return tl::unexpected(text.error());
    if (auto problem = checkTemplate(*text, job.kind, QFileInfo(job.templateFile).absoluteFilePath(), job.programName))
        return tl::unexpected(*problem);
    auto planned = job.kind == Kind::Playable ? planPlayable(job, *text) : planPrintable(job, *text);
    if (!planned)
        return planned;
    if (auto problem = checkTargets(job, *planned))
        return tl::unexpected(*problem);
    return planned;
}

// Writes the outputs in plan order and stops at the first failure, so files written before that
// failure stay on disk. Sounds are the exception: a failed sound is skipped and left out of
// `made.files`.
tl::expected<Made, Problem> write(const Job &job, const Plan &plan)
{
    Made made;
    made.page = plan.page;
    made.playFile = plan.playFile;
    made.picture = plan.picture;
    made.picturesLeftOut = plan.picturesLeftOut;
    const auto fail = [&](const QString &reason) {
        return tl::unexpected(createFailure(plan.kind, reason, plan.page, job.templateFile, job.programName));
    };
    // Creates the page's folder first; every output is placed beside the page, so that one folder
    // serves them all.
    QDir().mkpath(QFileInfo(plan.page).absolutePath());
    for (const Output &o : plan.outputs) {
        const FileStatus ok = WholeFileWriter::write(o.path, o.bytes);
        switch (o.role) {
        case Output::Role::PlayFile:
            if (!ok)
                return tl::unexpected(
                    Problem{playCaption(job), PlayFile::writeErrorMessage(ok.error().message), Problem::Icon::Error});
            break;
        case Output::Role::Page:
            if (!ok)
                return tl::unexpected(saveFailure(plan.page, ok.error().message, job.programName));
            break;
        case Output::Role::Sound:
            // A sound that cannot be copied is left out quietly.
            if (!ok)
                continue;
            made.copied.append(o.path);
            break;
        case Output::Role::PlayerFile:
            if (!ok)
                return fail(ok.error().message);
            made.copied.append(o.path);
            break;
        case Output::Role::LayoutPicture:
            if (!ok)
                return fail(ok.error().message);
            made.pictures.append(o.path);
            break;
        case Output::Role::PrintedPicture:
            if (!ok)
                return fail(ok.error().message);
            break;
        }
        made.files.append(o.path);
    }
    // The page first.
    made.files.removeAll(plan.page);
    made.files.prepend(plan.page);
    return made;
}

// Never overwrites a file the plan flags: any non-empty `replaces` list is returned as a refusal,
// and nothing is written.
tl::expected<Made, Problem> make(const Job &job)
{
    const auto planned = plan(job);
    if (!planned)
        return tl::unexpected(planned.error());
    if (!planned->replaces.isEmpty())
        return tl::unexpected(replaceRefusal(planned->replaces, job.programName));
    return write(job, *planned);
}

// The prompt text lists each file on its own indented line; replaceRefusal below uses the same
// layout for the error form.
Problem replaceQuestion(const QStringList &files, const QString &programName)
{
    return {captionOf(programName, QStringLiteral("Replace Files?")),
        QStringLiteral("These files already exist beside the page and would be replaced:\r\n\r\n  ")
            + files.join(QStringLiteral("\r\n  ")) + QStringLiteral("\r\n\r\nDo you want to replace them?"),
        Problem::Icon::Warning};
}

Problem replaceRefusal(const QStringList &files, const QString &programName)
{
    return {captionOf(programName, QStringLiteral("Error: Files exist")),
        QStringLiteral("These files already exist beside the page; nothing was written:\r\n\r\n  ")
            + files.join(QStringLiteral("\r\n  ")),
        Problem::Icon::Error};
}

// Each list gets its own heading, and when both are present they are separated by a blank line.
// With neither, the result is an empty string.
QString picturesReport(const Made &made)
{
    QString report;
    if (!made.pictures.isEmpty())
        report += QStringLiteral("These pictures of the layout were copied beside the page:\r\n\r\n  ")
            + made.pictures.join(QStringLiteral("\r\n  "));
    if (!made.picturesLeftOut.isEmpty()) {
        if (!report.isEmpty())
            report += QStringLiteral("\r\n\r\n");
        report += QStringLiteral("These pictures of the layout were not copied:\r\n\r\n  ")
            + made.picturesLeftOut.join(QStringLiteral("\r\n  "));
    }
    return report;
}

// The absolute collection path, category and title are joined with " | ". fieldsForPuzzle compares
// this key to tell whether the stored texts belong to this puzzle.
QString textsOwner(const QString &collectionFile, const PuzzleRecord &record)
{
    return QFileInfo(collectionFile).absoluteFilePath() + QStringLiteral(" | ") + record.category()
        + QStringLiteral(" | ") + record.title();
}

// When the stored texts already belong to `owner`, they are returned untouched so the user's edits
// survive. Otherwise the title and first header start from the trimmed puzzle title, and the
// author and second header are cleared.
Settings::Html fieldsForPuzzle(const Settings::Html &stored, const QString &owner, const QString &puzzleTitle)
{
    Settings::Html h = stored;
    if (stored.textsPuzzle == owner)
        return h;
    h.textsPuzzle = owner;
    h.webTitle = puzzleTitle.trimmed();
    h.firstHeader = puzzleTitle.trimmed();
    h.author.clear();
    h.secondHeader.clear();
    return h;
}

QString templatePath(const QString &setting, const QString &dataFolder)
{
    // A bare name is looked up in the data folder. A name with either kind of slash, or an empty
    // name, is used as given.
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
    // Only a regular file is read: a FIFO named like a template would
    // never end.
    const QString tooLarge = QStringLiteral("larger than the limit");
    const auto read = readRegularFile(absolute, MaxTemplateBytes, tooLarge);
    if (!read && read.error().message == tooLarge)
        return tl::unexpected(Problem{captionOf(programName, QStringLiteral("Error reading file")),
            QStringLiteral("Error: The template file is larger than 200,000 bytes:\r\n\r\n  ") + absolute,
            Problem::Icon::Error});
    if (!read)
        return readError(read.error().message);
    const QByteArray &bytes = *read;
    // An empty template is reported as a warning, not as an error.
    if (bytes.isEmpty())
        return tl::unexpected(empty);
    return bytes;
}

std::optional<Problem> checkTemplate(const QByteArray &text, Kind kind, const QString &path, const QString &programName)
{
    const QString caption = captionOf(programName, QStringLiteral("Error: Not a Template"));
    bool tagged = false;
    // One tag used more than MaxTagUses times rejects the template at once. If no tag appears even
    // once, the file is not a template of this kind.
    for (const QByteArray &t : tagsOf(kind)) {
        const qsizetype uses = text.count(t);
        tagged = tagged || uses > 0;
        if (uses > MaxTagUses)
            return Problem{caption,
                QStringLiteral("Error: The template holds the tag %1 %2 times; a tag may be used at most %3 times. "
                               "The page was not made.\r\n\r\n  ")
                        .arg(QString::fromLatin1(t), formatNumber(uses))
                        .arg(MaxTagUses)
                    + path,
                Problem::Icon::Error};
    }
    if (!tagged)
        return Problem{caption,
            QStringLiteral("Error: The file is not a %1 page template: it holds none of the page's tags. The page "
                           "was not made.\r\n\r\n  ")
                    .arg(kind == Kind::Playable ? QStringLiteral("playable") : QStringLiteral("printable"))
                + path,
            Problem::Icon::Error};
    return std::nullopt;
}

std::optional<Problem> copyTemplateFiles(const QString &programFolder, const QString &dataFolder,
    const QString &playableTemplate, const QString &printableTemplate, const QString &programName)
{
    const std::array<std::pair<QString, QString>, 3> copies = {{
        {PlayableTemplateName, playableTemplate},
        {PrintableTemplateName, printableTemplate},
        {SecondPlayableTemplateName, QDir(dataFolder).filePath(SecondPlayableTemplateName)},
    }};
    // A template is copied only when it has a target, the target does not exist yet and the source
    // does. Existing files are never overwritten, and the first failed copy stops the rest.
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

// Only the part after the last '/' is cleaned, and a backslash is not treated as a separator. For
// example, "out/a?b.htm" gives "out/ab.htm".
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
        // Absolute paths are compared without regard to case, and empty entries in the list are
        // ignored.
        if (!t.isEmpty() && QFileInfo(t).absoluteFilePath().compare(chosen, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString withPageExtension(const QString &path)
{
    // Only a name with no suffix gains ".htm", so "page" becomes "page.htm" and "page.html" is
    // left as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".htm") : path;
}

// The reason comes after a blank line, followed by the page path and the template path, each on
// its own indented line.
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

// The text is taken code point by code point, so a surrogate pair becomes one numeric reference.
// For example, "é" gives "&#233;".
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
            // Printable ASCII passes as is and tab is kept. Code points from 0xA0 up, outside the
            // surrogate range, become decimal references; everything else, including line breaks,
            // is dropped.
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

// Font style bits are read as 1 for bold, 2 for underline, 4 for italic and 8 for line-through.
// Underline and strike-through share a single text-decoration rule.
QByteArray fontStyle(const FontSetting &font, bool center, const SystemColors &systemColors)
{
    const auto color = [&]() -> QByteArray {
        const auto c = std::uint32_t(font.color);
        std::optional<std::uint32_t> rgb;
        // A top byte of 0xFF means a system color index, looked up in the low byte through
        // systemColors. A top byte of 0 holds the color with red in the low byte, so 0x00332211
        // gives "#112233". Any other form, or a failed lookup, gives black.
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
    QByteArray style = "font-family: " + fontFamily(font.name) + "; color: " + color()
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

QByteArray fontFamily(const QString &name)
{
    // The system's names for the generic families ("Sans Serif", "Serif",
    // "Monospace" and their short forms) name no font a browser knows: they
    // are the browser's generic family, unquoted.
    QString bare = name.toLower();
    bare.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    // Blanks and hyphens are removed before matching, so "Sans Serif", "sans-serif" and
    // "SansSerif" all become "sansserif".
    static const std::pair<const char *, const char *> generics[] = {{"sansserif", "sans-serif"},
        {"sans", "sans-serif"}, {"serif", "serif"}, {"monospace", "monospace"}, {"mono", "monospace"}};
    for (const auto &[system, css] : generics) {
        if (bare == QLatin1String(system))
            return css;
    }

    // The generic family a browser falls back on.
    const QString lower = name.toLower();
    const auto has = [&](const char *part) { return lower.contains(QLatin1String(part)); };
    const char *generic = "sans-serif";
    // Monospace hints are checked first, and a name containing "sans" never falls to serif. For
    // example, "Courier New" gives "'Courier New', monospace".
    if (has("mono") || has("courier") || has("consol") || has("typewriter"))
        generic = "monospace";
    else if (!has("sans") && (has("serif") || has("times") || has("georgia") || has("roman") || has("garamond")))
        generic = "serif";

    // The name as a CSS string: letters, digits, blanks and "-_." as they
    // are, any other character as a CSS escape (hexadecimal code and a
    // blank), so nothing in a name can end the string, the rule or the
    // style element; control characters are left out.
    QByteArray quoted = "'";
    for (const char32_t c : name.toUcs4()) {
        const bool plain = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' '
            || c == U'-' || c == U'_' || c == U'.';
        if (plain)
            quoted += char(c);
        else if (c >= 0x20 && c != 0x7F && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF))
            quoted += '\\' + QByteArray::number(quint32(c), 16) + ' ';
    }
    quoted += '\'';
    // A name that yields no characters at all, such as an empty one, gives only the generic
    // family.
    if (quoted == "''")
        return generic;
    return quoted + ", " + generic;
}

// Each separator sets its own bit, so dash and plus together give 1 | 4 = 5.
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
    // The width is scaled by the page's height-to-width ratio, truncated, and kept within 0 to
    // 1e6.
    const double height = std::trunc(double(width) / w * h);
    return int(std::clamp(height, 0.0, 1e6));
}

// Only player tags and header or footer text tags are cleared, and only where they start a line.
// The spaces before each one are dropped first, then the tag is removed together with the line
// break before it, whether CRLF or LF. A tag in the middle of a line is left as it is.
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
            // The search resumes from where the removed spaces began, so every later use of the
            // same tag is still found at its shifted position.
            at = from;
        }
        page.replace("\r\n" + t, QByteArray());
        // Templates written on Linux end their lines with LF alone.
        page.replace('\n' + t, QByteArray());
    }
}

} // namespace gw::WebPage
