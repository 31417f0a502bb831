#pragma once

#include "core/io/FileError.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace gw {

// One INI file in memory, read and written through SimpleIni. Section and
// value names are kept verbatim (blanks, "$", backslashes) and compared
// without regard to letter case; sections and values keep the order in
// which they were first stored. Text is UTF-8 on disk.
class IniFile
{
public:
    IniFile();
    ~IniFile();
    IniFile(IniFile &&) noexcept;
    IniFile &operator=(IniFile &&) noexcept;

    // The largest settings file read or written (16 MB): a real one holds a
    // few dozen KB.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Reads the file; a missing file is an empty INI file. Anything but a
    // regular file, and a file over MaxFileBytes, is refused unread.
    FileStatus load(const QString &path);
    // Writes the whole file atomically (the old file stays on failure); a
    // file that would be over MaxFileBytes is not written.
    FileStatus save(const QString &path) const;

    bool hasValue(const QString &section, const QString &name) const;
    std::optional<QString> value(const QString &section, const QString &name) const;
    // Returns true when the stored text changed.
    bool setValue(const QString &section, const QString &name, const QString &text);

    // In file order; only names that can be looked up again.
    QStringList sections() const;
    QStringList names(const QString &section) const;

    bool isModified() const { return m_modified; }

    // Whether a name can be stored without breaking the file's structure.
    static bool isValidSectionName(const QString &section);
    static bool isValidValueName(const QString &name);

private:
    static std::optional<QString> lookupName(const char *stored);

    struct Impl;
    std::unique_ptr<Impl> d;
    bool m_modified = false;
};

} // namespace gw
