#pragma once

#include "core/config/PrefStore.h"
#include "core/config/Settings.h"

#include <QString>

#include <span>

namespace gw {

// One settings group: the number load and save take, its key
// below the program key (also its INI section) and its scope.
struct SettingsGroup
{
    int number;
    const char *name;
    DataScope scope;
};

// One stored value of a group.
struct SettingEntry
{
    int group;
    QString name;
    PrefStore::ValueKind kind;
    bool readOnly; // read, never written by the program
};

// The names, kinds and groups of every setting, tied to the fields of
// Settings. visit() calls v(entry, field, defaultField) for each value, with
// field and defaultField of type int, bool or QString.
class SettingsTable
{
public:
    static std::span<const SettingsGroup> groups();
    static const SettingsGroup *group(int number);
    // Group names as the configuration import maps them ("Misc" for
    // "$Temp\Misc").
    static QString groupSection(int number);

    template <typename S, typename V> static void visit(S &s, const Settings &d, const QString &programName, V &&v);
};

template <typename S, typename V> void SettingsTable::visit(S &s, const Settings &d, const QString &programName, V &&v)
{
    using K = PrefStore::ValueKind;
    const auto entry = [](int g, const QString &name, K kind, bool readOnly = false) {
        return SettingEntry{g, name, kind, readOnly};
    };
#define GW_SET(g, name, kind, field) v(entry(g, QStringLiteral(name), kind), s.field, d.field)
#define GW_INT(g, name, field) GW_SET(g, name, K::Integer, field)
#define GW_BOOL(g, name, field) GW_SET(g, name, K::Boolean, field)
#define GW_STR(g, name, field) GW_SET(g, name, K::String, field)
#define GW_PATH(g, name, field) GW_SET(g, name, K::Path, field)
#define GW_FONT(g, prefix, field)                                                                                      \
    GW_STR(g, prefix " Name", field.name);                                                                             \
    GW_INT(g, prefix " Size", field.size);                                                                             \
    GW_INT(g, prefix " Color", field.color);                                                                           \
    GW_INT(g, prefix " Style", field.style)

    v(entry(1, QStringLiteral("Select Fonts"), K::Boolean, true), s.advOptions.selectFonts, d.advOptions.selectFonts);

    GW_INT(2, "Puzzle Color", appearance.puzzleColor);
    GW_INT(2, "Across Color", appearance.acrossColor);
    GW_INT(2, "Down Color", appearance.downColor);
    GW_INT(2, "Words Color", appearance.wordsColor);
    GW_INT(2, "Title Color", appearance.titleColor);
    GW_INT(2, "Bonus Color", appearance.bonusColor);
    GW_INT(2, "Shapes Color", appearance.shapesColor);
    GW_FONT(2, "Edit Font", appearance.editFont);
    GW_FONT(2, "Label Font", appearance.labelFont);
    GW_FONT(2, "Button Font", appearance.buttonFont);

    GW_PATH(3, "Error Path", filePaths.errorPath);
    GW_PATH(3, "Puzzle Files Dir", filePaths.puzzleFilesDir);
    GW_PATH(3, "Last Puzzle Files Dir", filePaths.lastPuzzleFilesDir);
    GW_PATH(3, "Last Group", filePaths.lastGroup);
    GW_PATH(3, "Playable HTML Template File", filePaths.playableTemplateFile);
    GW_PATH(3, "Printable HTML Template File", filePaths.printableTemplateFile);

    GW_INT(4, "JPEG Compression Quality", graphics.jpegQuality);

    for (std::size_t i = 0; i < s.keyboard.intKeys.size(); ++i)
        v(entry(5, QStringLiteral("Int Key %1").arg(i + 1), K::String), s.keyboard.intKeys[i], d.keyboard.intKeys[i]);

    GW_INT(6, "Dictionary", language.dictionary);
    GW_INT(6, "Thesaurus", language.thesaurus);
    GW_INT(6, "User Dictionary", language.userDictionary);
    GW_INT(6, "User Thesaurus", language.userThesaurus);

    GW_STR(7, "Across Label", puzzleOptions.acrossLabel);
    GW_STR(7, "Down Label", puzzleOptions.downLabel);
    GW_BOOL(7, "Word Sep Dash", puzzleOptions.wordSepDash);
    GW_BOOL(7, "Word Sep Slash", puzzleOptions.wordSepSlash);
    GW_BOOL(7, "Word Sep Plus", puzzleOptions.wordSepPlus);
    GW_BOOL(7, "Word Sep Star", puzzleOptions.wordSepStar);
    GW_BOOL(7, "Word Sep Other", puzzleOptions.wordSepOther);
    GW_STR(7, "Word Sep Char", puzzleOptions.wordSepChar);
    GW_INT(7, "Creation Attempts", puzzleOptions.creationAttempts);

    GW_BOOL(8, "Show Solve Button", puzzlePlayer.showSolveButton);
    GW_BOOL(8, "Show Give Up Button", puzzlePlayer.showGiveUpButton);
    GW_BOOL(8, "Show Game Timer", puzzlePlayer.showGameTimer);
    GW_BOOL(8, "Disable Sound Effects", puzzlePlayer.disableSoundEffects);
    GW_STR(8, "Winner Sound Name", puzzlePlayer.sounds.winner);
    GW_STR(8, "Did Not Win Sound Name", puzzlePlayer.sounds.didNotWin);
    GW_STR(8, "Right Answer Sound Name", puzzlePlayer.sounds.rightAnswer);
    GW_STR(8, "Wrong Answer Sound Name", puzzlePlayer.sounds.wrongAnswer);

    GW_STR(10, "Sep Char", createOptions.sepChar);
    GW_BOOL(10, "Shrink", createOptions.shrink);
    GW_BOOL(10, "Quick Bool", createOptions.quickBool);
    GW_INT(10, "Import Option", createOptions.importOption);
    GW_INT(10, "Export Option", createOptions.exportOption);
    GW_INT(10, "Case Sensitivity", createOptions.caseSensitivity);
    GW_INT(10, "Last Shape", createOptions.lastShape);
    GW_INT(10, "Creation Splitter", createOptions.creationSplitter);

    GW_BOOL(11, "Playable", html.playable);
    GW_STR(11, "Web Title", html.webTitle);
    GW_STR(11, "Author", html.author);
    GW_STR(11, "First Header", html.firstHeader);
    GW_FONT(11, "First Header Font", html.firstHeaderFont);
    GW_STR(11, "Second Header", html.secondHeader);
    GW_FONT(11, "Second Header Font", html.secondHeaderFont);
    GW_STR(11, "First Footer", html.firstFooter);
    GW_FONT(11, "First Footer Font", html.firstFooterFont);
    GW_STR(11, "Second Footer", html.secondFooter);
    GW_FONT(11, "Second Footer Font", html.secondFooterFont);
    GW_BOOL(11, "Center First Header", html.centerFirstHeader);
    GW_BOOL(11, "Center Second Header", html.centerSecondHeader);
    GW_BOOL(11, "Center First Footer", html.centerFirstFooter);
    GW_BOOL(11, "Center Second Footer", html.centerSecondFooter);
    GW_BOOL(11, "Remove Unused Tags", html.removeUnusedTags);
    GW_BOOL(11, "Center Playable Puzzle", html.centerPlayablePuzzle);
    GW_BOOL(11, "Show Check Puzzle Button", html.showCheckPuzzleButton);
    GW_BOOL(11, "Show I Give Up Button", html.showIGiveUpButton);
    GW_BOOL(11, "Show Game Timer", html.showGameTimer);
    GW_BOOL(11, "Disable Sound Effects", html.disableSoundEffects);
    GW_INT(11, "Playable Image Width Pixels", html.playableImageWidthPixels);
    GW_STR(11, "Winner Sound Name", html.sounds.winner);
    GW_STR(11, "Did Not Win Sound Name", html.sounds.didNotWin);
    GW_STR(11, "Right Answer Sound Name", html.sounds.rightAnswer);
    GW_STR(11, "Wrong Answer Sound Name", html.sounds.wrongAnswer);
    GW_BOOL(11, "Top Horizontal Line", html.topHorizontalLine);
    GW_BOOL(11, "Center Printable Puzzle", html.centerPrintablePuzzle);
    GW_BOOL(11, "Bottom Horizontal Line", html.bottomHorizontalLine);
    GW_INT(11, "Image Width Pixels", html.imageWidthPixels);

    GW_STR(13, "Last Import Puzzle File", misc.lastImportPuzzleFile);
    GW_STR(13, "Last Export Puzzle File", misc.lastExportPuzzleFile);
    GW_STR(13, "Last Import Shape File", misc.lastImportShapeFile);
    GW_STR(13, "Last Export Shape File", misc.lastExportShapeFile);
    GW_STR(13, "Last Import Layout File", misc.lastImportLayoutFile);
    GW_STR(13, "Last Export Layout File", misc.lastExportLayoutFile);
    GW_STR(13, "Last Import Word File", misc.lastImportWordFile);
    GW_STR(13, "Last Export Word File", misc.lastExportWordFile);
    GW_STR(13, "Last Export Bitmap File", misc.lastExportBitmapFile);
    GW_STR(13, "Last Export JPEG File", misc.lastExportJpegFile);
    GW_STR(13, "Last Export EMF File", misc.lastExportEmfFile);
    GW_STR(13, "Last Export WMF File", misc.lastExportWmfFile);
    GW_STR(13, "Last Export HTML Playable Puzzle File", misc.lastExportHtmlPlayablePuzzleFile);
    GW_STR(13, "Last Export HTML Printable Puzzle File", misc.lastExportHtmlPrintablePuzzleFile);
    GW_STR(13, "Last Export Text File", misc.lastExportTextFile);
    GW_STR(13, "Last Export Java File", misc.lastExportJavaFile);
    for (std::size_t i = 0; i < s.misc.lastFiles.size(); ++i)
        v(entry(13, QStringLiteral("Last File %1").arg(i + 1), K::Path), s.misc.lastFiles[i], d.misc.lastFiles[i]);
    GW_BOOL(13, "Show Tips", misc.showTips);

    GW_INT(14, "Zoom", pageLayouts.zoom);
    GW_INT(14, "Default Page", pageLayouts.defaultPage);

    GW_BOOL(15, "Use Boxes", reports.useBoxes);
    GW_INT(15, "Box Color", reports.boxColor);
    GW_BOOL(15, "Answer Key", reports.answerKey);
    GW_BOOL(15, "Partial Answer", reports.partialAnswer);
    GW_BOOL(15, "Partial Letters", reports.partialLetters);
    GW_STR(15, "Letters", reports.letters);
    GW_BOOL(15, "Print Title", reports.printTitle);
    GW_BOOL(15, "Print Body", reports.printBody);
    GW_BOOL(15, "Print Clues", reports.printClues);
    GW_BOOL(15, "Print Words", reports.printWords);
    GW_BOOL(15, "Print Bonus", reports.printBonus);
    GW_INT(15, "Pixel Format", reports.pixelFormat);
    GW_INT(15, "Pixel Width", reports.pixelWidth);
    GW_BOOL(15, "Default Printer", reports.defaultPrinter);
    GW_INT(15, "Printer Index", reports.printerIndex);

    static const char *const kinds[]
        = {"And", "Comment", "Identifier", "Key", "Space", "Symbol", "Text", "Undefined Key", "Value"};
    for (std::size_t i = 0; i < 9; ++i) {
        const QString base = QStringLiteral("HTML ") + QLatin1String(kinds[i]);
        auto &st = s.htmlTemplateEditor.styles[i];
        const auto &dt = d.htmlTemplateEditor.styles[i];
        v(entry(16, base + QStringLiteral(" Background"), K::Integer), st.background, dt.background);
        v(entry(16, base + QStringLiteral(" Foreground"), K::Integer), st.foreground, dt.foreground);
        v(entry(16, base + QStringLiteral(" Style"), K::Integer), st.style, dt.style);
    }

    GW_INT(17, "Category Width", mainWindow.categoryWidth);

    GW_STR(18, "External Script Search Text", searchHistory.searchText);
    GW_STR(18, "External Script Search History", searchHistory.searchHistory);
    GW_STR(18, "External Script Replace Text", searchHistory.replaceText);
    GW_STR(18, "External Script Replace History", searchHistory.replaceHistory);
    v(entry(18, QStringLiteral("Max Search History"), K::Integer, true), s.searchHistory.maxSearchHistory,
        d.searchHistory.maxSearchHistory);

    GW_INT(20, "Uses", program.uses);
    v(entry(20, programName + QStringLiteral(" Version"), K::String), s.program.version, d.program.version);
    v(entry(20, QStringLiteral("Report Number"), K::Integer, true), s.program.reportNumber, d.program.reportNumber);

#undef GW_FONT
#undef GW_PATH
#undef GW_STR
#undef GW_BOOL
#undef GW_INT
#undef GW_SET
}

} // namespace gw
