/*
 * Builds an XML document of the stored preferences and writes it to a file. document() first loads
 * the program files and the quick start file of the per-user and per-machine scopes through
 * IniFile. When there are several program files, they are merged so the first file's values win.
 * For each scope it writes the program key's values and its nested sub-keys, and then a quick
 * start block for each scope. values() types each value through the store's storedKind and formats
 * it. line() appends indented lines to m_text, which is cleared at the start of each document and
 * encoded as CP-1252 at the end.
 */
#include "core/config/ConfigExport.h"

#include "core/config/ConfigXmlNames.h"
#include "core/config/IniFile.h"
#include "core/config/PrefStore.h"
#include "core/program/ProgramVersion.h"
#include "core/text/Cp1252.h"

#include "core/io/WholeFileWriter.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <map>
#include <memory>

namespace gw {

namespace {

// Sections that start with this prefix belong to the quick start key, so they are left out of the
// program key's tree.
const QString kQuickStartPrefix = QStringLiteral("Quillborne Software Solutions\\");

// The sub-keys of the program key, from the section names of a layer file
// ("$Temp\Windows" is the key "Windows" inside the key "$Temp"), in the order
// in which they first appear.
struct KeyNode
{
    QString name;
    QString section; // empty when no section holds this key's own values
    std::vector<std::unique_ptr<KeyNode>> children;

    // Finds a child by name, ignoring case, and creates it at the end when absent, so "Windows"
    // and "WINDOWS" share one node.
    KeyNode *child(const QString &childName)
    {
        for (auto &c : children) {
            if (c->name.compare(childName, Qt::CaseInsensitive) == 0)
                return c.get();
        }
        children.push_back(std::make_unique<KeyNode>());
        children.back()->name = childName;
        return children.back().get();
    }
};

QString systemVersion()
{
    // Keeps up to three leading dotted numbers of the kernel version, with missing parts set to 0.
    // "10.0" gives "10.0.0", and a version that starts with no digit gives "0.0.0".
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const auto m = numbers.match(QSysInfo::kernelVersion());
    const auto part = [&](int i) { return m.captured(i).isEmpty() ? QStringLiteral("0") : m.captured(i); };
    return part(1) + QLatin1Char('.') + part(2) + QLatin1Char('.') + part(3);
}

QString typeName(PrefStore::ValueKind kind)
{
    // Booleans are stored as integers and so share the integer type name; every other kind is
    // exported as a string.
    switch (kind) {
    case PrefStore::ValueKind::Binary:
        return QStringLiteral("binary");
    case PrefStore::ValueKind::Integer:
    case PrefStore::ValueKind::Boolean:
        return QStringLiteral("integer");
    default:
        return QStringLiteral("string");
    }
}

} // namespace

ConfigExport::ConfigExport(PrefStore &config)
    : m_config(config)
{
}

void ConfigExport::line(int level, const QString &text)
{
    // Each level indents by two spaces, and every line ends in CR LF.
    m_text += QString(level * 2, QLatin1Char(' ')) + text + QStringLiteral("\r\n");
}

void ConfigExport::values(const IniFile &layer, const QString &section, int level, Part part)
{
    for (const QString &name : layer.names(section)) {
        // When one section holds both keys' values, Part splits them: the program key skips the
        // quick start value, and the quick start key takes only that value.
        const bool quickStart = name.compare(PrefStore::QuickStartValue, Qt::CaseInsensitive) == 0;
        if ((part == Part::ProgramKey && quickStart) || (part == Part::QuickStartKey && !quickStart))
            continue;
        const QString element = ConfigXmlNames::encodeName(name);
        if (name.isEmpty() || !ConfigXmlNames::isValidElementName(element))
            continue; // a name no XML reader would accept
        const QString raw = layer.value(section, name).value_or(QString());
        const PrefStore::ValueKind kind = m_config.storedKind(section, name);
        QString text;
        switch (kind) {
        case PrefStore::ValueKind::Binary: {
            // Binary values are stored as hex text and exported as upper-case byte pairs, each
            // followed by a space, so bytes 0x0A 0xFF become "0A FF ".
            const QByteArray bytes = QByteArray::fromHex(raw.toLatin1());
            for (const char b : bytes)
                text += QStringLiteral("%1 ").arg(quint8(b), 2, 16, QLatin1Char('0')).toUpper();
            break;
        }
        case PrefStore::ValueKind::Integer:
        case PrefStore::ValueKind::Boolean: {
            bool ok = false;
            // Text that does not parse exports as 0. The number is cut to 32 bits and read as
            // signed, so 4294967295 exports as -1.
            const qlonglong v = raw.trimmed().toLongLong(&ok);
            text = QString::number(static_cast<qint32>(static_cast<quint32>(ok ? v : 0)));
            break;
        }
        default:
            text = ConfigXmlNames::encodeText(raw);
            break;
        }
        line(level, QStringLiteral("<%1 type=\"%2\">%3</%1>").arg(element, typeName(kind), text));
    }
}

void ConfigExport::programKey(const IniFile *layer, int level, bool sharesQuickStart)
{
    if (!layer)
        return;
    const QString own = m_config.sectionForKey(PrefStore::ProgramKey);
    KeyNode root;
    // Each section other than the program key's own and the quick start sections becomes a path of
    // nodes split at backslashes, and the last node of that path remembers the section.
    for (const QString &section : layer->sections()) {
        if (section.compare(own, Qt::CaseInsensitive) == 0
            || section.startsWith(kQuickStartPrefix, Qt::CaseInsensitive))
            continue;
        KeyNode *node = &root;
        for (const QString &part : section.split(QLatin1Char('\\')))
            node = node->child(part);
        node->section = section;
    }
    // The program key's own values come first, before any sub-key element.
    values(*layer, own, level, sharesQuickStart ? Part::ProgramKey : Part::All);
    // The lambda recurses by passing itself. A node whose name cannot be an element name is
    // dropped together with all its children.
    const auto write = [&](const auto &self, const KeyNode &node, int at) -> void {
        const QString element = ConfigXmlNames::encodeName(node.name);
        if (!ConfigXmlNames::isValidElementName(element))
            return;
        line(at, QStringLiteral("<%1>").arg(element));
        // A node that no section names still gets its element, but with no values inside.
        if (!node.section.isEmpty())
            values(*layer, node.section, at + 1);
        for (const auto &c : node.children)
            self(self, *c, at + 1);
        line(at, QStringLiteral("</%1>").arg(element));
    };
    for (const auto &c : root.children)
        write(write, *c, level);
}

void ConfigExport::quickStartKey(const IniFile *layer, const QString &section, int level, bool sharesProgram)
{
    // A scope without the file or without the section writes nothing, not even an empty element.
    if (!layer || !layer->sections().contains(section, Qt::CaseInsensitive))
        return;
    // In a shared section, the section alone is not enough; the quick start value itself must be
    // present.
    if (sharesProgram && !layer->hasValue(section, PrefStore::QuickStartValue))
        return;
    // The element is named after the last backslash-separated part of the quick start key.
    const QString element = ConfigXmlNames::encodeName(PrefStore::QuickStartKey.section(QLatin1Char('\\'), -1));
    line(level, QStringLiteral("<%1>").arg(element));
    values(*layer, section, level + 1, sharesProgram ? Part::QuickStartKey : Part::All);
    line(level, QStringLiteral("</%1>").arg(element));
}

QByteArray ConfigExport::document()
{
    m_text.clear();
    const QString n = ConfigXmlNames::encodeName(m_config.environment().programName);
    const ProgramVersion v = currentProgramVersion();
    line(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"));
    line(0, QStringLiteral("<!DOCTYPE %1_Preferences>").arg(n));
    line(0,
        QStringLiteral("<%1_Preferences version=\"%2.%3.%4.%5\">")
            .arg(n)
            .arg(v.major)
            .arg(v.minor)
            .arg(v.release)
            .arg(v.build));
    line(0, QStringLiteral("<!-- Windows version %1 -->").arg(systemVersion()));

    // A file that is missing or unreadable exports as an empty scope.
    const PrefStore::ExportSources sources = m_config.exportSources();
    const QString own = m_config.sectionForKey(PrefStore::ProgramKey);
    const auto load = [](const QString &path, IniFile &ini) {
        return !path.isEmpty() && QFileInfo::exists(path) && ini.load(path);
    };
    struct Scope
    {
        IniFile program;
        bool hasProgram = false;
        IniFile quickStart;
        bool hasQuickStart = false;
        bool shared = false; // one section holds the program key's and the quick start key's values
    };
    // Index 0 is the per-user scope and index 1 the per-machine scope, matching the names array
    // below.
    Scope scopes[2];
    for (int i = 0; i < 2; ++i) {
        const PrefStore::ExportSource &source = i == 0 ? sources.user : sources.machine;
        Scope &scope = scopes[i];
        for (const QString &file : source.programFiles) {
            IniFile ini;
            if (!load(file, ini))
                continue;
            // The first readable program file is taken whole. Later files only add values it
            // lacks, so the first file wins on duplicates.
            if (!scope.hasProgram) {
                scope.program = std::move(ini);
                scope.hasProgram = true;
                continue;
            }
            for (const QString &section : ini.sections()) {
                for (const QString &name : ini.names(section)) {
                    if (!scope.program.hasValue(section, name))
                        scope.program.setValue(section, name, ini.value(section, name).value_or(QString()));
                }
            }
        }
        scope.hasQuickStart = load(source.quickStartFile, scope.quickStart);
        // A scope is shared when its quick start file is also one of its program files and the
        // quick start section is the program key's own section.
        scope.shared = source.programFiles.contains(source.quickStartFile)
            && sources.quickStartSection.compare(own, Qt::CaseInsensitive) == 0;
    }
    const char *names[] = {"PerUserRoam", "PerMachine"};

    // Both scopes' program keys go inside a single program element, while each scope's quick start
    // block gets its own Quick_Start_Guide element.
    line(1, QStringLiteral("<%1>").arg(n));
    for (int i = 0; i < 2; ++i) {
        line(2, QStringLiteral("<%1>").arg(QLatin1String(names[i])));
        programKey(scopes[i].hasProgram ? &scopes[i].program : nullptr, 3, scopes[i].shared);
        line(2, QStringLiteral("</%1>").arg(QLatin1String(names[i])));
    }
    line(1, QStringLiteral("</%1>").arg(n));
    for (int i = 0; i < 2; ++i) {
        line(1, QStringLiteral("<Quick_Start_Guide>"));
        line(2, QStringLiteral("<%1>").arg(QLatin1String(names[i])));
        quickStartKey(
            scopes[i].hasQuickStart ? &scopes[i].quickStart : nullptr, sources.quickStartSection, 3, scopes[i].shared);
        line(2, QStringLiteral("</%1>").arg(QLatin1String(names[i])));
        line(1, QStringLiteral("</Quick_Start_Guide>"));
    }
    line(0, QStringLiteral("</%1_Preferences>").arg(n));
    // The text is encoded as CP-1252, and those bytes are what run() writes.
    return Cp1252::encode(m_text);
}

std::optional<ConfigMessage> ConfigExport::run(const QString &file)
{
    // The document is rebuilt on each run; success yields no message.
    const auto written = WholeFileWriter::write(file, document());
    if (written)
        return std::nullopt;
    const QString program = m_config.environment().programName;
    // The system's reason on a line of its own, then the file it concerns.
    return ConfigMessage{program,
        QStringLiteral("Could not complete the export due to the following error:\r\n") + written.error().message
            + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(file)};
}

} // namespace gw
