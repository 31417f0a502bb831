/*
 * Keeps a puzzle's progress in a compact JSON file whose name comes from a key made by keyOf.
 * load, save and forget all reach the file through fileOf, so one key always maps to one file. The
 * letters are stored as Base64, the revealed mask as text, and the time as a number of seconds.
 */
#include "core/play/PlayProgress.h"

#include "core/io/WholeFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace gw {

QString PlayProgress::keyOf(const PuzzleRecord &record)
{
    // Everything from the category to the Generated flag: the layout and
    // the version tag may change without the puzzle changing.
    const auto bytes = record.bytes();
    const auto first = PuzzleRecordFormat::Category;
    const auto last = PuzzleRecordFormat::Generated;
    // The view runs from offset Category through Generated, both included. Its SHA-1 hex digest
    // gives a 40-character key.
    const QByteArrayView content(bytes.data() + first, qsizetype(last - first + 1));
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

QString PlayProgress::fileOf(const QString &folder, const QString &key)
{
    return QDir(folder).filePath(key + QStringLiteral(".json"));
}

std::optional<PlayProgress> PlayProgress::load(const QString &folder, const QString &key)
{
    QFile file(fileOf(folder, key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 KiB is read. Text that does not parse gives an empty object, and load then fails
    // at the size check.
    const QJsonObject o = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    PlayProgress p;
    p.letters = QByteArray::fromBase64(o.value(QStringLiteral("letters")).toString().toLatin1());
    p.revealed = o.value(QStringLiteral("revealed")).toString().toLatin1();
    // A missing or negative value becomes 0.
    p.seconds = std::max(0, o.value(QStringLiteral("seconds")).toInt());
    // Only the length of letters is checked.
    if (p.letters.size() != 2500)
        return std::nullopt;
    return p;
}

FileStatus PlayProgress::save(const QString &folder, const QString &key) const
{
    QDir().mkpath(folder);
    QJsonObject o;
    o.insert(QStringLiteral("letters"), QString::fromLatin1(letters.toBase64()));
    o.insert(QStringLiteral("revealed"), QString::fromLatin1(revealed));
    o.insert(QStringLiteral("seconds"), seconds);
    return WholeFileWriter::write(fileOf(folder, key), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The result of the removal is ignored, so a missing file has no effect.
void PlayProgress::forget(const QString &folder, const QString &key) { QFile::remove(fileOf(folder, key)); }

} // namespace gw
