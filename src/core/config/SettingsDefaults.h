#pragma once

#include "core/config/PrefStore.h"
#include "core/config/Settings.h"

#include <QLocale>
#include <QString>

namespace gw {

// The default of every setting. A few depend on the machine: the folders,
// the sound folders that come with the program and the user's language.
class SettingsDefaults
{
public:
    static Settings make(const ConfigEnvironment &env, bool portable, const QString &languageId);

    // The user's locale as a Windows language identifier: four upper-case
    // hexadecimal digits ("0409" for English (United States)).
    static QString windowsLanguageId(const QLocale &locale);

    // The dictionary and thesaurus defaults for a language identifier.
    static int dictionaryFor(const QString &languageId);
    static int thesaurusFor(const QString &languageId);

    // The data folder a new installation uses, with a trailing separator.
    static QString defaultDataFolder(const ConfigEnvironment &env, bool portable);
    // The temporary folder: the system's, or "Data/Temp" beside the program
    // when portable; without a trailing separator.
    static QString temporaryFolder(const ConfigEnvironment &env, bool portable);
};

} // namespace gw
