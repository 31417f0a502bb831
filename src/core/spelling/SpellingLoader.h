#pragma once

#include "core/spelling/Dictionaries.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace gw {

class SpellEngine;
class Thesaurus;

// Loads word lists and thesauri once per run, on a worker thread, and keeps
// them for every later spell check and look-up. Windows ask for what they
// need; until it is there they get null and hear `loaded` when it arrives.
//
//   auto &loader = SpellingLoader::instance();
//   connect(&loader, &SpellingLoader::loaded, this, &Editor::updateSpellButton);
//   if (auto engine = loader.engine(files)) ...
class SpellingLoader : public QObject
{
    Q_OBJECT

public:
    // The one loader of the run, made on first use (from the window thread,
    // where its signal is delivered) and kept until the program ends.
    static SpellingLoader &instance();

    // The engine of these files when loaded; otherwise starts loading it
    // (once) and returns null.
    std::shared_ptr<SpellEngine> engine(const Dictionaries::DictionaryFiles &files);
    std::shared_ptr<Thesaurus> thesaurus(const Dictionaries::ThesaurusFiles &files);
    // The files were tried and could not be read.
    bool failed(const QString &firstFile) const;
    // Waits for a load in progress (or starts one and waits).
    std::shared_ptr<SpellEngine> engineNow(const Dictionaries::DictionaryFiles &files);
    std::shared_ptr<Thesaurus> thesaurusNow(const Dictionaries::ThesaurusFiles &files);

Q_SIGNALS:
    // Loading the files whose first is `firstFile` ended (well or not).
    void loaded(const QString &firstFile);

private:
    struct Slot
    {
        bool started = false;
        bool done = false;
        std::shared_ptr<SpellEngine> engine;
        std::shared_ptr<Thesaurus> thesaurus;
    };
    SpellingLoader() = default;
    void start(const QString &key, std::function<void(Slot &)> load);
    void wait(const QString &key);

    mutable std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    QHash<QString, Slot> m_slots;
};

} // namespace gw
