/*
 * Builds the first-run value of every setting into a Settings object, taking the machine-dependent
 * parts from a ConfigEnvironment, a portable flag and a language identifier. The folder helpers
 * pick either the program folder's Data tree (portable) or the environment's folders. nativeFolder
 * turns the result into a native path with exactly one trailing separator, to which make() then
 * appends file names. windowsLanguageId turns a QLocale into the kind of identifier string that
 * make() takes as languageId and hands to dictionaryFor and thesaurusFor.
 */
#include "core/config/SettingsDefaults.h"

#include <QDir>

namespace gw {

namespace {

// QDir::separator() is the native separator, the same one toNativeSeparators produces, so the
// endsWith test in nativeFolder compares like with like.
const QString kSep = QString(QDir::separator());

QString nativeFolder(const QString &path)
{
    // cleanPath drops doubled and trailing slashes before conversion. For example, "a//b/" becomes
    // "a/b", then "a\b" on Windows, and the separator added below gives "a\b\", with exactly one
    // separator at the end.
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (!p.endsWith(kSep))
        p += kSep;
    return p;
}

QString documentsFolder(const ConfigEnvironment &env, bool portable)
{
    // Uses '/', which nativeFolder later converts.
    if (portable)
        return env.programFolder + QStringLiteral("/Data/Documents");
    return env.folders.documents;
}

QString commonDocumentsFolder(const ConfigEnvironment &env, bool portable)
{
    if (portable)
        return env.programFolder + QStringLiteral("/Data/Documents");
    // Falls back to the user's documents when the environment reports no common documents folder.
    return env.folders.commonDocuments.isEmpty() ? env.folders.documents : env.folders.commonDocuments;
}

QString soundDefault(const ConfigEnvironment &env, const char *folder, const char *builtIn)
{
    // An existing folder of that name under the program's Multimedia directory switches the
    // default from the built-in sound to the random choice. This string is written out again in
    // make() for the HTML sounds, so the two copies must be kept equal.
    if (QDir(env.programFolder + QStringLiteral("/Multimedia/") + QLatin1String(folder)).exists())
        return QStringLiteral("Surprise me (let computer choose)");
    return QLatin1String(builtIn);
}

} // namespace

QString SettingsDefaults::defaultDataFolder(const ConfigEnvironment &env, bool portable)
{
    return nativeFolder(documentsFolder(env, portable) + QStringLiteral("/Quillborne Software/Crossword"));
}

QString SettingsDefaults::temporaryFolder(const ConfigEnvironment &env, bool portable)
{
    // Not passed through nativeFolder, so no trailing separator is added and the portable path
    // keeps '/'.
    return portable ? env.programFolder + QStringLiteral("/Data/Temp") : env.folders.temp;
}

QString SettingsDefaults::windowsLanguageId(const QLocale &locale)
{
    struct Primary
    {
        QLocale::Language language;
        int id;
    };
    static const Primary primaries[] = {
        {QLocale::English, 0x09},
        {QLocale::Spanish, 0x0A},
        {QLocale::Italian, 0x10},
        {QLocale::French, 0x0C},
        {QLocale::German, 0x07},
        {QLocale::Dutch, 0x13},
        {QLocale::Swedish, 0x1D},
        {QLocale::Portuguese, 0x16},
        {QLocale::Danish, 0x06},
        {QLocale::NorwegianBokmal, 0x14},
        {QLocale::Finnish, 0x0B},
        {QLocale::Polish, 0x15},
        {QLocale::Czech, 0x05},
        {QLocale::Hungarian, 0x0E},
        {QLocale::Greek, 0x08},
        {QLocale::Russian, 0x19},
        {QLocale::Turkish, 0x1F},
        {QLocale::Japanese, 0x11},
        {QLocale::Chinese, 0x04},
        {QLocale::Korean, 0x12},
    };
    // A language absent from primaries keeps primary 0 and, below, sub 0, giving "0000".
    int primary = 0;
    for (const Primary &p : primaries) {
        if (p.language == locale.language())
            primary = p.id;
    }
    // Listed languages get sub-language 1. For English it is replaced below when the territory is
    // listed; otherwise it stays 1.
    int sub = primary ? 1 : 0;
    if (locale.language() == QLocale::English) {
        struct English
        {
            QLocale::Territory territory;
            int sub;
        };
        static const English english[] = {
            {QLocale::UnitedStates, 1},
            {QLocale::UnitedKingdom, 2},
            {QLocale::Australia, 3},
            {QLocale::Canada, 4},
            {QLocale::NewZealand, 5},
            {QLocale::Ireland, 6},
            {QLocale::SouthAfrica, 7},
            {QLocale::Jamaica, 8},
            {QLocale::Belize, 10},
            {QLocale::TrinidadAndTobago, 11},
            {QLocale::Zimbabwe, 12},
            {QLocale::Philippines, 13},
            {QLocale::India, 16},
            {QLocale::Malaysia, 17},
            {QLocale::Singapore, 18},
        };
        for (const English &e : english) {
            if (e.territory == locale.territory())
                sub = e.sub;
        }
    }
    // sub sits above the 10-bit primary field. English (United Kingdom) gives 2 << 10 | 0x09 =
    // 0x809, padded to "0809"; French gives 1 << 10 | 0x0C = 0x40C, printed as "040C".
    return QStringLiteral("%1").arg(sub << 10 | primary, 4, 16, QLatin1Char('0')).toUpper();
}

int SettingsDefaults::dictionaryFor(const QString &id)
{
    static const QStringList us{QStringLiteral("0409"), QStringLiteral("1009"), QStringLiteral("2009"),
        QStringLiteral("2409"), QStringLiteral("2809"), QStringLiteral("2C09"), QStringLiteral("3409")};
    static const QStringList uk{QStringLiteral("0809"), QStringLiteral("0C09"), QStringLiteral("1409"),
        QStringLiteral("1809"), QStringLiteral("1C09"), QStringLiteral("3009")};
    // Upper-casing makes the match case-insensitive, so "0c09" is found in uk.
    const QString upper = id.toUpper();
    if (us.contains(upper))
        return 1;
    if (uk.contains(upper))
        return 2;
    // Any other identifier is matched only on its last two digits, the primary language: "040C"
    // ends in "0C" and gets 5. English from an unlisted territory, such as "4009" (India, 16 << 10
    // | 9), ends in "09", which byLanguage lacks, so it gets 0.
    const QString last = upper.right(2);
    static const std::pair<const char *, int> byLanguage[]
        = {{"0A", 3}, {"10", 4}, {"0C", 5}, {"07", 6}, {"13", 7}, {"1D", 8}};
    for (const auto &[code, dictionary] : byLanguage) {
        if (last == QLatin1String(code))
            return dictionary;
    }
    return 0;
}

int SettingsDefaults::thesaurusFor(const QString &id)
{
    const int dictionary = dictionaryFor(id);
    // Only dictionaries 1 and 2 have a thesaurus number; any other identifier, an empty one
    // included, gives 0.
    return dictionary == 1 || dictionary == 2 ? dictionary : 0;
}

Settings SettingsDefaults::make(const ConfigEnvironment &env, bool portable, const QString &languageId)
{
    // Fields not assigned below keep the Settings member initialisers.
    Settings s;
    // The fonts of a current system.
    const QString uiFont = QStringLiteral("Calibri");
    const QString tahoma = QStringLiteral("Tahoma");

    auto &a = s.appearance;
    a.puzzleColor = 3416548;
    a.acrossColor = 16034059;
    a.downColor = 2204468;
    a.wordsColor = 5220351;
    a.titleColor = 837107;
    a.bonusColor = 15430325;
    a.shapesColor = 13785918;
    a.editFont = {uiFont, 10, ColorWindowText, 0};
    a.labelFont = {tahoma, 8, ColorButtonText, 0};
    a.buttonFont = {tahoma, 8, ColorButtonText, 0};

    auto &f = s.filePaths;
    f.errorPath = nativeFolder(
        commonDocumentsFolder(env, portable) + QStringLiteral("/Quillborne Software/Gridwright/Crashes"));
    // Must be set before the lines below, which append file names straight onto it and rely on its
    // trailing separator.
    f.puzzleFilesDir = defaultDataFolder(env, portable);
    f.lastPuzzleFilesDir = f.puzzleFilesDir;
    f.lastGroup = f.puzzleFilesDir + QStringLiteral("Puzzles.gw3");
    f.playableTemplateFile = f.puzzleFilesDir + QStringLiteral("PlayableHTML_Template.htm");
    f.printableTemplateFile = f.puzzleFilesDir + QStringLiteral("PrintableHTML_Template.htm");

    s.graphics.jpegQuality = 100;

    static const char *const keys[]
        = {"0225", "0233", "0237", "0243", "0241", "0246", "0250", "0228", "0229", "0224", "0232", "0242"};
    // The 12 literals fill intKeys one for one.
    for (std::size_t i = 0; i < 12; ++i)
        s.keyboard.intKeys[i] = QLatin1String(keys[i]);

    // The program and user copies start equal, both derived from languageId.
    s.language.dictionary = s.language.userDictionary = dictionaryFor(languageId);
    s.language.thesaurus = s.language.userThesaurus = thesaurusFor(languageId);

    auto &p = s.puzzleOptions;
    p.acrossLabel = QStringLiteral("Across");
    p.downLabel = QStringLiteral("Down");
    p.wordSepChar = QStringLiteral(" ");
    p.creationAttempts = 99;

    auto &sounds = s.puzzlePlayer.sounds;
    sounds.winner = soundDefault(env, "Winner", "Congrats (built in)");
    sounds.didNotWin = soundDefault(env, "DidNotWin", "Taps (built in)");
    sounds.rightAnswer = soundDefault(env, "RightAnswer", "Ding (built in)");
    sounds.wrongAnswer = soundDefault(env, "WrongAnswer", "Bottle_pop (built in)");

    s.createOptions.sepChar = QStringLiteral(":");

    auto &h = s.html;
    h.webTitle = QStringLiteral("Crossword Puzzle");
    h.firstHeaderFont = {uiFont, 14, ColorButtonText, 0};
    h.secondHeaderFont = {uiFont, 9, ColorButtonText, 0};
    h.firstFooterFont = {uiFont, 12, ColorButtonText, 0};
    h.secondFooterFont = {uiFont, 12, ColorButtonText, 0};
    const QString surprise = QStringLiteral("Surprise me (let computer choose)");
    // HTML pages always default to the random sound, whatever folders are installed, unlike the
    // player sounds above.
    h.sounds = {surprise, surprise, surprise, surprise};

    static const int foregrounds[]
        = {0x800000, 0x757575, 0x000080, 0x800000, ColorNone, 0x990033, 0x030303, 0xFF3300, 0x336600};
    // Nine foregrounds, one per style in the And .. Value order that SettingsTable uses. Every
    // background starts as ColorNone and every style as 0.
    for (std::size_t i = 0; i < 9; ++i)
        s.htmlTemplateEditor.styles[i] = {ColorNone, foregrounds[i], 0};
    return s;
}

} // namespace gw
