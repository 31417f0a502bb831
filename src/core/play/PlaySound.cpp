/*
 * Turns a sound setting into a file path for one of the player's sounds. The checks run in order:
 * "No sound", then the built-in name, then a listing of the sound's folder. That listing, sorted
 * by name ignoring case, serves both the random pick and a substring match.
 */
#include "core/play/PlaySound.h"

#include <QDir>
#include <QRandomGenerator>

namespace gw::SoundChoice {

QString resolve(const QString &value, const QString &programFolder, PlaySound sound, const SoundPicker &pick)
{
    const PlaySoundInfo &info = playSoundInfo(sound);
    const QString folder = programFolder + QLatin1String(info.folder);
    // "No sound" is answered before the folder is checked, so it works even without the folder.
    if (value == NoSound)
        return NoSoundValue;
    if (value == QLatin1String(info.builtInName))
        return QDir::toNativeSeparators(folder + QLatin1String(info.builtInFile));

    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList files = dir.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (value == SurpriseMe) {
        if (files.isEmpty())
            return {};
        // The picker's result is clamped, e.g. 7 with three files gives index 2.
        const int at = pick ? pick(int(files.size())) : int(QRandomGenerator::global()->bounded(int(files.size())));
        return QDir::toNativeSeparators(dir.filePath(files.at(qBound(0, at, int(files.size()) - 1))));
    }
    // The search runs from the end, so the last name in order wins: "ding" matching "Ding.wav" and
    // "Ding2.wav" gives "Ding2.wav". An empty value matches the last file.
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        if (files.at(i).contains(value, Qt::CaseInsensitive))
            return QDir::toNativeSeparators(dir.filePath(files.at(i)));
    }
    return {};
}

} // namespace gw::SoundChoice
