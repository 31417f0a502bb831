#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gw {

// The spelling languages the program knows, where their word lists and
// thesauri lie, and which of them this machine has.
//
// A language is identified by its "Dictionary" code (1..8, 0 = none); its
// thesaurus uses the same code in the "Thesaurus" setting. Word lists are
// Hunspell .aff/.dic pairs, thesauri MyThes .idx/.dat pairs, found first in
// the program's own folders and then in the system's.
namespace Dictionaries {

constexpr int LanguageCount = 8;

struct Language
{
    int code = 0;
    QString name; // "English (U.S.)"
    QStringList hunspellNames; // base names of the .aff/.dic pair, first found wins
    QStringList thesaurusNames; // base names of the .idx/.dat pair, first found wins
    QString acceptedFile; // the personal list of accepted words ("IncEngl.tlx")
    QString refusedFile; // the personal list of refused words ("ExcEngl.tlx")
    int languageValue = 1033;
};

// The language of a code; codes outside 1..8 give English (U.S.), whose
// name and personal lists stand in for them.
const Language &language(int code);
bool isKnown(int code);

// Where the files are looked for, in order.
struct SearchPaths
{
    QStringList dictionaryFolders;
    QStringList thesaurusFolders;
    // Word lists in "dict" beside the program, then /usr/share/hunspell;
    // thesauri beside the program, then /usr/share/mythes.
    static SearchPaths standard(const QString &programFolder);
};

struct DictionaryFiles
{
    QString aff;
    QString dic;
};

struct ThesaurusFiles
{
    QString idx;
    QString dat;
    // The thesaurus of another language stands in (English (U.K.) uses the
    // English (U.S.) one).
    bool borrowed = false;
};

std::optional<DictionaryFiles> findDictionary(int code, const SearchPaths &paths);
std::optional<ThesaurusFiles> findThesaurus(int code, const SearchPaths &paths);

// A language as the preferences list it: only installed ones.
struct InstalledLanguage
{
    int code = 0;
    QString name;
    bool hasThesaurus = false;
    // Said beside a language whose thesaurus is another language's.
    QString thesaurusNote;
};
std::vector<InstalledLanguage> installedLanguages(const SearchPaths &paths);

// The settings corrected to what is present: a missing language falls back
// to English (U.S.), and to none when that is missing too; a missing
// thesaurus falls back to English (U.S.)'s, then to none.
struct LanguageChoice
{
    int dictionary = 0;
    int thesaurus = 0;
    bool operator==(const LanguageChoice &) const = default;
};
LanguageChoice correctedChoice(LanguageChoice chosen, const SearchPaths &paths);

} // namespace Dictionaries

} // namespace gw
