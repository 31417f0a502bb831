#pragma once

#include "core/config/Settings.h"
#include "core/io/FileError.h"
#include "core/play/PlayFile.h"
#include "core/play/PlaySound.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <tl/expected.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace gw {

class PageLayout;

// Web pages of a puzzle, made from an HTML template by replacing its marker
// tags ("<!---#NAME#--->" and "/*---#NAME#---*/"):
//   - a playable page: the puzzle is solved in the browser by the program's
//     JavaScript player, which reads the play file written beside the page
//     (and embedded in it, base64, where the template asks for it);
//   - a printable page: a JPEG picture of the printed page.
// Every text put into a page is HTML-escaped and pure ASCII, so a title or
// a header holding markup shows as text, whatever the template's charset;
// a font name goes into the style text as a quoted CSS string.
//
// A page is made in two steps. `plan` reads everything it needs (the
// template, the layout's pictures, the player's files, the sounds), builds
// every file in memory and lists the files that already exist and are not
// the page's own; nothing is written. The window asks about those, the
// command line refuses unless told to replace them; then `write` writes
// the planned files. A plan never writes over the collection the puzzle
// comes from or the open collection, never writes two of its files under
// one name, and never removes a file.
namespace WebPage {

enum class Kind { Playable, Printable };

// What the window reports: a message box's caption and text. An empty text
// means the user stopped the command and nothing is to be shown.
struct Problem
{
    enum class Icon { Error, Warning };
    QString caption;
    QString text;
    Icon icon = Icon::Error;

    bool silent() const { return text.isEmpty(); }
};

// The files that come with the program, in the program folder.
inline const QString PlayableTemplateName = QStringLiteral("PlayableHTML_Template.htm");
inline const QString PrintableTemplateName = QStringLiteral("PrintableHTML_Template.htm");
inline const QString SecondPlayableTemplateName = QStringLiteral("PlayableHTML_GWK_Template.htm");
inline const QString PlayerScript = QStringLiteral("crossword-player.js");
inline const QString PlayerStyle = QStringLiteral("crossword-player.css");
inline const QString WinPicture = QStringLiteral("win.png");

// A template's size limit in bytes.
inline constexpr qint64 MaxTemplateBytes = 200000;
// How often a template may hold any one tag: far more than a real template
// needs, and few enough that the page stays about the template's size.
inline constexpr int MaxTagUses = 20;
// The largest sound file copied beside a page, in bytes.
inline constexpr qint64 MaxSoundBytes = 64 * 1024 * 1024;
// The widest picture or player a page gets, in pixels.
inline constexpr int MaxImageWidth = 20000;

// The RGB value (0xRRGGBB) of a system colour number (the nn of a font
// colour 0xFF0000nn), or nothing when it is unknown.
using SystemColors = std::function<std::optional<std::uint32_t>(int index)>;

// The fonts, texts and Center boxes of the first header, second header,
// first footer and second footer.
enum class Part { FirstHeader, SecondHeader, FirstFooter, SecondFooter };

// Everything one page is made from.
struct Job
{
    Kind kind = Kind::Playable;
    Settings::Html html; // the window's fields; the widths as whole numbers
    Settings::PuzzleOptions puzzleOptions; // the word separators and "Down Label"
    int jpegQuality = 100;
    QString templateFile;
    QString pageFile;
    QString programFolder; // with a trailing separator
    QString dataFolder; // with a trailing separator
    QString programName = QStringLiteral("Gridwright");
    QString companyName = QStringLiteral("Quillborne Software Solutions");
    SystemColors systemColors;

    // The print job's working record and header labels.
    PuzzleRecord record;
    QString acrossLabel = QStringLiteral("Across");
    QString downLabel = QStringLiteral("Down");

    // The collection the puzzle was read from: no file of the page may
    // replace it. The page itself is made from `record` alone, its size
    // from the record's layout, as the preview showed it.
    QString collectionFile;

    // Whether the user named the page itself in a dialog that asked before
    // replacing it; otherwise (the command line names it after the puzzle)
    // an existing page is a file to ask about like any other.
    bool pageNamed = false;

    // Asked about each picture of the layout that cannot be found (the play
    // file); without a question the page goes on without it.
    PlayFile::MissingPictureQuestion askMissingPicture;
    SoundPicker pickSound;
    // Which of the layout's pictures may be copied beside the page
    // (`LayoutImage::isPicture`); without it none is.
    PlayFile::PictureCheck isPicture;

    // The printed page as a JPEG file's bytes at that width and quality
    // (the print job's document writer).
    std::function<FileResult<QByteArray>(int width, int quality)> renderPicture;
};

// One file a page writes.
struct Output
{
    enum class Role {
        Page,
        PlayFile,
        PrintedPicture, // the printable page's JPEG
        LayoutPicture, // a picture of the puzzle's layout
        PlayerFile, // the player's script, style and win picture
        Sound,
    };
    Role role = Role::Page;
    QString path; // absolute
    QByteArray bytes;
};

// Everything a page will write, built before anything is written.
struct Plan
{
    Kind kind = Kind::Playable;
    QString page;
    QString playFile; // playable pages
    QString picture; // printable pages
    QList<Output> outputs; // in the order they are written
    // The layout's pictures that will be copied beside the page (their
    // paths there), and one line for each that will not be, with the reason.
    QStringList pictures;
    QStringList picturesLeftOut;
    // Files that exist and would be replaced, other than the page's own
    // (the player's files and the sounds, the page the user named, and any
    // file already holding exactly what would be written): to ask about.
    QStringList replaces;
};

// What was written.
struct Made
{
    QString page;
    QString playFile; // playable pages
    QString picture; // printable pages
    QStringList copied; // the player's files and sounds copied beside the page
    QStringList pictures; // the layout's pictures copied beside the page
    QStringList picturesLeftOut; // as in the plan
    QStringList files; // every file written, the page first
};

// Plans the page of `job.kind`: every question (a missing picture) is asked
// here, every file is read here, and nothing is written.
tl::expected<Plan, Problem> plan(const Job &job);
// Writes the planned files (creating the page's folder), replacing those
// the plan lists in `replaces`: the caller asked first.
tl::expected<Made, Problem> write(const Job &job, const Plan &plan);
// Plans the page and writes it when it replaces no file of another's;
// otherwise nothing is written and the problem names those files.
tl::expected<Made, Problem> make(const Job &job);

// The question about the files a plan would replace (caption and text,
// Yes replaces them), and the same as a refusal.
Problem replaceQuestion(const QStringList &files, const QString &programName);
Problem replaceRefusal(const QStringList &files, const QString &programName);
// What the window reports after making a page whose layout has pictures:
// those copied beside it and those left out (empty when there are none).
QString picturesReport(const Made &made);

// A template setting as a path: a name without a folder is taken in the
// data folder.
QString templatePath(const QString &setting, const QString &dataFolder);

// The texts of a page belong to its puzzle: the puzzle's title, category and
// collection name the puzzle they were written for.
QString textsOwner(const QString &collectionFile, const PuzzleRecord &record);
// The window's fields for a page of the puzzle `owner` names: the stored
// fields when their texts were written for that puzzle; otherwise the page
// title and first header are the puzzle's title, the author and the second
// header are empty, and the footers (a publication's own lines) and every
// style carry over.
Settings::Html fieldsForPuzzle(const Settings::Html &stored, const QString &owner, const QString &puzzleTitle);

// The bytes of a template, or the problem to report (no file, an empty
// file, a file over MaxTemplateBytes, anything but a regular file, a read
// error).
tl::expected<QByteArray, Problem> readTemplate(const QString &path, const QString &programName);
// A template is used only when it holds at least one tag of its page kind,
// and none more than MaxTagUses times; otherwise the problem to report.
std::optional<Problem> checkTemplate(
    const QByteArray &text, Kind kind, const QString &path, const QString &programName);

// Copies the shipped templates into place when missing: the playable and
// printable templates to their settings' paths, the second playable
// template into the data folder. A template the program folder does not
// hold is skipped.
std::optional<Problem> copyTemplateFiles(const QString &programFolder, const QString &dataFolder,
    const QString &playableTemplate, const QString &printableTemplate, const QString &programName);

// The chosen page's path without the characters a page name must not
// hold (" # * / < > ? |), taken out of the file name; the folder stays.
QString cleanPageName(const QString &path);
// Whether `path` names one of the templates (letter case aside).
bool isTemplateFile(const QString &path, const QStringList &templates);
// `path` with ".htm" added when it has no extension.
QString withPageExtension(const QString &path);

// The message of a page that could not be made, around the reason.
Problem createFailure(
    Kind kind, const QString &reason, const QString &page, const QString &templateFile, const QString &programName);
// The reason given when a width field is not a whole number.
QString notAWholeNumber(const QString &text);

// Text as it goes into a page: & < > " ' and every character outside
// printable ASCII as character references.
QByteArray escape(const QString &text);
// The style text of a header's or footer's font. The family is a quoted
// CSS string holding only letters, digits, blanks and "-_." as they are
// (anything else as a CSS escape), followed by a generic family.
QByteArray fontStyle(const FontSetting &font, bool center, const SystemColors &systemColors = {});
// A font family as it goes into a style: the quoted name and its generic
// family ("serif", "monospace" or "sans-serif", guessed from the name); a
// system's name for a generic family ("Sans Serif", "Serif", "Monospace")
// as that generic family alone.
QByteArray fontFamily(const QString &name);
// 1 dash, 2 slash, 4 plus, 8 star, 16 other.
int separatorMask(const Settings::PuzzleOptions &options);
// The player's height for a width: the page's height to its width.
int playableHeight(int width, const PageLayout &layout);
// Clears the header, footer and player tags that stayed in a playable page:
// the spaces before each, then each at the start of a line with its line
// break (CR LF, or LF alone).
void removeUnusedTags(QByteArray &page);

// The caption of the builder's messages for the program.
QString captionOf(const QString &programName, const QString &operation);

} // namespace WebPage

} // namespace gw
