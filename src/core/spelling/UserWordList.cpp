/*
 * Reads and writes the personal word list as Windows-1252 text, one word per line. append reads
 * the whole list, adds the word and rewrites every line through write and WholeFileWriter. The
 * file is never extended in place.
 */
#include "core/spelling/UserWordList.h"

#include "core/io/WholeFileWriter.h"
#include "core/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>

namespace gw::UserWordList {

FileResult<QStringList> read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileError(file.errorString());
    QStringList words;
    // Splitting on '\n' leaves a '\r' at the end of CR LF lines, and trimmed() removes it, so LF
    // and CR LF files read alike.
    for (const QByteArray &line : bytes.split('\n')) {
        const QString word = Cp1252::decode(line).trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

FileStatus write(const QString &path, const QStringList &words)
{
    QByteArray bytes;
    for (const QString &word : words) {
        const QString trimmed = word.trimmed();
        if (trimmed.isEmpty())
            continue;
        bytes += Cp1252::encode(trimmed);
        bytes += "\r\n";
    }
    return WholeFileWriter::write(path, bytes);
}

FileStatus append(const QString &path, const QString &word)
{
    auto words = read(path);
    // A read error stops the append before anything is written.
    if (!words)
        return tl::unexpected(words.error());
    // The word is added even when already listed. A word that trims to empty is dropped again by
    // write.
    words->append(word.trimmed());
    return write(path, *words);
}

} // namespace gw::UserWordList
