#pragma once

#include "core/config/ConfigMessage.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace gw {

class PrefGroup;
class PrefStore;

// Reads a configuration file (".wcfg") back into the current settings
// location. Values stored before an error stay stored.
class ConfigImport
{
public:
    explicit ConfigImport(PrefStore &config);

    // The largest configuration file read (4 MB): a real one holds a few
    // dozen KB. Anything but a regular file is refused too, unread.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    // The message to show when the import stopped, or nothing. A value
    // longer than a setting may hold (PrefStore::MaxValueLength) stops it.
    std::optional<ConfigMessage> run(const QString &file);

    // An element of the file: its name, its "type" attribute, its text and
    // its child elements.
    struct Node
    {
        QString name;
        QString type;
        QString text;
        bool hasText = false;
        std::vector<std::unique_ptr<Node>> children;

        bool holdsOnlyText() const { return children.empty() && hasText; }
    };

private:
    // Each returns false after an error that stops the import (m_error).
    bool importScope(const Node &scope, const QString &baseKey);
    bool importGroup(const Node &group, const QString &baseKey, int scope);
    bool storeValue(PrefGroup &group, const Node &value, const QString &section);
    bool closeGroup(PrefGroup &group);

    PrefStore &m_config;
    QString m_error;
};

} // namespace gw
