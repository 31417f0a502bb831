#pragma once

#include "core/spelling/SpellCheckRun.h"
#include "ui/spelling/DictionaryMaintenanceDialog.h"
#include "ui/spelling/ThesaurusDialog.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace gw {

class PuzzleSession;

// The spelling commands of the word list editor and the main window: each
// finds the language's files, asks for a language when none is chosen,
// runs its windows and reports in the program's words.
namespace SpellingCommands {

// Starts loading the word list and thesaurus of the chosen languages in the
// background, so that the first spell check finds them ready.
void preload(PuzzleSession &session);
// The chosen language's word list (or thesaurus) is still being loaded.
bool dictionaryLoading(PuzzleSession &session);
bool thesaurusLoading(PuzzleSession &session);
// Some thesaurus is installed.
bool thesaurusAvailable(PuzzleSession &session);

// Checks every word, then every clue; changed texts are written back into
// the rows, and `applyChanges` (when given) shows them before the closing
// message. True when any row changed.
bool spellCheck(QWidget *parent, PuzzleSession &session, std::vector<SpellCheckRun::Row> &rows,
    const std::function<void()> &applyChanges = {});

struct Replacement
{
    ThesaurusDialog::Target target = ThesaurusDialog::Target::Word;
    QString text;
};
// Looks the word up; the synonym chosen to replace the row's word or clue.
std::optional<Replacement> lookUp(QWidget *parent, PuzzleSession &session, const QString &word);

// Options > Add to Dictionary and Exclude From Dictionary: edits the
// personal list of the chosen language and writes it on OK.
void maintainDictionary(QWidget *parent, PuzzleSession &session, DictionaryMaintenanceDialog::Mode mode);

} // namespace SpellingCommands

} // namespace gw
