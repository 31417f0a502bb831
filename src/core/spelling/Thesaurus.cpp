/*
 * Opens a MyThes index and data pair and answers word queries against it. Loading keeps the data
 * file's first line as the encoding name and the head words decoded from the index. lookUp encodes
 * the trimmed, lower-cased word in that encoding and asks MyThes for its meanings. It turns each
 * meaning into a Meaning whose part of speech comes from the definition's leading tag, with its
 * entries sorted into synonyms or antonyms by their trailing notes. synonymsOf filters lookUp by
 * part of speech, and lookAlikes ranks the stored head words by edit distance.
 */
#include "core/spelling/Thesaurus.h"

#include "core/spelling/DictionaryEncoding.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

#include <mythes.hxx>

namespace gw {

namespace {

// The part of speech of a meaning from the tag in front of it: "(noun)",
// "(adj)", "(s.f.)" (Italian sostantivo), "(Adjectif Nom)" and so on; the
// first word of the tag counts.
Thesaurus::PartOfSpeech partOfSpeechOf(const QString &definition)
{
    QString tag = definition.trimmed().toLower();
    if (!tag.startsWith(QLatin1Char('(')))
        return Thesaurus::PartOfSpeech::Other;
    // Without a closing ')' the length passed to mid() is negative and it takes the rest of the
    // text, so "(noun" still gives "noun".
    tag = tag.mid(1, tag.indexOf(QLatin1Char(')')) - 1);
    qsizetype end = 0;
    // Only the leading letters count: "s.f." stops at the '.' and gives "s", which the table maps
    // to Noun.
    while (end < tag.size() && tag[end].isLetter())
        ++end;
    const QString word = tag.left(end);
    using P = Thesaurus::PartOfSpeech;
    // Tags are matched exactly after lower-casing, so a tag word missing from this table gives
    // Other.
    static const std::pair<const char *, P> tags[] = {{"adj", P::Adjective}, {"adjective", P::Adjective},
        {"adjectif", P::Adjective}, {"adjetivo", P::Adjective}, {"agg", P::Adjective}, {"aggettivo", P::Adjective},
        {"adv", P::Adverb}, {"adverb", P::Adverb}, {"adverbe", P::Adverb}, {"adverbio", P::Adverb}, {"avv", P::Adverb},
        {"n", P::Noun}, {"noun", P::Noun}, {"nom", P::Noun}, {"nombre", P::Noun}, {"s", P::Noun}, {"sost", P::Noun},
        {"substantiv", P::Noun}, {"v", P::Verb}, {"verb", P::Verb}, {"verbe", P::Verb}, {"verbo", P::Verb}};
    for (const auto &[name, kind] : tags)
        if (word == QLatin1String(name))
            return kind;
    return P::Other;
}

// "armor plate (generic term)" -> "armor plate"; tells an opposite apart.
QString cleanEntry(QString entry, bool *antonym)
{
    entry = entry.trimmed();
    *antonym = false;
    // Only a trailing parenthesised note is removed: for "armor plate (generic term)" open is 12,
    // the note is "generic term" and the entry becomes "armor plate".
    if (entry.endsWith(QLatin1Char(')'))) {
        const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
        // An entry that starts with '(' has open 0 and is kept whole, so it never becomes empty
        // here.
        if (open > 0) {
            const QString note = entry.mid(open + 1, entry.size() - open - 2).toLower();
            *antonym = note.contains(QLatin1String("antonym")) || note.contains(QLatin1String("antónimo"))
                || note.contains(QLatin1String("contrari"));
            entry = entry.left(open).trimmed();
        }
    }
    return entry;
}

// Levenshtein distance kept in one row: row[j] is the distance from the first i characters of a to
// the first j of b, and diagonal holds the previous row's value at j - 1. "cat" against "cut"
// gives 1.
int editDistance(const QString &a, const QString &b)
{
    std::vector<int> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[std::size_t(j)];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString Thesaurus::Meaning::label() const { return name + suffix(partOfSpeech); }

QString Thesaurus::suffix(PartOfSpeech partOfSpeech)
{
    switch (partOfSpeech) {
    case PartOfSpeech::Adjective:
        return QStringLiteral(" (adjective)");
    case PartOfSpeech::Adverb:
        return QStringLiteral(" (adverb)");
    case PartOfSpeech::Noun:
        return QStringLiteral(" (noun)");
    case PartOfSpeech::Verb:
        return QStringLiteral(" (verb)");
    case PartOfSpeech::Other:
        break;
    }
    return QString();
}

Thesaurus::~Thesaurus() = default;

std::unique_ptr<Thesaurus> Thesaurus::load(const Dictionaries::ThesaurusFiles &files)
{
    QFile index(files.idx);
    // The index is read here for the head words; MyThes opens both files again by path.
    if (!index.open(QIODevice::ReadOnly) || !QFile::exists(files.dat))
        return nullptr;
    std::unique_ptr<Thesaurus> t(new Thesaurus);
    // The data file's first line names its encoding, and every later encode and decode uses it.
    t->m_encodingName = DictionaryEncoding::firstLineOf(files.dat);
    const DictionaryEncoding encoding(t->m_encodingName);
    // The index: the encoding, the number of entries, then "word|offset".
    index.readLine();
    // The first two lines are the header and hold no words.
    index.readLine();
    while (!index.atEnd()) {
        const QByteArray line = index.readLine();
        const qsizetype bar = line.indexOf('|');
        // A line without '|', or with '|' first, adds no word.
        if (bar > 0)
            t->m_words.append(encoding.decode(line.left(bar)));
    }
    t->m_thes
        = std::make_unique<MyThes>(QFile::encodeName(files.idx).constData(), QFile::encodeName(files.dat).constData());
    return t;
}

std::vector<Thesaurus::Meaning> Thesaurus::lookUp(const QString &word) const
{
    std::vector<Meaning> meanings;
    const DictionaryEncoding encoding(m_encodingName);
    const auto bytes = encoding.encode(word.trimmed().toLower());
    // The word is refused when it cannot be encoded, is empty, or is MAX_WD_LEN bytes or longer.
    if (!bytes || bytes->isEmpty() || bytes->size() >= MAX_WD_LEN)
        return meanings;
    mentry *entries = nullptr;
    // MyThes allocates the entries; they are released below only when count is positive.
    const int count = m_thes->Lookup(bytes->constData(), int(bytes->size()), &entries);
    for (int i = 0; i < count; ++i) {
        const mentry &e = entries[i];
        Meaning m;
        // The first field of a meaning is its part of speech.
        m.partOfSpeech = partOfSpeechOf(encoding.decode(QByteArray(e.defn ? e.defn : "")));
        for (int s = 0; s < e.count; ++s) {
            if (!e.psyns[s])
                continue;
            const QString raw = encoding.decode(QByteArray(e.psyns[s]));
            bool antonym = false;
            const QString clean = cleanEntry(raw, &antonym);
            if (clean.isEmpty())
                continue;
            QStringList &list = antonym ? m.antonyms : m.synonyms;
            // Duplicates within one list are dropped, keeping the first occurrence.
            if (!list.contains(clean))
                list.append(clean);
        }
        // A meaning is named after its first synonym, or after the looked-up word when it lists
        // only antonyms. A meaning with neither is left out.
        if (!m.synonyms.isEmpty())
            m.name = m.synonyms.first();
        else if (!m.antonyms.isEmpty())
            m.name = word.trimmed().toLower();
        if (!m.name.isEmpty())
            meanings.push_back(std::move(m));
    }
    if (count > 0)
        m_thes->CleanUpAfterLookup(&entries, count);
    return meanings;
}

QStringList Thesaurus::synonymsOf(const QString &word, PartOfSpeech partOfSpeech) const
{
    QStringList out;
    for (const Meaning &m : lookUp(word)) {
        // Other is matched like any other part of speech, so asking for Other gives the synonyms
        // of untagged meanings.
        if (m.partOfSpeech != partOfSpeech)
            continue;
        for (const QString &s : m.synonyms)
            if (!out.contains(s))
                out.append(s);
    }
    return out;
}

QStringList Thesaurus::lookAlikes(const QString &word, int limit) const
{
    const QString key = word.trimmed().toLower();
    if (key.isEmpty())
        return {};
    // Keys of up to four characters allow one edit and longer ones two. The length difference is a
    // lower bound on the distance, so words too far apart in length are skipped before computing
    // it.
    const int most = key.size() <= 4 ? 1 : 2;
    std::vector<std::pair<int, QString>> found;
    for (const QString &w : m_words) {
        // The word itself is never offered as its own look-alike.
        if (w == key || std::abs(w.size() - key.size()) > most)
            continue;
        const int d = editDistance(key, w);
        if (d <= most)
            found.emplace_back(d, w);
    }
    // Stable sort keeps the index order among words at the same distance.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &[distance, w] : found) {
        // A limit of zero or less gives an empty list.
        if (out.size() >= limit)
            break;
        out.append(w);
    }
    return out;
}

} // namespace gw
