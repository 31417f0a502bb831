/*
 * Keeps one Slot per key (the .aff path for engines, the .idx path for thesauri) in a
 * mutex-guarded hash. start() marks a slot once and runs the load on the global thread pool. When
 * a load finishes, its result is stored, waiters are woken, and `loaded` is emitted through the
 * loader's own thread. engine() and thesaurus() never block, while the Now variants wait on the
 * condition variable.
 */
#include "core/spelling/SpellingLoader.h"

#include "core/spelling/SpellEngine.h"
#include "core/spelling/Thesaurus.h"

#include <QThreadPool>

namespace gw {

SpellingLoader &SpellingLoader::instance()
{
    // Allocated on first call and never deleted.
    static SpellingLoader *loader = new SpellingLoader;
    return *loader;
}

void SpellingLoader::start(const QString &key, std::function<void(Slot &)> load)
{
    {
        std::lock_guard lock(m_mutex);
        Slot &slot = m_slots[key];
        // A second request for the same key returns at once, so each file pair is loaded at most
        // once per run.
        if (slot.started)
            return;
        slot.started = true;
    }
    QThreadPool::globalInstance()->start([this, key, load = std::move(load)] {
        Slot result;
        // The load runs outside the lock, so other keys can be queried while it works.
        load(result);
        {
            std::lock_guard lock(m_mutex);
            Slot &slot = m_slots[key];
            slot.engine = std::move(result.engine);
            slot.thesaurus = std::move(result.thesaurus);
            slot.done = true;
        }
        // Waiters are woken after the lock is released.
        m_doneChanged.notify_all();
        // The queued call runs the emit in the loader's thread, not the worker's.
        QMetaObject::invokeMethod(
            this, [this, key] { Q_EMIT loaded(key); }, Qt::QueuedConnection);
    });
}

void SpellingLoader::wait(const QString &key)
{
    std::unique_lock lock(m_mutex);
    m_doneChanged.wait(lock, [&] { return m_slots[key].done; });
}

std::shared_ptr<SpellEngine> SpellingLoader::engine(const Dictionaries::DictionaryFiles &files)
{
    start(files.aff, [files](Slot &slot) { slot.engine = SpellEngine::loadHunspell(files); });
    std::lock_guard lock(m_mutex);
    const Slot &slot = m_slots[files.aff];
    // Until done, a started slot gives null, even though loading is under way.
    return slot.done ? slot.engine : nullptr;
}

std::shared_ptr<Thesaurus> SpellingLoader::thesaurus(const Dictionaries::ThesaurusFiles &files)
{
    start(files.idx, [files](Slot &slot) { slot.thesaurus = Thesaurus::load(files); });
    std::lock_guard lock(m_mutex);
    const Slot &slot = m_slots[files.idx];
    return slot.done ? slot.thesaurus : nullptr;
}

bool SpellingLoader::failed(const QString &firstFile) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_slots.constFind(firstFile);
    // A slot counts as failed only when its load is done and neither an engine nor a thesaurus
    // came of it; an unknown or unfinished key is not failed.
    return it != m_slots.constEnd() && it->done && !it->engine && !it->thesaurus;
}

std::shared_ptr<SpellEngine> SpellingLoader::engineNow(const Dictionaries::DictionaryFiles &files)
{
    if (auto e = engine(files))
        return e;
    // After the wait, engine() finds the slot done and returns its engine, which is null if
    // loading failed.
    wait(files.aff);
    return engine(files);
}

std::shared_ptr<Thesaurus> SpellingLoader::thesaurusNow(const Dictionaries::ThesaurusFiles &files)
{
    if (auto t = thesaurus(files))
        return t;
    wait(files.idx);
    return thesaurus(files);
}

} // namespace gw
