#pragma once

#include "core/config/ConfigMessage.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace gw {

class IniFile;
class PrefStore;

// Writes every stored value to a configuration file (".wcfg"): the program
// key and the quick start key, each from the user's ("PerUserRoam") and the
// machine's ("PerMachine") files of the current settings location, as nested
// XML elements, one per line, two blanks of indentation per level, lines
// ended by CR LF.
class ConfigExport
{
public:
    explicit ConfigExport(PrefStore &config);

    // The file's bytes (Windows-1252 text).
    QByteArray document();
    // Writes the file; the message to show on failure.
    std::optional<ConfigMessage> run(const QString &file);

private:
    // Which values of a section are written: in locations 1 and 2 the
    // program key's own section also holds the quick start value.
    enum class Part { All, ProgramKey, QuickStartKey };

    void line(int level, const QString &text);
    void programKey(const IniFile *layer, int level, bool sharesQuickStart);
    void quickStartKey(const IniFile *layer, const QString &section, int level, bool sharesProgram);
    void values(const IniFile &layer, const QString &section, int level, Part part = Part::All);

    PrefStore &m_config;
    QString m_text;
};

} // namespace gw
