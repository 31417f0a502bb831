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

QString makeUniqueName(const QString &candidate, const QStringList &entries)
{
    QSet<QString> taken;
    for (const QString &entry : entries)
        taken.insert(uniqueNameKey(entry));
    if (!taken.contains(candidate))
        return candidate;
    for (int n = 1; n <= 99; ++n) {
        const QString name = QStringLiteral("%1 (%2)").arg(candidate).arg(n);
        if (!taken.contains(name))
            return name;
    }
    return candidate;
}

} // namespace gw
