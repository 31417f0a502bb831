#pragma once

#include <QString>

#include <array>

namespace gw {

// A font as settings store it: name, size in points, colour (0x00BBGGRR, or
// 0xFF0000nn for the system colour nn) and style bits (1 bold, 2 underline,
// 4 italic, 8 strike-out).
struct FontSetting
{
    QString name;
    int size = 0;
    int color = 0;
    int style = 0;
    friend bool operator==(const FontSetting &, const FontSetting &) = default;
};

// Colours with special meanings.
inline constexpr int ColorNone = 0x1FFFFFFF;
inline constexpr int ColorWindowText = int(0xFF000008u);
inline constexpr int ColorButtonText = int(0xFF000012u);

// Every setting of the program, by group. Defaults come from
// SettingsDefaults; SettingsTable names each field.
struct Settings
{
    struct AdvOptions
    {
        bool selectFonts = false;
    } advOptions;

    struct Appearance
    {
        int puzzleColor = 0;
        int acrossColor = 0;
        int downColor = 0;
        int wordsColor = 0;
        int titleColor = 0;
        int bonusColor = 0;
        int shapesColor = 0;
        FontSetting editFont;
        FontSetting labelFont;
        FontSetting buttonFont;
    } appearance;

    struct FilePaths
    {
        QString errorPath;
        QString puzzleFilesDir; // the data folder, with a trailing separator
        QString lastPuzzleFilesDir;
        QString lastGroup;
        QString playableTemplateFile;
        QString printableTemplateFile;
    } filePaths;

    struct Graphics
    {
        int jpegQuality = 100;
    } graphics;

    struct Keyboard
    {
        std::array<QString, 12> intKeys; // "Int Key 1" .. "Int Key 12"
    } keyboard;

    struct Language
    {
        int dictionary = 0;
        int thesaurus = 0;
        int userDictionary = 0;
        int userThesaurus = 0;
    } language;

    struct PuzzleOptions
    {
        QString acrossLabel;
        QString downLabel;
        bool wordSepDash = false;
        bool wordSepSlash = false;
        bool wordSepPlus = false;
        bool wordSepStar = false;
        bool wordSepOther = false;
        QString wordSepChar;
        int creationAttempts = 0;
    } puzzleOptions;

    struct SoundNames
    {
        QString winner;
        QString didNotWin;
        QString rightAnswer;
        QString wrongAnswer;
    };

    struct PuzzlePlayer
    {
        bool showSolveButton = true;
        bool showGiveUpButton = true;
        bool showGameTimer = true;
        bool disableSoundEffects = false;
        bool skipFilledSquares = false; // typing jumps over filled squares
        SoundNames sounds;
    } puzzlePlayer;

    struct CreateOptions
    {
        QString sepChar;
        bool shrink = false;
        bool quickBool = false;
        int placement = 0; // 0 Classic, 1 Dense (FitPlacement)
        int searchTime = 1000; // milliseconds a Dense run searches (searchSecondsFromSetting)
        int importOption = 1;
        int exportOption = 3;
        int caseSensitivity = 3;
        int lastShape = 1;
        int creationSplitter = 190;
    } createOptions;

    struct Html
    {
        bool playable = true;
        // The puzzle the texts below were written for (`WebPage::textsOwner`);
        // a page of another puzzle starts from that puzzle's own texts.
        QString textsPuzzle;
        QString webTitle;
        QString author;
        QString firstHeader;
        FontSetting firstHeaderFont;
        QString secondHeader;
        FontSetting secondHeaderFont;
        QString firstFooter;
        FontSetting firstFooterFont;
        QString secondFooter;
        FontSetting secondFooterFont;
        bool centerFirstHeader = false;
        bool centerSecondHeader = false;
        bool centerFirstFooter = false;
        bool centerSecondFooter = false;
        bool removeUnusedTags = true;
        bool centerPlayablePuzzle = false;
        bool showCheckPuzzleButton = false;
        bool showIGiveUpButton = false;
        bool showGameTimer = false;
        bool disableSoundEffects = false;
        int playableImageWidthPixels = 640;
        SoundNames sounds;
        bool topHorizontalLine = false;
        bool centerPrintablePuzzle = false;
        bool bottomHorizontalLine = false;
        int imageWidthPixels = 640;
    } html;

    struct Misc
    {
        QString lastImportPuzzleFile;
        QString lastExportPuzzleFile;
        QString lastImportShapeFile;
        QString lastExportShapeFile;
        QString lastImportLayoutFile;
        QString lastExportLayoutFile;
        QString lastImportWordFile;
        QString lastExportWordFile;
        QString lastExportBitmapFile;
        QString lastExportJpegFile;
        QString lastExportEmfFile;
        QString lastExportWmfFile;
        QString lastExportHtmlPlayablePuzzleFile;
        QString lastExportHtmlPrintablePuzzleFile;
        QString lastExportTextFile;
        QString lastExportJavaFile;
        std::array<QString, 5> lastFiles; // "Last File 1" .. "Last File 5", most recent first
        bool showTips = true;
    } misc;

    struct PageLayouts
    {
        int zoom = 2;
        int defaultPage = 0;
    } pageLayouts;

    struct Reports
    {
        bool useBoxes = true;
        int boxColor = 0;
        bool answerKey = false;
        bool partialAnswer = false;
        bool partialLetters = false;
        QString letters;
        bool printTitle = true;
        bool printBody = true;
        bool printClues = true;
        bool printWords = true;
        bool printBonus = true;
        int pixelFormat = 1;
        int pixelWidth = 640;
        bool defaultPrinter = true;
        int printerIndex = 0;
    } reports;

    struct SyntaxStyle
    {
        int background = ColorNone;
        int foreground = 0;
        int style = 0;
    };

    struct HtmlTemplateEditor
    {
        // And, Comment, Identifier, Key, Space, Symbol, Text, Undefined Key, Value.
        std::array<SyntaxStyle, 9> styles;
    } htmlTemplateEditor;

    struct MainWindow
    {
        int categoryWidth = 161;
        // The puzzle selected when the program was last closed.
        QString selectedCategory;
        QString selectedPuzzle;
    } mainWindow;

    struct SearchHistory
    {
        QString searchText;
        QString searchHistory;
        QString replaceText;
        QString replaceHistory;
        int maxSearchHistory = 10;
    } searchHistory;

    struct ProgramKeyValues
    {
        int uses = 0;
        QString version; // "<program name> Version"
        int reportNumber = 1;
    } program;

    bool loadQuickStart = false; // the quick start key's "Load Quick Start"
};

} // namespace gw
