/*
 * Describes how every field of Settings is stored. SettingsGroupInfo gives a group's key and
 * scope, SettingEntry names one stored value, and SettingsTable::visit walks all values in a fixed
 * order. visit hands each value to a caller-supplied callable together with the same field of a
 * second Settings that holds the defaults. Because the first Settings may be const or mutable, the
 * callable can either read the fields or assign them. Entries arrive group by group in ascending
 * group number, and Startup and QuickStart get none. Names are built from string literals, loop
 * indices and the program name.
 */
#pragma once

#include "core/config/PrefStore.h"
#include "core/config/Settings.h"
#include "core/config/SettingsGroup.h"

#include <QString>

#include <span>

namespace gw {

// One settings group of the program key: its key below the program key
// (also its INI section) and its scope.
struct SettingsGroupInfo
{
    // Compared by SettingsTable::group to find a row.
    SettingsGroup group;
    // Points at a static Latin-1 literal; it is empty for the Program group, whose values sit in
    // the program key itself.
    const char *name;
    // PerMachine only for AdvOptions; every other row is PerUserRoam.
    DataScope scope;
};

// One stored value of a group.
struct SettingEntry
{
    // Always one of the groups listed in visit; never Startup or QuickStart.
    SettingsGroup group;
    // A QString because several names are composed at run time, such as "Int Key 3", "HTML Comment
    // Style" or the program name plus " Version".
    QString name;
    // visit uses Integer, Boolean, String or Path. Path marks the FilePaths values and the
    // recent-file list, while the other Misc file names are plain String.
    PrefStore::ValueKind kind;
    // True for exactly three entries: Select Fonts, Max Search History and Report Number.
    bool readOnly; // read, never written by the program
};

// The names, kinds and groups of every setting, tied to the fields of
// Settings. visit() calls v(entry, field, defaultField) for each value, with
// field and defaultField of type int, bool or QString.
class SettingsTable
{
public:
    // The groups of the program key (the quick start key is none of them).
    static std::span<const SettingsGroupInfo> groups();
    // Linear lookup in the static table; returns nullptr for a group with no row.
    static const SettingsGroupInfo *group(SettingsGroup group);
    // The group's key below the program key ("$Temp\Misc"), empty for the
    // program key's own values and for the quick start key.
    static QString groupSection(SettingsGroup group);

    // S is deduced from s. A const Settings gives v const field references, while a mutable one
    // lets v assign them. d is always const and only supplies defaults.
    template <typename S, typename V> static void visit(S &s, const Settings &d, const QString &programName, V &&v);
};

// Calls run in source order, so reordering the lines below changes the order in which v sees
// entries. Each group's entries currently come together, in ascending group number.
template <typename S, typename V> void SettingsTable::visit(S &s, const Settings &d, const QString &programName, V &&v)
{
    using K = PrefStore::ValueKind;
    using enum SettingsGroup;
    // readOnly defaults to false, so every macro produces a writable entry; the read-only entries
    // call entry directly with true.
    const auto entry = [](SettingsGroup g, const QString &name, K kind, bool readOnly = false) {
        return SettingEntry{g, name, kind, readOnly};
    };
// The same member path names the field in s and in d, so each value's default is always the same
// field of the defaults object.
#define GW_SET(g, name, kind, field) v(entry(g, QStringLiteral(name), kind), s.field, d.field)
#define GW_INT(g, name, field) GW_SET(g, name, K::Integer, field)
#define GW_BOOL(g, name, field) GW_SET(g, name, K::Boolean, field)
#define GW_STR(g, name, field) GW_SET(g, name, K::String, field)
#define GW_PATH(g, name, field) GW_SET(g, name, K::Path, field)
// Expands to four statements, one per FontSetting member, with names formed by literal
// concatenation: "Edit Font" yields "Edit Font Name", "Edit Font Size", "Edit Font Color" and
// "Edit Font Style". The prefix must therefore be a string literal, and the last statement takes
// the semicolon written after the macro use.
#define GW_FONT(g, prefix, field)                                                                                      \
    GW_STR(g, prefix " Name", field.name);                                                                             \
    GW_INT(g, prefix " Size", field.size);                                                                             \
    GW_INT(g, prefix " Color", field.color);                                                                           \
    GW_INT(g, prefix " Style", field.style)

    // Written out in full because the macros cannot set readOnly.
    v(entry(AdvOptions, QStringLiteral("Select Fonts"), K::Boolean, true), s.advOptions.selectFonts,
        d.advOptions.selectFonts);

    GW_INT(Appearance, "Puzzle Color", appearance.puzzleColor);
    GW_INT(Appearance, "Across Color", appearance.acrossColor);
    GW_INT(Appearance, "Down Color", appearance.downColor);
    GW_INT(Appearance, "Words Color", appearance.wordsColor);
    GW_INT(Appearance, "Title Color", appearance.titleColor);
    GW_INT(Appearance, "Bonus Color", appearance.bonusColor);
    GW_INT(Appearance, "Shapes Color", appearance.shapesColor);
    GW_FONT(Appearance, "Edit Font", appearance.editFont);
    GW_FONT(Appearance, "Label Font", appearance.labelFont);
    GW_FONT(Appearance, "Button Font", appearance.buttonFont);

    GW_PATH(FilePaths, "Error Path", filePaths.errorPath);
    GW_PATH(FilePaths, "Puzzle Files Dir", filePaths.puzzleFilesDir);
    GW_PATH(FilePaths, "Last Puzzle Files Dir", filePaths.lastPuzzleFilesDir);
    GW_PATH(FilePaths, "Last Group", filePaths.lastGroup);
    GW_PATH(FilePaths, "Playable HTML Template File", filePaths.playableTemplateFile);
    GW_PATH(FilePaths, "Printable HTML Template File", filePaths.printableTemplateFile);

    GW_INT(Graphics, "JPEG Compression Quality", graphics.jpegQuality);

    // Names are 1-based: index 0 is "Int Key 1" and index 11 is "Int Key 12".
    for (std::size_t i = 0; i < s.keyboard.intKeys.size(); ++i)
        v(entry(Keyboard, QStringLiteral("Int Key %1").arg(i + 1), K::String), s.keyboard.intKeys[i],
            d.keyboard.intKeys[i]);

    GW_INT(Language, "Dictionary", language.dictionary);
    GW_INT(Language, "Thesaurus", language.thesaurus);
    GW_INT(Language, "User Dictionary", language.userDictionary);
    GW_INT(Language, "User Thesaurus", language.userThesaurus);

    GW_STR(PuzzleOptions, "Across Label", puzzleOptions.acrossLabel);
    GW_STR(PuzzleOptions, "Down Label", puzzleOptions.downLabel);
    GW_BOOL(PuzzleOptions, "Word Sep Dash", puzzleOptions.wordSepDash);
    GW_BOOL(PuzzleOptions, "Word Sep Slash", puzzleOptions.wordSepSlash);
    GW_BOOL(PuzzleOptions, "Word Sep Plus", puzzleOptions.wordSepPlus);
    GW_BOOL(PuzzleOptions, "Word Sep Star", puzzleOptions.wordSepStar);
    GW_BOOL(PuzzleOptions, "Word Sep Other", puzzleOptions.wordSepOther);
    GW_STR(PuzzleOptions, "Word Sep Char", puzzleOptions.wordSepChar);
    GW_INT(PuzzleOptions, "Creation Attempts", puzzleOptions.creationAttempts);

    GW_BOOL(PuzzlePlayer, "Show Solve Button", puzzlePlayer.showSolveButton);
    GW_BOOL(PuzzlePlayer, "Show Give Up Button", puzzlePlayer.showGiveUpButton);
    GW_BOOL(PuzzlePlayer, "Show Game Timer", puzzlePlayer.showGameTimer);
    GW_BOOL(PuzzlePlayer, "Disable Sound Effects", puzzlePlayer.disableSoundEffects);
    GW_BOOL(PuzzlePlayer, "Skip Filled Squares", puzzlePlayer.skipFilledSquares);
    GW_STR(PuzzlePlayer, "Winner Sound Name", puzzlePlayer.sounds.winner);
    GW_STR(PuzzlePlayer, "Did Not Win Sound Name", puzzlePlayer.sounds.didNotWin);
    GW_STR(PuzzlePlayer, "Right Answer Sound Name", puzzlePlayer.sounds.rightAnswer);
    GW_STR(PuzzlePlayer, "Wrong Answer Sound Name", puzzlePlayer.sounds.wrongAnswer);

    GW_STR(CreateOptions, "Sep Char", createOptions.sepChar);
    GW_BOOL(CreateOptions, "Shrink", createOptions.shrink);
    GW_BOOL(CreateOptions, "Quick Bool", createOptions.quickBool);
    GW_INT(CreateOptions, "Placement", createOptions.placement);
    GW_INT(CreateOptions, "Search Time", createOptions.searchTime);
    GW_INT(CreateOptions, "Import Option", createOptions.importOption);
    GW_INT(CreateOptions, "Export Option", createOptions.exportOption);
    GW_INT(CreateOptions, "Case Sensitivity", createOptions.caseSensitivity);
    GW_INT(CreateOptions, "Last Shape", createOptions.lastShape);
    GW_INT(CreateOptions, "Creation Splitter", createOptions.creationSplitter);

    GW_BOOL(Html, "Playable", html.playable);
    GW_STR(Html, "Web Texts Puzzle", html.textsPuzzle);
    GW_STR(Html, "Web Title", html.webTitle);
    GW_STR(Html, "Author", html.author);
    GW_STR(Html, "First Header", html.firstHeader);
    GW_FONT(Html, "First Header Font", html.firstHeaderFont);
    GW_STR(Html, "Second Header", html.secondHeader);
    GW_FONT(Html, "Second Header Font", html.secondHeaderFont);
    GW_STR(Html, "First Footer", html.firstFooter);
    GW_FONT(Html, "First Footer Font", html.firstFooterFont);
    GW_STR(Html, "Second Footer", html.secondFooter);
    GW_FONT(Html, "Second Footer Font", html.secondFooterFont);
    GW_BOOL(Html, "Center First Header", html.centerFirstHeader);
    GW_BOOL(Html, "Center Second Header", html.centerSecondHeader);
    GW_BOOL(Html, "Center First Footer", html.centerFirstFooter);
    GW_BOOL(Html, "Center Second Footer", html.centerSecondFooter);
    GW_BOOL(Html, "Remove Unused Tags", html.removeUnusedTags);
    GW_BOOL(Html, "Center Playable Puzzle", html.centerPlayablePuzzle);
    GW_BOOL(Html, "Show Check Puzzle Button", html.showCheckPuzzleButton);
    GW_BOOL(Html, "Show I Give Up Button", html.showIGiveUpButton);
    GW_BOOL(Html, "Show Game Timer", html.showGameTimer);
    GW_BOOL(Html, "Disable Sound Effects", html.disableSoundEffects);
    GW_INT(Html, "Playable Image Width Pixels", html.playableImageWidthPixels);
    GW_STR(Html, "Winner Sound Name", html.sounds.winner);
    GW_STR(Html, "Did Not Win Sound Name", html.sounds.didNotWin);
    GW_STR(Html, "Right Answer Sound Name", html.sounds.rightAnswer);
    GW_STR(Html, "Wrong Answer Sound Name", html.sounds.wrongAnswer);
    GW_BOOL(Html, "Top Horizontal Line", html.topHorizontalLine);
    GW_BOOL(Html, "Center Printable Puzzle", html.centerPrintablePuzzle);
    GW_BOOL(Html, "Bottom Horizontal Line", html.bottomHorizontalLine);
    GW_INT(Html, "Image Width Pixels", html.imageWidthPixels);

    GW_STR(Misc, "Last Import Puzzle File", misc.lastImportPuzzleFile);
    GW_STR(Misc, "Last Export Puzzle File", misc.lastExportPuzzleFile);
    GW_STR(Misc, "Last Import Shape File", misc.lastImportShapeFile);
    GW_STR(Misc, "Last Export Shape File", misc.lastExportShapeFile);
    GW_STR(Misc, "Last Import Layout File", misc.lastImportLayoutFile);
    GW_STR(Misc, "Last Export Layout File", misc.lastExportLayoutFile);
    GW_STR(Misc, "Last Import Word File", misc.lastImportWordFile);
    GW_STR(Misc, "Last Export Word File", misc.lastExportWordFile);
    GW_STR(Misc, "Last Export Bitmap File", misc.lastExportBitmapFile);
    GW_STR(Misc, "Last Export JPEG File", misc.lastExportJpegFile);
    GW_STR(Misc, "Last Export EMF File", misc.lastExportEmfFile);
    GW_STR(Misc, "Last Export WMF File", misc.lastExportWmfFile);
    GW_STR(Misc, "Last Export HTML Playable Puzzle File", misc.lastExportHtmlPlayablePuzzleFile);
    GW_STR(Misc, "Last Export HTML Printable Puzzle File", misc.lastExportHtmlPrintablePuzzleFile);
    GW_STR(Misc, "Last Export Text File", misc.lastExportTextFile);
    GW_STR(Misc, "Last Export Java File", misc.lastExportJavaFile);
    // Stored as Path, unlike the String file names above; "Last File 1" is index 0.
    for (std::size_t i = 0; i < s.misc.lastFiles.size(); ++i)
        v(entry(Misc, QStringLiteral("Last File %1").arg(i + 1), K::Path), s.misc.lastFiles[i], d.misc.lastFiles[i]);
    GW_BOOL(Misc, "Show Tips", misc.showTips);

    GW_INT(PageLayouts, "Zoom", pageLayouts.zoom);
    GW_INT(PageLayouts, "Default Page", pageLayouts.defaultPage);

    GW_BOOL(Reports, "Use Boxes", reports.useBoxes);
    GW_INT(Reports, "Box Color", reports.boxColor);
    GW_BOOL(Reports, "Answer Key", reports.answerKey);
    GW_BOOL(Reports, "Partial Answer", reports.partialAnswer);
    GW_BOOL(Reports, "Partial Letters", reports.partialLetters);
    GW_STR(Reports, "Letters", reports.letters);
    GW_BOOL(Reports, "Print Title", reports.printTitle);
    GW_BOOL(Reports, "Print Body", reports.printBody);
    GW_BOOL(Reports, "Print Clues", reports.printClues);
    GW_BOOL(Reports, "Print Words", reports.printWords);
    GW_BOOL(Reports, "Print Bonus", reports.printBonus);
    GW_INT(Reports, "Pixel Format", reports.pixelFormat);
    GW_INT(Reports, "Pixel Width", reports.pixelWidth);
    GW_BOOL(Reports, "Default Printer", reports.defaultPrinter);
    GW_INT(Reports, "Printer Index", reports.printerIndex);

    // Same order as the styles array and the foregrounds in SettingsDefaults::make, so index i in
    // each refers to the same style.
    static const char *const kinds[]
        = {"And", "Comment", "Identifier", "Key", "Space", "Symbol", "Text", "Undefined Key", "Value"};
    // Nine kinds times three values gives 27 entries, for example "HTML Undefined Key Background",
    // "HTML Undefined Key Foreground" and "HTML Undefined Key Style".
    for (std::size_t i = 0; i < 9; ++i) {
        const QString base = QStringLiteral("HTML ") + QLatin1String(kinds[i]);
        auto &st = s.htmlTemplateEditor.styles[i];
        const auto &dt = d.htmlTemplateEditor.styles[i];
        // Each SyntaxStyle member is passed by name, so reordering the struct does not change the
        // entry names or their order.
        v(entry(HtmlTemplateEditor, base + QStringLiteral(" Background"), K::Integer), st.background, dt.background);
        v(entry(HtmlTemplateEditor, base + QStringLiteral(" Foreground"), K::Integer), st.foreground, dt.foreground);
        v(entry(HtmlTemplateEditor, base + QStringLiteral(" Style"), K::Integer), st.style, dt.style);
    }

    GW_INT(MainWindow, "Category Width", mainWindow.categoryWidth);
    GW_STR(MainWindow, "Selected Category", mainWindow.selectedCategory);
    GW_STR(MainWindow, "Selected Puzzle", mainWindow.selectedPuzzle);

    GW_STR(SearchHistory, "External Script Search Text", searchHistory.searchText);
    GW_STR(SearchHistory, "External Script Search History", searchHistory.searchHistory);
    GW_STR(SearchHistory, "External Script Replace Text", searchHistory.replaceText);
    GW_STR(SearchHistory, "External Script Replace History", searchHistory.replaceHistory);
    v(entry(SearchHistory, QStringLiteral("Max Search History"), K::Integer, true), s.searchHistory.maxSearchHistory,
        d.searchHistory.maxSearchHistory);

    GW_INT(Program, "Uses", program.uses);
    // The only name that depends on a parameter: a programName of "X" gives "X Version".
    v(entry(Program, programName + QStringLiteral(" Version"), K::String), s.program.version, d.program.version);
    // Read-only, and in the Program group, so it is a value of the program key itself.
    v(entry(Program, QStringLiteral("Report Number"), K::Integer, true), s.program.reportNumber,
        d.program.reportNumber);

#undef GW_FONT
#undef GW_PATH
#undef GW_STR
#undef GW_BOOL
#undef GW_INT
#undef GW_SET
}

} // namespace gw
