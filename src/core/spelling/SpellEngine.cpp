/*
 * Wraps Hunspell behind SpellEngine, converting words through the DictionaryEncoding that the
 * loaded dictionary reports. SpellingSession layers the user's personal lists over a shared
 * engine. Refused words are rejected first, accepted words are allowed next, and the engine
 * decides the rest. open() must run before checking, because the lists are held in memory.
 */
#include "core/spelling/SpellEngine.h"

#include "core/spelling/DictionaryEncoding.h"
#include "core/spelling/UserWordList.h"
#include "core/text/Cp1252.h"

#include <QFile>

#include <hunspell.hxx>

namespace gw {

namespace {

class HunspellEngine : public SpellEngine
{
public:
    HunspellEngine(const QByteArray &aff, const QByteArray &dic)
        : m_hunspell(aff.constData(), dic.constData())
        , m_encoding(QByteArray::fromStdString(m_hunspell.get_dict_encoding()))
    {
    }

    bool accepts(const QString &word) override
    {
        const auto bytes = m_encoding.encode(word);
        // A word the encoding cannot hold is reported as not accepted.
        return bytes && m_hunspell.spell(bytes->toStdString());
    }

    QStringList suggest(const QString &word) override
    {
        QStringList out;
        const auto bytes = m_encoding.encode(word);
        if (!bytes)
            return out;
        for (const std::string &s : m_hunspell.suggest(bytes->toStdString()))
            out.append(m_encoding.decode(QByteArray::fromStdString(s)));
        return out;
    }

    void addWord(const QString &word) override
    {
        // A word the encoding cannot hold is left out without notice.
        if (const auto bytes = m_encoding.encode(word))
            m_hunspell.add(bytes->toStdString());
    }

private:
    Hunspell m_hunspell;
    DictionaryEncoding m_encoding;
};

bool isAllUpper(const QString &word)
{
    // True only with at least one letter and no lower case: "SAFIRE" is true, "123" is false.
    bool letter = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

QString capitalised(const QString &word)
{
    // For example, "SAFIRE" becomes "Safire".
    QString lower = word.toLower();
    if (!lower.isEmpty())
        lower[0] = lower[0].toUpper();
    return lower;
}

} // namespace

std::unique_ptr<SpellEngine> SpellEngine::loadHunspell(const Dictionaries::DictionaryFiles &files)
{
    if (!QFile::exists(files.aff) || !QFile::exists(files.dic))
        return nullptr;
    // encodeName gives the file names in the local 8-bit form Hunspell's char paths take.
    return std::make_unique<HunspellEngine>(QFile::encodeName(files.aff), QFile::encodeName(files.dic));
}

SpellingSession::SpellingSession(std::shared_ptr<SpellEngine> engine, QString acceptedFile, QString refusedFile)
    : m_engine(std::move(engine))
    , m_acceptedFile(std::move(acceptedFile))
    , m_refusedFile(std::move(refusedFile))
{
}

FileStatus SpellingSession::open()
{
    // Both lists are cleared so a reopen starts fresh. If reading the refused list fails, both
    // stay empty. If reading the accepted list fails, the refused words are already loaded.
    m_accepted.clear();
    m_refused.clear();
    const auto refused = UserWordList::read(m_refusedFile);
    if (!refused)
        return tl::unexpected(refused.error());
    for (const QString &w : *refused)
        m_refused.insert(w.toLower());
    const auto accepted = UserWordList::read(m_acceptedFile);
    if (!accepted)
        return tl::unexpected(accepted.error());
    for (const QString &w : *accepted)
        m_accepted.insert(w.toLower());
    return {};
}

bool SpellingSession::isAccepted(const QString &word) const
{
    // Empty words and words over 50 characters count as accepted, so they are never reported.
    if (word.isEmpty() || word.size() > MaxWordLength)
        return true;
    const QString lower = word.toLower();
    if (m_refused.contains(lower))
        return false;
    if (m_accepted.contains(lower))
        return true;
    if (m_engine->accepts(word))
        return true;
    // For "SAFIRE" the engine is tried with "SAFIRE", then "safire", then "Safire".
    return isAllUpper(word) && (m_engine->accepts(lower) || m_engine->accepts(capitalised(word)));
}

QStringList SpellingSession::suggestions(const QString &word) const
{
    QStringList out;
    if (word.isEmpty() || word.size() > MaxWordLength)
        return out;
    const bool upper = isAllUpper(word);
    for (const QString &s : m_engine->suggest(word)) {
        const QString shown = upper ? s.toUpper() : s;
        // Refused words are matched in lower case; duplicates are caught after upper-casing, so
        // "Safire" and "safire" give one "SAFIRE".
        if (m_refused.contains(s.toLower()) || !Cp1252::canEncode(shown) || out.contains(shown))
            continue;
        out.append(shown);
        // The list stops at 30 suggestions.
        if (out.size() == MaxSuggestions)
            break;
    }
    return out;
}

FileStatus SpellingSession::addAccepted(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The file is written first; if that fails, the in-memory lists stay unchanged.
    if (auto written = UserWordList::append(m_acceptedFile, trimmed); !written)
        return written;
    m_accepted.insert(trimmed.toLower());
    // Removing the word from the refused list lets the new acceptance win over an earlier refusal.
    m_refused.remove(trimmed.toLower());
    return {};
}

} // namespace gw
