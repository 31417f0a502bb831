#include "core/create/WordListText.h"

#include <QRegularExpression>

namespace gw {

QStringList WordListText::lines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList out;
    for (const QString &raw : text.split(breaks)) {
        const QString line = raw.left(255).trimmed();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

WordListText::Item WordListText::parseLine(const QString &line, QChar separator, Form form)
{
    const qsizetype at = line.indexOf(separator);
    const QString before = (at < 0 ? line : line.left(at)).trimmed();
    const QString after = (at < 0 ? QString() : line.mid(at + 1)).trimmed();
    switch (form) {
    case Form::Words:
        return {before, QString()};
    case Form::Clues:
        return {QString(), at < 0 ? line.trimmed() : after};
    default:
        return {before, after};
    }
}

} // namespace gw
