/*
 * Runs the spelling commands of the user interface. Each finds dictionary or thesaurus files for a
 * language code in the standard search paths of the program folder, gets an engine from the shared
 * SpellingLoader and drives the matching dialogs. A language setting of 0 means none is preferred,
 * so spell check and look-up first ask through LanguageChooser. The loading checks read an empty
 * loader result with no recorded failure as still loading, while spell check and look-up call the
 * ...Now functions under a busy cursor.
 */
#include "ui/spelling/SpellingCommands.h"

#include "core/collection/PuzzleSession.h"
#include "core/config/AppSettings.h"
#include "core/spelling/Dictionaries.h"
#include "core/spelling/SpellEngine.h"
#include "core/spelling/SpellingLoader.h"
#include "core/spelling/UserWordList.h"
#include "ui/common/UiServices.h"
#include "ui/spelling/LanguageChooser.h"
#include "ui/spelling/SpellSuggestionDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>

namespace gw::SpellingCommands {

namespace {

// Free functions have no QObject tr, so texts are translated under this fixed context name.
QString tr(const char *text) { return QCoreApplication::translate("gw::SpellingCommands", text); }

Dictionaries::SearchPaths searchPaths(PuzzleSession &session)
{
    return Dictionaries::SearchPaths::standard(session.programFolder());
}

// Waits for a load with the busy cursor.
template <typename F> auto withBusyCursor(F &&f)
{
    // The wait cursor is restored once f returns, and f's result is passed back unchanged.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto result = f();
    QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

void preload(PuzzleSession &session)
{
    const auto &language = session.settings().settings.language;
    const auto paths = searchPaths(session);
    if (const auto files = Dictionaries::findDictionary(language.dictionary, paths))
        SpellingLoader::instance().engine(*files);
    if (const auto files = Dictionaries::findThesaurus(language.thesaurus, paths))
        SpellingLoader::instance().thesaurus(*files);
}

bool dictionaryLoading(PuzzleSession &session)
{
    const auto files
        = Dictionaries::findDictionary(session.settings().settings.language.dictionary, searchPaths(session));
    // True only when the files exist, the loader has no engine for them yet and no failure is
    // recorded for the .aff file; missing files or a failed load count as not loading.
    return files && !SpellingLoader::instance().engine(*files) && !SpellingLoader::instance().failed(files->aff);
}

bool thesaurusLoading(PuzzleSession &session)
{
    const auto files
        = Dictionaries::findThesaurus(session.settings().settings.language.thesaurus, searchPaths(session));
    // The same test for the thesaurus, with failure looked up by the idx file.
    return files && !SpellingLoader::instance().thesaurus(*files) && !SpellingLoader::instance().failed(files->idx);
}

bool thesaurusAvailable(PuzzleSession &session)
{
    const auto paths = searchPaths(session);
    // Stops at the first language code, from 1 to LanguageCount, that has thesaurus files.
    for (int code = 1; code <= Dictionaries::LanguageCount; ++code)
        if (Dictionaries::findThesaurus(code, paths))
            return true;
    return false;
}

bool spellCheck(QWidget *parent, PuzzleSession &session, std::vector<SpellCheckRun::Row> &rows,
    const std::function<void()> &applyChanges)
{
    AppSettings &settings = session.settings();
    const auto paths = searchPaths(session);
    int code = settings.settings.language.dictionary;
    if (code == 0) {
        std::vector<std::pair<int, QString>> choices;
        for (const auto &l : Dictionaries::installedLanguages(paths))
            choices.emplace_back(l.code, l.name);
        // The saved userDictionary value is a list position, used to preselect a row.
        LanguageChooser chooser(tr("Spell Check"), choices, settings.settings.language.userDictionary, parent);
        const bool ok = chooser.exec() == QDialog::Accepted;
        // The selected row is saved even when the chooser was cancelled.
        if (chooser.chosenPosition() >= 0) {
            settings.settings.language.userDictionary = chooser.chosenPosition();
            settings.save(SettingsGroup::Language);
        }
        if (!ok || chooser.chosenCode() == 0)
            return false;
        code = chooser.chosenCode();
    }
    const auto files = Dictionaries::findDictionary(code, paths);
    const auto engine = files ? withBusyCursor([&] { return SpellingLoader::instance().engineNow(*files); }) : nullptr;
    // When no files were found, or the load yields no engine, the same error is shown.
    if (!engine) {
        UiServices::show(parent, tr("Error"), tr("Could not find one of the dictionary files."), MessageIcon::Error);
        return false;
    }
    const Dictionaries::Language &language = Dictionaries::language(code);
    const QDir data(settings.dataFolder());
    // The personal accepted and refused word lists live in the data folder under the language's
    // file names.
    SpellingSession spelling(engine, data.filePath(language.acceptedFile), data.filePath(language.refusedFile));
    if (auto opened = spelling.open(); !opened) {
        UiServices::show(parent, tr("Error"),
            tr("Could not read the personal word list due to the following error:\r\n") + opened.error().message,
            MessageIcon::Error);
        return false;
    }

    // Called for each unknown word; with no suggestions it shows a notice and returns Ignore
    // without opening the dialog.
    SpellCheckRun run(spelling, [&](const QString &word, const QStringList &suggestions) -> SpellCheckRun::Decision {
        if (suggestions.isEmpty()) {
            UiServices::show(parent, tr("Notice"),
                word + tr(" was not found in the dictionary.  ") + tr("No suggestions could be found."),
                MessageIcon::Information);
            return {SpellCheckRun::Decision::Kind::Ignore, {}};
        }
        SpellSuggestionDialog dialog(settings, language.name, word, suggestions, parent);
        dialog.exec();
        return dialog.decision();
    });
    // checkList reports whether any row was changed; applyChanges runs only then, before any
    // message is shown.
    const bool changed = run.checkList(rows);
    if (changed && applyChanges)
        applyChanges();
    // A failed Add is reported after the run, not during it.
    if (run.addError())
        UiServices::show(parent, tr("Error"),
            tr("Could not add the word to the dictionary due to the following error:\r\n") + run.addError()->message,
            MessageIcon::Error);
    switch (run.outcome()) {
    case SpellCheckRun::Outcome::AllFound:
        UiServices::show(
            parent, tr("Spelling Ok"), tr("All words were found in the dictionary."), MessageIcon::Information);
        break;
    case SpellCheckRun::Outcome::Aborted:
        UiServices::show(parent, tr("Spelling Status"), tr("Spell checking aborted."), MessageIcon::Information);
        break;
    case SpellCheckRun::Outcome::Complete:
        UiServices::show(parent, tr("Spelling Status"), tr("Spell checking complete."), MessageIcon::Information);
        break;
    }
    // The result says whether rows changed, whatever the outcome.
    return changed;
}

std::optional<Replacement> lookUp(QWidget *parent, PuzzleSession &session, const QString &word)
{
    AppSettings &settings = session.settings();
    const auto paths = searchPaths(session);
    int code = settings.settings.language.thesaurus;
    if (code == 0) {
        std::vector<std::pair<int, QString>> choices;
        // Only languages with a thesaurus are offered, and position becomes the index of the saved
        // userThesaurus code among them.
        int position = 0;
        for (const auto &l : Dictionaries::installedLanguages(paths)) {
            if (!l.hasThesaurus)
                continue;
            if (l.code == settings.settings.language.userThesaurus)
                position = int(choices.size());
            choices.emplace_back(l.code, l.name);
        }
        LanguageChooser chooser(tr("Thesaurus"), choices, position, parent);
        // The chooser ignores position 0, so row 0 is made current here; this covers both no saved
        // code and a saved code that is listed first.
        if (!choices.empty() && position == 0)
            chooser.list()->setCurrentRow(0);
        if (chooser.exec() != QDialog::Accepted || chooser.chosenCode() == 0)
            return std::nullopt;
        code = chooser.chosenCode();
        // Unlike spell check, the language code itself is saved, and only after an accepted
        // choice.
        settings.settings.language.userThesaurus = code;
        settings.save(SettingsGroup::Language);
    }
    const auto files = Dictionaries::findThesaurus(code, paths);
    const auto thesaurus
        = files ? withBusyCursor([&] { return SpellingLoader::instance().thesaurusNow(*files); }) : nullptr;
    if (!thesaurus) {
        UiServices::show(parent, tr("Error"), tr("Could not find the Thesaurus file."), MessageIcon::Error);
        return std::nullopt;
    }
    ThesaurusDialog dialog(settings, thesaurus, Dictionaries::language(code).name, word, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The caller gets the dialog's target and replacement only when it was accepted.
    return Replacement{dialog.target(), dialog.replacement()};
}

void maintainDictionary(QWidget *parent, PuzzleSession &session, DictionaryMaintenanceDialog::Mode mode)
{
    AppSettings &settings = session.settings();
    // The word list follows the dictionary setting as it stands, with no chooser.
    const Dictionaries::Language &language = Dictionaries::language(settings.settings.language.dictionary);
    const QString file = QDir(settings.dataFolder())
                             .filePath(mode == DictionaryMaintenanceDialog::Mode::Accept ? language.acceptedFile
                                                                                         : language.refusedFile);
    // The list file is read before the dialog opens; a read error ends the command.
    const auto words = UserWordList::read(file);
    if (!words) {
        UiServices::show(parent, tr("Error"),
            tr("Could not read the personal word list due to the following error:\r\n") + words.error().message,
            MessageIcon::Error);
        return;
    }
    DictionaryMaintenanceDialog dialog(settings, mode, language.name, *words, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // On OK the whole list is written back; Cancel leaves the file as it was.
    if (auto written = UserWordList::write(file, dialog.words()); !written)
        UiServices::show(parent, tr("Error"),
            tr("Could not save the personal word list due to the following error:\r\n") + written.error().message,
            MessageIcon::Error);
}

} // namespace gw::SpellingCommands
