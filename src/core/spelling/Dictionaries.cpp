/*
 * Holds the fixed table of the eight spelling languages and finds each one's Hunspell and MyThes
 * file pairs on disk. Lookups by code go through language(), which folds unknown codes onto the
 * English (U.S.) entry. findDictionary and findThesaurus search the SearchPaths folders in order
 * through findPair, and the British thesaurus falls back to the American one. installedLanguages
 * and correctedChoice are built on those two finders, so their results follow whatever files are
 * present at the moment of the call.
 */
#include "core/spelling/Dictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace gw::Dictionaries {

namespace {

const std::array<Language, LanguageCount> &table()
{
    // Built once on first call; entries are in code order, so the entry for code N sits at index N
    // - 1, which language() relies on.
    static const std::array<Language, LanguageCount> languages = {{
        {1, QStringLiteral("English (U.S.)"), {QStringLiteral("en_US")}, {QStringLiteral("th_en_US_v2")},
            QStringLiteral("IncEngl.tlx"), QStringLiteral("ExcEngl.tlx"), 1033},
        {2, QStringLiteral("English (U.K.)"), {QStringLiteral("en_GB")},
            {QStringLiteral("th_en_GB_v2"), QStringLiteral("th_en_GB")}, QStringLiteral("IncBrit.tlx"),
            QStringLiteral("ExcBrit.tlx"), 2057},
        {3, QStringLiteral("Spanish"), {QStringLiteral("es_ES"), QStringLiteral("es")},
            {QStringLiteral("th_es_ES_v2"), QStringLiteral("th_es_ES")}, QStringLiteral("IncSpan.tlx"),
            QStringLiteral("ExcSpan.tlx"), 1034},
        {4, QStringLiteral("Italian"), {QStringLiteral("it_IT"), QStringLiteral("it")},
            {QStringLiteral("th_it_IT_v2"), QStringLiteral("th_it_IT")}, QStringLiteral("IncItal.tlx"),
            QStringLiteral("ExcItal.tlx"), 1040},
        {5, QStringLiteral("French"), {QStringLiteral("fr_FR"), QStringLiteral("fr")},
            {QStringLiteral("th_fr_FR_v2"), QStringLiteral("thes_fr")}, QStringLiteral("IncFrnch.tlx"),
            QStringLiteral("ExcFrnch.tlx"), 1036},
        {6, QStringLiteral("German"), {QStringLiteral("de_DE"), QStringLiteral("de")},
            {QStringLiteral("th_de_DE_v2"), QStringLiteral("th_de_DE")}, QStringLiteral("IncGerm.tlx"),
            QStringLiteral("ExcGerm.tlx"), 1031},
        {7, QStringLiteral("Dutch"), {QStringLiteral("nl_NL"), QStringLiteral("nl")},
            {QStringLiteral("th_nl_NL_v2"), QStringLiteral("th_nl_NL")}, QStringLiteral("IncDutch.tlx"),
            QStringLiteral("ExcDutch.tlx"), 1030},
        {8, QStringLiteral("Swedish"), {QStringLiteral("sv_SE"), QStringLiteral("sv")},
            {QStringLiteral("th_sv_SE_v2"), QStringLiteral("th_sv_SE")}, QStringLiteral("IncSwed.tlx"),
            QStringLiteral("ExcSwed.tlx"), 1053},
    }};
    return languages;
}

// The first folder holding both files of a pair.
std::optional<std::pair<QString, QString>> findPair(
    const QStringList &folders, const QStringList &baseNames, const char *first, const char *second)
{
    // Base names form the outer loop, so an earlier base name in any folder beats a later one in
    // the first folder; for example "th_en_GB_v2" in /usr/share/mythes wins over "th_en_GB" beside
    // the program.
    for (const QString &name : baseNames) {
        for (const QString &folder : folders) {
            const QDir dir(folder);
            const QString a = dir.filePath(name + QLatin1String(first));
            const QString b = dir.filePath(name + QLatin1String(second));
            // Both files of the pair must exist in the same folder; a lone .aff or .idx is passed
            // over.
            if (QFileInfo(a).isFile() && QFileInfo(b).isFile())
                return std::make_pair(a, b);
        }
    }
    return std::nullopt;
}

} // namespace

bool isKnown(int code) { return code >= 1 && code <= LanguageCount; }

// Codes 0, 9 or negative map to index 0, so they give English (U.S.).
const Language &language(int code) { return table()[std::size_t(isKnown(code) ? code - 1 : 0)]; }

SearchPaths SearchPaths::standard(const QString &programFolder)
{
    SearchPaths paths;
    // dictionaryFolders gets the "dict" subfolder of the program folder, while thesaurusFolders
    // gets the program folder itself.
    paths.dictionaryFolders
        = {QDir(programFolder).filePath(QStringLiteral("dict")), QStringLiteral("/usr/share/hunspell")};
    paths.thesaurusFolders = {programFolder, QStringLiteral("/usr/share/mythes")};
    return paths;
}

std::optional<DictionaryFiles> findDictionary(int code, const SearchPaths &paths)
{
    if (!isKnown(code))
        return std::nullopt;
    const auto pair = findPair(paths.dictionaryFolders, language(code).hunspellNames, ".aff", ".dic");
    if (!pair)
        return std::nullopt;
    return DictionaryFiles{pair->first, pair->second};
}

std::optional<ThesaurusFiles> findThesaurus(int code, const SearchPaths &paths)
{
    if (!isKnown(code))
        return std::nullopt;
    // borrowed is false here because the language's own pair was found.
    if (const auto pair = findPair(paths.thesaurusFolders, language(code).thesaurusNames, ".idx", ".dat"))
        return ThesaurusFiles{pair->first, pair->second, false};
    // There is no British thesaurus; the American one is the nearest.
    if (code == 2) {
        // The recursion ends after one step: code 1 never reaches this branch.
        if (auto american = findThesaurus(1, paths)) {
            american->borrowed = true;
            return american;
        }
    }
    return std::nullopt;
}

std::vector<InstalledLanguage> installedLanguages(const SearchPaths &paths)
{
    std::vector<InstalledLanguage> installed;
    for (const Language &l : table()) {
        // Only languages with a word list are listed; a thesaurus alone does not make a language
        // installed.
        if (!findDictionary(l.code, paths))
            continue;
        InstalledLanguage entry{l.code, l.name, false, {}};
        if (const auto thesaurus = findThesaurus(l.code, paths)) {
            entry.hasThesaurus = true;
            if (thesaurus->borrowed)
                entry.thesaurusNote = QCoreApplication::translate("Dictionaries", "uses the English (U.S.) thesaurus");
        }
        installed.push_back(entry);
    }
    return installed;
}

LanguageChoice correctedChoice(LanguageChoice chosen, const SearchPaths &paths)
{
    LanguageChoice c = chosen;
    // A missing word list becomes 1 when the English (U.S.) one is present, else 0; a missing code
    // 1 therefore ends as 0.
    if (c.dictionary != 0 && !findDictionary(c.dictionary, paths))
        c.dictionary = findDictionary(1, paths) ? 1 : 0;
    if (c.thesaurus != 0 && !findThesaurus(c.thesaurus, paths))
        c.thesaurus = c.thesaurus != 1 && findThesaurus(1, paths) ? 1 : 0;
    return c;
}

} // namespace gw::Dictionaries
