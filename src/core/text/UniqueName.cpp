/*
 * Builds the key a list entry is compared by and gives a candidate name that no key in the list
 * equals. Every entry is reduced to its key first. The plain candidate and then its numbered forms
 * are tried against those keys, each cut to the field length when one is given.
 */
#include "core/text/UniqueName.h"

#include <QSet>

namespace gw {

QString uniqueNameKey(const QString &entry)
{
    QString key = entry;
    const qsizetype custom = key.indexOf(QLatin1String("(Custom"));
    if (custom >= 0)
        key.truncate(std::max<qsizetype>(custom - 1, 0));
    static const char *const papers[] = {"(Letter)", "(Legal)", "(A4)", "(A5)", "(B5)", "(Executive)"};
    for (const char *paper : papers)
        key.remove(QLatin1String(paper), Qt::CaseInsensitive);
    return key.trimmed();
}

QString makeUniqueName(const QString &candidate, const QStringList &entries, qsizetype maxLength)
{
    const auto fitted = [maxLength](const QString &base, const QString &suffix) {
        if (maxLength < 0)
            return base + suffix;
        // The candidate, not the suffix, is shortened: with maxLength 10, "Crossword12" and " (1)"
        // give "Crossw (1)".
        return base.left(std::max<qsizetype>(maxLength - suffix.size(), 0)) + suffix;
    };
    QSet<QString> taken;
    for (const QString &entry : entries)
        taken.insert(uniqueNameKey(entry));
    QString plain = fitted(candidate, QString());
    if (!taken.contains(plain))
        return plain;
    for (int n = 1; n <= 99; ++n) {
        QString name = fitted(candidate, QStringLiteral(" (%1)").arg(n));
        if (!taken.contains(name))
            return name;
    }
    // When all 99 numbered names are taken the plain candidate is returned, even though it is
    // taken too.
    return plain;
}

} // namespace gw
