/*
 * Converts paths in settings between absolute form and placeholder form. encode turns native
 * separators into '/', matches the path against the program tree's root in portable mode or
 * against a fixed list of standard folders otherwise, and swaps the first folder that matches for
 * its placeholder. decode works the other way: it first normalizes CSIDL spellings, then replaces
 * every placeholder found anywhere in the text. expandEnvironment works on its own and substitutes
 * %NAME% variables.
 */
#include "core/config/PrefPathCodec.h"

#include <QDir>
#include <QRegularExpression>

#include <utility>

namespace gw {

namespace {

const QChar kSep = QDir::separator();

// Whether `path` is `folder` or lies inside it. File names on Linux are case
// sensitive, so the comparison is too.
bool startsWithFolder(const QString &path, const QString &folder)
{
    // An empty folder never matches, so an unset standard folder is skipped. Example: folder
    // "/home/a" matches "/home/a" and "/home/a/x" but not "/home/ab", whose next character is 'b'.
    // A folder ending in '/', such as "/", matches any path it prefixes.
    if (folder.isEmpty() || !path.startsWith(folder))
        return false;
    return path.size() == folder.size() || path.at(folder.size()) == u'/' || folder.endsWith(u'/');
}

QString replaceLeading(const QString &path, const QString &folder, const QString &placeholder)
{
    // Every separator after the folder is dropped, so exactly one follows the placeholder:
    // "/home/a/Docs//x.txt" under "/home/a/Docs" gives "[My Documents]/x.txt", and the folder
    // itself gives "[My Documents]/".
    QString rest = path.mid(folder.size());
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return placeholder + kSep + rest;
}

} // namespace

PrefPathCodec::PrefPathCodec(StandardFolders folders, QString exeDrive, bool portable)
    : m_folders(std::move(folders))
    , m_exeDrive(std::move(exeDrive))
    , m_portable(portable)
{
}

QString PrefPathCodec::encode(const QString &path) const
{
    if (path.isEmpty())
        return path;
    const QString p = QDir::fromNativeSeparators(path);
    // In portable mode only the root is tried; a path outside it is returned as given, separators
    // unchanged.
    if (m_portable) {
        const QString root = QDir::fromNativeSeparators(m_exeDrive);
        return startsWithFolder(p, root) ? replaceLeading(p, root, QStringLiteral("[ExeDrive]")) : path;
    }
    // The first folder in this list that holds the path wins, so where one standard folder lies
    // inside another, the earlier entry decides the placeholder.
    const std::pair<const QString *, const char *> order[] = {
        {&m_folders.documents, "[My Documents]"},
        {&m_folders.desktop, "[Desktop]"},
        {&m_folders.temp, "[TEMP]"},
        {&m_folders.programFiles, "[CSIDL-PROGRAM-FILES]"},
        {&m_folders.commonProgramFiles, "[CSIDL-PROGRAM-FILES-COMMON]"},
        {&m_folders.commonDocuments, "[CSIDL-COMMON-DOCUMENTS]"},
        {&m_folders.roamingAppData, "[CSIDL-APPDATA]"},
        {&m_folders.localAppData, "[CSIDL-LOCAL-APPDATA]"},
        {&m_folders.commonAppData, "[CSIDL-COMMON-APPDATA]"},
    };
    for (const auto &[folder, placeholder] : order) {
        if (startsWithFolder(p, *folder))
            return QDir::toNativeSeparators(replaceLeading(p, *folder, QString::fromLatin1(placeholder)));
    }
    // No folder matched: the original text is returned, not the '/'-converted copy.
    return path;
}

QString PrefPathCodec::decode(const QString &stored) const
{
    QString s = stored;
    // "[CSIDL PROGRAM_FILES]" and the like: blanks and underscores inside the
    // brackets of a CSIDL placeholder become "-".
    static const QRegularExpression csidl(
        QStringLiteral("\\[CSIDL[^\\]]*\\]"), QRegularExpression::CaseInsensitiveOption);
    // Matches are collected first and applied last to first, so no replacement shifts the offsets
    // of those still to come; each blank or underscore becomes one '-', so lengths stay the same.
    QRegularExpressionMatchIterator it = csidl.globalMatch(s);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.append(it.next());
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        QString fixed = m->captured();
        fixed.replace(u' ', u'-').replace(u'_', u'-');
        s.replace(m->capturedStart(), m->capturedLength(), fixed);
    }
    // Every placeholder is tried whatever the mode, so a value written in portable mode still
    // reads in the other modes, and the other way round; matching ignores letter case.
    const std::pair<const char *, QString> placeholders[] = {
        {"[ExeDrive]", m_exeDrive},
        {"[My Documents]", m_folders.documents},
        {"[Desktop]", m_folders.desktop},
        {"[TEMP]", m_folders.temp},
        {"[CSIDL-PROGRAM-FILES-COMMON]", m_folders.commonProgramFiles},
        {"[CSIDL-PROGRAM-FILES]", m_folders.programFiles},
        {"[CSIDL-COMMON-DOCUMENTS]", m_folders.commonDocuments},
        {"[CSIDL-APPDATA]", m_folders.roamingAppData},
        {"[CSIDL-LOCAL-APPDATA]", m_folders.localAppData},
        {"[CSIDL-COMMON-APPDATA]", m_folders.commonAppData},
    };
    for (const auto &[placeholder, folder] : placeholders) {
        const QString ph = QString::fromLatin1(placeholder);
        qsizetype at = 0;
        while ((at = s.indexOf(ph, at, Qt::CaseInsensitive)) >= 0) {
            // "[ExeDrive]/" is the root itself: keep one separator.
            QString replacement = QDir::toNativeSeparators(folder);
            // Example: exeDrive "/" and stored "[ExeDrive]/media/x". The replacement "/" ends in a
            // separator and the next character is '/', so it is chopped to "" and the result is
            // "/media/x" rather than "//media/x".
            if (replacement.endsWith(kSep) && at + ph.size() < s.size()
                && (s.at(at + ph.size()) == u'/' || s.at(at + ph.size()) == u'\\'))
                replacement.chop(1);
            s.replace(at, ph.size(), replacement);
            // The search resumes after the inserted folder, so a folder whose own text contains
            // the placeholder is not expanded again.
            at += replacement.size();
        }
    }
    return s;
}

QString PrefPathCodec::expandEnvironment(const QString &text)
{
    // A name needs at least one character, so "%%" passes through unchanged, as does a lone '%'
    // with no partner.
    static const QRegularExpression var(QStringLiteral("%([^%]+)%"));
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = var.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QByteArray name = m.captured(1).toLocal8Bit();
        // Names are looked up in the local 8-bit encoding. A variable that is set but empty yields
        // empty text, while an unset one keeps its %NAME% text.
        if (qEnvironmentVariableIsSet(name.constData()))
            out += qEnvironmentVariable(name.constData());
        else
            out += m.captured();
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

} // namespace gw
