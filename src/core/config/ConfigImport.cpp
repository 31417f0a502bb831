/*
 * Reads a configuration file into a tree of Node objects and checks that its doctype and root
 * element name this program. It then walks from the root through base-key elements, scope elements
 * and groups down to typed values, writing each value through a PrefGroup into the PrefStore. run
 * calls importScope, which calls importGroup and storeValue. The first of these to fail sets
 * m_error and returns false, and run turns m_error into the message it returns.
 */
#include "core/config/ConfigImport.h"

#include "core/config/ConfigXmlNames.h"
#include "core/config/IniFile.h"
#include "core/config/PrefStore.h"
#include "core/io/ReceivedFile.h"
#include "core/text/Cp1252.h"

#include <QXmlStreamReader>

namespace gw {

namespace {

using Node = ConfigImport::Node;

// The file declares ISO-8859-1 but holds Windows-1252 bytes: the reader's
// U+0080..U+009F are the Windows characters of those bytes.
QString fromDeclaredLatin1(QStringView text)
{
    // Only U+0080..U+009F are remapped, each through Cp1252::decodeByte of its own code, so a
    // reader character U+0093 becomes decodeByte(0x93); every other character is kept as read.
    QString out = text.toString();
    for (QChar &c : out) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = Cp1252::decodeByte(static_cast<unsigned char>(c.unicode()));
    }
    return out;
}

// The outcome of parse: when error is empty, root is set; doctype stays empty when the file
// declares none.
struct Document
{
    QString doctype;
    std::unique_ptr<Node> root;
    QString error;
};

// A configuration file is the program, its scopes, groups and values: a
// handful of levels. Deeper files are refused rather than built into a
// tree of any depth.
constexpr std::size_t MaxDepth = 16;

// Builds the tree in one pass over the reader's tokens, keeping in open the elements started but
// not yet ended: a start element becomes a child of the innermost open one, or the root when none
// is open.
Document parse(const QByteArray &bytes)
{
    Document doc;
    QXmlStreamReader xml(bytes);
    std::vector<Node *> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            doc.doctype = xml.dtdName().toString();
            break;
        case QXmlStreamReader::StartElement: {
            // The check comes before the push, so at most 16 elements are ever open; a 17th nested
            // start ends the parse with the current line in the message.
            if (open.size() >= MaxDepth) {
                doc.error = QStringLiteral("The elements are nested more than %1 levels deep (line %2)")
                                .arg(MaxDepth)
                                .arg(xml.lineNumber());
                return doc;
            }
            auto node = std::make_unique<Node>();
            node->name = xml.name().toString();
            node->type = xml.attributes().value(QLatin1String("type")).toString();
            // The raw pointer stays valid after the unique_ptr moves into the tree, because the
            // vector owns that same Node and growing the vector moves pointers, not nodes.
            Node *raw = node.get();
            if (open.empty()) {
                doc.root = std::move(node);
            } else {
                open.back()->children.push_back(std::move(node));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        // Text can arrive in several pieces, which are appended in order; hasText turns true once
        // any piece is not whitespace, so indentation between child elements never makes an
        // element count as a text value.
        case QXmlStreamReader::Characters:
            if (!open.empty()) {
                Node *n = open.back();
                n->text += fromDeclaredLatin1(xml.text());
                n->hasText = n->hasText || !xml.isWhitespace();
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        doc.error = QStringLiteral("%1 (line %2, column %3)")
                        .arg(xml.errorString())
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber());
    else if (!doc.root)
        doc.error = QStringLiteral("The file holds no XML document");
    return doc;
}

// A leaf element's text, whitespace included (a value of a single blank is
// a value); an element with children has no text of its own.
QString leafText(const Node &n) { return n.children.empty() ? n.text : QString(); }

const char *const kGroups[]
    = {"AdvOptions", "Appearance", "File Paths", "Graphics", "Keyboard", "Language", "Puzzle Options", "Puzzle Player",
        "Startup", "Create Options", "HTML", "Misc", "Page Layouts", "Reports", "HTML Template Editor"};

} // namespace

ConfigImport::ConfigImport(PrefStore &config)
    : m_config(config)
{
}

bool ConfigImport::closeGroup(PrefGroup &group)
{
    if (group.close(false))
        return true;
    m_error = group.closeError();
    return false;
}

bool ConfigImport::storeValue(PrefGroup &group, const Node &value, const QString &section)
{
    // Name and text are decoded before any check, so the length limit applies to the decoded text;
    // an element without a recognised type is skipped before its name is checked.
    const QString name = ConfigXmlNames::decodeName(value.name);
    const QString text = ConfigXmlNames::decodeText(leafText(value));
    const QString &type = value.type;
    if (type != QLatin1String("integer") && type != QLatin1String("boolean") && type != QLatin1String("string")
        && type != QLatin1String("binary"))
        return true; // no type, or one we do not know: ignored
    if (!IniFile::isValidValueName(name)) {
        m_error = QStringLiteral("Invalid setting name \"%1\"").arg(name);
        return false;
    }
    if (text.size() > PrefStore::MaxValueLength) {
        m_error = PrefStore::valueTooLongMessage(name, text.size());
        return false;
    }
    if (type == QLatin1String("string")) {
        group.writeString(section, name, text);
    } else if (type == QLatin1String("integer") || type == QLatin1String("boolean")) {
        bool ok = false;
        // Text that does not parse as an int after trimming (empty, words, out of range) stores 0;
        // a boolean is true for any nonzero number, so "2" stores true and "yes" stores false.
        int number = text.trimmed().toInt(&ok);
        if (!ok)
            number = 0;
        if (type == QLatin1String("integer"))
            group.writeInt(section, name, number);
        else
            group.writeBool(section, name, number != 0);
    } else {
        // Binary text is hex pairs: "0A 1B" loses its blank, giving n = 2 and four hex digits, so
        // the bytes 0x0A 0x1B; "0A1G" gives n = 2 but only three hex digits, 3 / 2 = 1, so the
        // value is skipped without an error.
        QString compact = text;
        compact.remove(QLatin1Char(' '));
        const qsizetype n = compact.size() / 2;
        QString digits;
        for (const QChar c : compact) {
            if (c.unicode() < 128 && std::isxdigit(c.toLatin1()))
                digits += c;
        }
        if (digits.size() / 2 != n)
            return true;
        QByteArray bytes;
        for (qsizetype i = 0; i < n; ++i)
            bytes.append(char(digits.mid(2 * i, 2).toUInt(nullptr, 16)));
        group.writeBinary(section, name,
            std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
    }
    return true;
}

bool ConfigImport::importGroup(const Node &group, const QString &baseKey, int scope)
{
    // An element without child elements has no values and is passed over before any group is
    // opened.
    if (group.children.empty())
        return true;
    const QString g = ConfigXmlNames::decodeName(group.name);
    if (g == QLatin1String("Schedules") || g.contains(QLatin1String("$TEMP"), Qt::CaseInsensitive)
        || g.contains(QLatin1String("$UNKNOWN"), Qt::CaseInsensitive))
        return true;
    QString mapped;
    // A known group matched ignoring case is stored under its spelling in kGroups.
    for (const char *known : kGroups) {
        if (g.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            mapped = QLatin1String(known);
    }
    // Other names keep their spelling only when equal to the program's name; a group named Fonts
    // is stored as $Unknown\Fonts.
    if (mapped.isEmpty())
        mapped = g == m_config.environment().programName ? g : QStringLiteral("$Unknown\\") + g;
    if (!IniFile::isValidSectionName(mapped) || g.trimmed().isEmpty()) {
        m_error = QStringLiteral("Invalid group name \"%1\"").arg(g);
        return false;
    }
    // A group that cannot be opened is reported by the store and skipped.
    PrefGroup stored(m_config, static_cast<DataScope>(scope), baseKey + QLatin1Char('\\') + mapped,
        PrefGroup::Access::Write, QStringLiteral("ConfigBase.ImportRegistryXML"));
    if (!stored)
        return true;
    // Values go into the key baseKey\mapped under the section of the same name; the first value
    // that fails closes the group and ends the import.
    for (const auto &value : group.children) {
        if (!storeValue(stored, *value, mapped)) {
            stored.close(false);
            return false;
        }
    }
    return closeGroup(stored);
}

bool ConfigImport::importScope(const Node &scope, const QString &baseKey)
{
    // Any scope name other than PerUserNonRoam or PerMachine, PerUserRoam included, is imported as
    // PerUserRoam.
    int scopeValue = int(DataScope::PerUserRoam);
    if (scope.name == QLatin1String("PerUserNonRoam"))
        scopeValue = int(DataScope::PerUserNonRoam);
    else if (scope.name == QLatin1String("PerMachine"))
        scopeValue = int(DataScope::PerMachine);
    for (const auto &child : scope.children) {
        if (child->holdsOnlyText()) {
            // A value of the base key itself: the group with the empty name.
            PrefGroup stored(m_config, static_cast<DataScope>(scopeValue), baseKey + QLatin1Char('\\'),
                PrefGroup::Access::Write, QStringLiteral("ConfigBase.ImportRegistryXML"));
            if (!stored)
                continue;
            if (!storeValue(stored, *child, QString())) {
                stored.close(false);
                return false;
            }
            // Each such value opens, writes and closes its own group, so a failed close stops the
            // import at that value.
            if (!closeGroup(stored))
                return false;
        } else if (!importGroup(*child, baseKey, scopeValue)) {
            return false;
        }
    }
    return true;
}

std::optional<ConfigMessage> ConfigImport::run(const QString &fileName)
{
    QString file = fileName;
    // A name wrapped in double quotes is unwrapped; with no closing quote, everything after the
    // first character is kept.
    if (file.startsWith(QLatin1Char('"'))) {
        const qsizetype end = file.indexOf(QLatin1Char('"'), 1);
        file = file.mid(1, end < 0 ? -1 : end - 1);
    }
    const QString program = m_config.environment().programName;
    const auto failed = [&](const QString &error) {
        return ConfigMessage{program,
            QStringLiteral("Could not import the program configuration due to the following "
                           "error:\r\n")
                + error + QStringLiteral("\r\n\r\nFilename: ") + file};
    };

    const auto bytes = ReceivedFile::read(file, MaxFileBytes, QStringLiteral("configuration file"));
    if (!bytes)
        return failed(bytes.error().message);

    const Document doc = parse(*bytes);
    if (!doc.error.isEmpty())
        return failed(doc.error);

    // The expected name is the encoded program name plus _Preferences, so a program named My App
    // expects My_App_Preferences.
    const QString n = ConfigXmlNames::encodeName(program);
    const QString expected = n + QStringLiteral("_Preferences");
    QString offending;
    // A declared doctype is compared first; the root element's name is compared only when the
    // doctype is absent or matches.
    if (!doc.doctype.isEmpty() && doc.doctype != expected)
        offending = doc.doctype;
    else if (doc.root->name != expected)
        offending = doc.root->name;
    if (!offending.isEmpty()) {
        // The other program's name is shown by removing the suffix and turning underscores into
        // blanks: Other_App_Preferences becomes Other App.
        QString other = offending;
        other.remove(QLatin1String("_Preferences"));
        other.replace(QLatin1Char('_'), QLatin1Char(' '));
        return ConfigMessage{program,
            QStringLiteral("This configuration file belongs to ") + other
                + QStringLiteral("\r\nand is not compatible with ") + program + QLatin1Char('.')};
    }

    for (const auto &element : doc.root->children) {
        if (element->holdsOnlyText())
            continue;
        QString baseKey;
        // The element named after the program (ignoring case) holds the program key;
        // quick_start_guide holds the quick start key minus its last backslash-separated part
        // (A\B\C gives A\B); other elements are ignored.
        if (element->name.compare(n, Qt::CaseInsensitive) == 0)
            baseKey = PrefStore::ProgramKey;
        else if (element->name.compare(QLatin1String("quick_start_guide"), Qt::CaseInsensitive) == 0)
            baseKey = PrefStore::QuickStartKey.section(QLatin1Char('\\'), 0, -2);
        else
            continue;
        for (const auto &scope : element->children) {
            if (scope->holdsOnlyText())
                continue;
            if (!importScope(*scope, baseKey))
                return failed(m_error);
        }
    }
    return std::nullopt;
}

} // namespace gw
